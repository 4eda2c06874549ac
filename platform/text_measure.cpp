/*
 * Measures text and splits it into lines. A measurer comes from an installed factory or falls back
 * to the estimate, and the line functions take whichever one the caller passes. The breaker walks
 * the runs once, collecting pieces into a pending word and pending spaces; only when a word ends
 * does it decide whether both go on the current line or the word starts a new one.
 */
#include "platform/text_measure.h"

#include <algorithm>

namespace vh {

namespace {
TextMeasurerFactory& factorySlot() {
  // A function's static is built on first use, so a static initialiser in another source file can
  // set the factory whatever the initialisation order.
  static TextMeasurerFactory f;
  return f;
}
}  // namespace

float EstimatedTextMeasurer::width(std::string_view utf8, float size) {
  float w = 0;
  for (unsigned char c : utf8) {
    // Skipping continuation bytes counts a multi-byte character once: "é b" at size 10 is 5.5 +
    // 2.8 + 5.5 = 13.8.
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    w += (c == ' ') ? 0.28f * size : 0.55f * size;
  }
  return w;
}

void setTextMeasurerFactory(TextMeasurerFactory factory) { factorySlot() = std::move(factory); }

std::unique_ptr<TextMeasurer> makeTextMeasurer() {
  if (factorySlot()) {
    // A factory may return null; the estimate then steps in, so callers always get a measurer.
    if (auto m = factorySlot()()) return m;
  }
  return std::make_unique<EstimatedTextMeasurer>();
}

float richTextWidth(const std::vector<RichRun>& runs, TextMeasurer& measurer) {
  float widest = 0, line = 0;
  for (const RichRun& r : runs) {
    switch (r.kind) {
      case RichRun::Kind::Text: line += measurer.width(r.text, r.size); break;
      case RichRun::Kind::Sprite: line += r.size; break;
      case RichRun::Kind::LineBreak:
        widest = std::max(widest, line);
        line = 0;
        break;
    }
  }
  // The last line has no break after it, so it is compared here.
  return std::max(widest, line);
}

}  // namespace vh

namespace vh {

namespace {

// A piece of one run: a stretch of spaces, a stretch of other text, or a sprite.
struct Piece {
  // Index into the breaker's runs, which supply the piece's kind, size and colour.
  std::size_t run = 0;
  std::string_view text;
  bool space = false;
  float width = 0;
};

// Holds references to the runs and views into their text, so it must not outlive them. lines_
// starts with one line, so back() is always valid and empty input gives one empty line. A maximum
// of 0 or less turns wrapping off.
class LineBreaker {
 public:
  LineBreaker(const std::vector<RichRun>& runs, TextMeasurer& m, float maxWidth, bool bold)
      : runs_(runs), m_(m), max_(maxWidth), bold_(bold), lines_(1) {}

  std::vector<RichLine> run() {
    for (std::size_t i = 0; i < runs_.size(); ++i) {
      const RichRun& r = runs_[i];
      if (r.kind == RichRun::Kind::LineBreak) {
        // The word goes down before the spaces that follow it, and those spaces are placed rather
        // than dropped because a written break keeps them.
        flushWord();
        placeSpaces();
        newLine(r.size);
        continue;
      }
      if (r.kind == RichRun::Kind::Sprite) {
        // A sprite joins the pending word, so text touching it wraps together with it.
        addToWord({i, r.text, false, r.size});
        continue;
      }
      std::string_view t = r.text;
      while (!t.empty()) {
        const bool space = t.front() == ' ';
        std::size_t n = 0;
        while (n < t.size() && (t[n] == ' ') == space) ++n;
        const Piece p{i, t.substr(0, n), space, 0};
        t.remove_prefix(n);
        if (space) {
          // A space ends the word. Flushing first keeps order: spaces_ still holds the gap before
          // that word, and the new gap is added after.
          flushWord();
          spaces_.push_back(measured(p));
          spacesWidth_ += spaces_.back().width;
        } else {
          addToWord(measured(p));
        }
      }
    }
    flushWord();
    placeSpaces();
    for (RichLine& l : lines_) {
      // Measured afresh from the joined runs, since a real font's width for a whole text may
      // differ from the sum of its pieces.
      l.width = 0;
      for (const RichRun& r : l.runs) l.width += r.kind == RichRun::Kind::Sprite ? r.size : m_.width(r.text, r.size, bold_);
    }
    return std::move(lines_);
  }

 private:
  bool wraps() const { return max_ > 0; }

