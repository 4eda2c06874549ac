/*
 * Turns markup into a flat list of styled runs in one left-to-right pass. The scan tries each
 * '<...>' candidate on a throwaway Parser; if it is understood, the real Parser takes the plain
 * text before it and then the tag, and otherwise the candidate stays in the waiting plain text.
 * Open sizes and colours sit on two separate stacks, so the two kinds of tag may close in either
 * order. A run copies the style in force when it is added, so later tags do not alter it.
 */
#include "platform/rich_text.h"

#include <cctype>
#include <charconv>

namespace vh {

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Quotes go only as a matching pair, so a lone quote character is kept. Blanks inside the quotes
// stay.
std::string_view unquote(std::string_view s) {
  s = trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) {
    s = s.substr(1, s.size() - 2);
  }
  return s;
}

// Only `a` is lowered, so `b` must be passed in lower case: "BR" against "br" matches, "br"
// against "BR" does not.
bool lowerEquals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
  }
  return true;
}

bool startsWithLower(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && lowerEquals(s.substr(0, prefix.size()), prefix);
}

// The number must fill the whole trimmed text: "12" passes, "12pt" fails. In the failing case
// `out` may already hold 12, so use it only after true.
bool parseNumber(std::string_view s, float& out) {
  s = trim(s);
  if (s.empty()) return false;
  // from_chars for float is in g++ 12's library.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && end == s.data() + s.size();
}

struct Parser {
  float baseSize;
  Color baseColor;
  std::vector<float> sizes;
  std::vector<Color> colors;
  std::vector<RichRun> runs;

  float size() const { return sizes.empty() ? baseSize : sizes.back(); }
  Color color() const { return colors.empty() ? baseColor : colors.back(); }

  void addText(std::string_view s) {
    if (s.empty()) return;
    // Only the last run is looked at, so a line break or sprite keeps two texts apart even when
    // their styles are equal.
    if (!runs.empty() && runs.back().kind == RichRun::Kind::Text && runs.back().size == size() &&
        runs.back().color == color()) {
      runs.back().text.append(s);
      return;
    }
    runs.push_back({RichRun::Kind::Text, std::string(s), size(), color()});
  }
  void addPlain(std::string_view s) {
    // Line breaks split the text runs.
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] == '\n') {
        addText(s.substr(start, i - start));
        runs.push_back({RichRun::Kind::LineBreak, "", size(), color()});
        start = i + 1;
      }
    }
    // What follows the last break. addText drops it when empty, so a text ending in a line break
    // gets no empty run after it.
    addText(s.substr(start));
  }

  // True when `tag` (the text between '<' and '>') was understood.
  bool applyTag(std::string_view tag) {
    std::string_view t = trim(tag);
    if (t.empty()) return false;
    if (t.front() == '#') {
      Color c;
      if (!parseHexColor(t, c)) return false;
      // The short form shares the stack with color=, so </color> closes it as well.
      colors.push_back(c);
      return true;
    }
    if (t.front() == '/') {
      std::string_view name = trim(t.substr(1));
      if (lowerEquals(name, "color")) {
        // With nothing open this still returns true, which takes the tag out of the text and
        // leaves the style alone.
        if (!colors.empty()) colors.pop_back();
        return true;
      }
      if (lowerEquals(name, "size")) {
        if (!sizes.empty()) sizes.pop_back();
        return true;
      }
      return false;
    }
    if (lowerEquals(t, "br") || lowerEquals(t, "br/") || lowerEquals(t, "br /")) {
      runs.push_back({RichRun::Kind::LineBreak, "", size(), color()});
      return true;
    }
    if (startsWithLower(t, "color=")) {
      Color c;
      if (!parseHexColor(unquote(t.substr(6)), c)) return false;
      colors.push_back(c);
      return true;
    }
    if (startsWithLower(t, "size=")) {
      std::string_view v = unquote(t.substr(5));
      float n = 0;
      if (!v.empty() && v.back() == '%') {
        if (!parseNumber(v.substr(0, v.size() - 1), n)) return false;
        // The percentage applies to the size in force, not always to baseSize: with a base of 20,
        // 50% gives 10, and another 50% nested inside it gives 5.
        sizes.push_back(size() * n / 100.0f);
        return true;
      }
      // The length test leaves a bare "px" whole, and parseNumber then refuses it.
      if (v.size() > 2 && lowerEquals(v.substr(v.size() - 2), "px")) v.remove_suffix(2);
      if (!parseNumber(v, n)) return false;
      sizes.push_back(n);
      return true;
    }
    if (startsWithLower(t, "sprite")) {
      std::string_view rest = trim(t.substr(6));
      if (startsWithLower(rest, "name=")) {
        std::string_view name = rest.substr(5);
        // Other attributes may follow a quoted or bare name.
        name = trim(name);
        if (!name.empty() && (name.front() == '"' || name.front() == '\'')) {
          const auto close = name.find(name.front(), 1);
          // A name whose quote never closes runs to the end of the tag.
          name = close == std::string_view::npos ? name.substr(1) : name.substr(1, close - 1);
        } else {
          const auto space = name.find(' ');
          if (space != std::string_view::npos) name = name.substr(0, space);
        }
        runs.push_back({RichRun::Kind::Sprite, std::string(name), size(), color()});
        return true;
      }
      return false;
    }
    return false;
  }
};

}  // namespace