  Piece measured(Piece p) const {
    p.width = m_.width(p.text, runs_[p.run].size, bold_);
    return p;
  }
  float widthOf(std::size_t run, std::string_view text) const { return m_.width(text, runs_[run].size, bold_); }

  void addToWord(const Piece& p) {
    word_.push_back(p);
    wordWidth_ += p.width;
  }

  void newLine(float breakSize) {
    lines_.back().breakSize = breakSize;
    lines_.emplace_back();
    // Without this reset, place() would append to the last run of a line that has none yet.
    lastRun_ = kNone;
    lineWidth_ = 0;
    lineHasWord_ = false;
  }

  void place(std::size_t run, std::string_view text, float width) {
    const RichRun& src = runs_[run];
    RichLine& line = lines_.back();
    // Pieces of the same text run are joined again into one; a sprite always gets its own entry.
    if (lastRun_ == run && src.kind == RichRun::Kind::Text) {
      line.runs.back().text.append(text);
    } else {
      line.runs.push_back({src.kind, std::string(text), src.size, src.color});
    }
    lastRun_ = run;
    lineWidth_ += width;
  }

  void placeSpaces() {
    for (const Piece& s : spaces_) place(s.run, s.text, s.width);
    spaces_.clear();
    spacesWidth_ = 0;
  }

  void flushWord() {
    if (word_.empty()) return;
    // At size 10 with the estimate and a maximum of 30, "aaa bbb" needs 16.5 + 2.8 + 16.5 = 35.8,
    // so "bbb" wraps. Without a word on the line, leading spaces stay where they are.
    if (wraps() && lineHasWord_ && lineWidth_ + spacesWidth_ + wordWidth_ > max_) {
      // The spaces where a line wraps are not drawn at either end.
      spaces_.clear();
      spacesWidth_ = 0;
      newLine(0);
    } else {
      placeSpaces();
    }
    // Still too wide at the start of a line, or after its leading spaces: only splitting helps.
    if (wraps() && lineWidth_ + wordWidth_ > max_) {
      breakWord();
    } else {
      for (const Piece& p : word_) place(p.run, p.text, p.width);
    }
    lineHasWord_ = true;
    word_.clear();
    wordWidth_ = 0;
  }

  // A word too wide for a line: as many characters on each line as fit, at least one.
  void breakWord() {
    for (const Piece& p : word_) {
      if (runs_[p.run].kind == RichRun::Kind::Sprite) {
        if (lineWidth_ > 0 && lineWidth_ + p.width > max_) newLine(0);
        place(p.run, p.text, p.width);
        continue;
      }
      std::string_view rest = p.text;
      while (!rest.empty()) {
        std::size_t fit = 0;
        float fitWidth = 0;
        // Tries ever longer prefixes, each measured whole. "aaaaa" at size 10 with a maximum of 12
        // splits into "aa", "aa", "a".
        for (std::size_t n = nextCodePoint(rest, 0); n <= rest.size(); n = nextCodePoint(rest, n)) {
          const float w = widthOf(p.run, rest.substr(0, n));
          if (lineWidth_ + w > max_) break;
          fit = n;
          fitWidth = w;
          if (n == rest.size()) break;
        }
        // Nothing fits: move to a new line first if this one has content, else force one
        // character. That guarantees progress, as an empty line would otherwise loop forever.
        if (fit == 0) {
          if (lineWidth_ > 0) {
            newLine(0);
            continue;
          }
          fit = nextCodePoint(rest, 0);
          fitWidth = widthOf(p.run, rest.substr(0, fit));
        }
        place(p.run, rest.substr(0, fit), fitWidth);
        rest.remove_prefix(fit);
        if (!rest.empty()) newLine(0);
      }
    }
  }

  static std::size_t nextCodePoint(std::string_view s, std::size_t i) {
    // Moves at least one byte, then past continuation bytes, so a cut never falls inside a UTF-8
    // character.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
  }

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const std::vector<RichRun>& runs_;
  TextMeasurer& m_;
  float max_;
  bool bold_;
  std::vector<RichLine> lines_;
  std::vector<Piece> word_, spaces_;
  float wordWidth_ = 0, spacesWidth_ = 0, lineWidth_ = 0;
  bool lineHasWord_ = false;
  std::size_t lastRun_ = kNone;
};

}  // namespace

std::vector<RichLine> breakRichLines(const std::vector<RichRun>& runs, TextMeasurer& measurer, float maxWidth,
                                     bool bold) {
  return LineBreaker(runs, measurer, maxWidth, bold).run();
}

}  // namespace vh