bool parseHexColor(std::string_view hex, Color& out) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  // Every character is checked before the length is, so the lambdas below never see hexDigit's -1.
  for (char c : hex) {
    if (hexDigit(c) < 0) return false;
  }
  auto byte = [&](std::size_t i) { return (hexDigit(hex[i]) * 16 + hexDigit(hex[i + 1])) / 255.0f; };
  if (hex.size() == 6 || hex.size() == 8) {
    out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
    return true;
  }
  if (hex.size() == 3 || hex.size() == 4) {
    // Times 17 doubles the digit: 8 becomes 136, which is hex 88, and f becomes 255. A fourth
    // digit is alpha; without it the colour is opaque.
    auto nib = [&](std::size_t i) { return hexDigit(hex[i]) * 17 / 255.0f; };
    out = {nib(0), nib(1), nib(2), hex.size() == 4 ? nib(3) : 1.0f};
    return true;
  }
  return false;
}

std::vector<RichRun> parseRichText(std::string_view text, float baseSize, Color baseColor, bool richText) {
  Parser p{baseSize, baseColor, {}, {}, {}};
  if (!richText) {
    p.addPlain(text);
    // The move is needed: a member of a local is not moved implicitly on return, so the runs would
    // be copied.
    return std::move(p.runs);
  }
  std::size_t i = 0;
  std::size_t plainStart = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const auto close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;  // a lone '<' is text
    const auto nextOpen = text.find('<', i + 1);
    if (nextOpen != std::string_view::npos && nextOpen < close) {
      i = nextOpen;  // "a < b <size=3>": the first '<' is text
      continue;
    }
    const std::string_view tag = text.substr(i + 1, close - i - 1);
    // Whether it is a tag depends on nothing but its own text: try it on a scratch parser.
    Parser probe{p.size(), p.color(), {}, {}, {}};
    if (probe.applyTag(tag)) {
      // The text before the tag goes in first, while the old style still holds; after applyTag it
      // would take on the new one.
      p.addPlain(text.substr(plainStart, i - plainStart));
      p.applyTag(tag);
      plainStart = close + 1;
    }
    i = close + 1;  // not a tag: it stays in the text
  }
  // Text after the last tag, including a '<' that never closed; with no tags at all this is the
  // whole string.
  p.addPlain(text.substr(plainStart));
  return std::move(p.runs);
}

std::string richPlainText(std::string_view text) {
  std::string out;
  for (const RichRun& r : parseRichText(text, 1, Color{}, true)) {
    switch (r.kind) {
      case RichRun::Kind::Text: out += r.text; break;
      case RichRun::Kind::Sprite: out += "\xEF\xBF\xBC"; break;
      case RichRun::Kind::LineBreak: out += '\n'; break;
    }
  }
  return out;
}

std::size_t utf8Length(std::string_view s) {
  std::size_t n = 0;
  for (unsigned char c : s) {
    // Continuation bytes look like 10xxxxxx and are skipped, so a two-byte letter counts once.
    // Malformed input is not detected.
    if ((c & 0xC0) != 0x80) ++n;
  }
  return n;
}

}  // namespace vh
