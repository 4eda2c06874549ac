/*
 * Measures a label through two caches: runs() parses the text again when an input changes, and
 * lines() breaks those runs again when they, the width used, wrap, bold or the measurer change.
 * The returned references point into these caches, so a later call may replace what they show.
 */
#include "platform/ui_text.h"

#include "platform/engine.h"
#include "platform/text_measure.h"
#include "platform/ui.h"
#include "platform/ui_rect.h"
#include "platform/game_object.h"

namespace vh {

VH_COMPONENT(UiText);

const std::vector<RichRun>& UiText::runs() const {
  if (parsedSize_ != fontSize || parsedText_ != text || !(parsedColor_ == color) || parsedRich_ != richText) {
    runs_ = parseRichText(text, fontSize, color, richText);
    parsedText_ = text;
    parsedSize_ = fontSize;
    parsedColor_ = color;
    parsedRich_ = richText;
    linesValid_ = false;
  }
  return runs_;
}

const std::vector<RichLine>& UiText::lines(float width) const {
  // Must come before the linesValid_ test, because a new parse clears that flag.
  const std::vector<RichRun>& r = runs();
  TextMeasurer& m = UiSystem::of(engine()).measurer();
  // Without wrap the width is taken as 0, so calls with different widths share one cached result.
  const float w = wrap ? width : 0;
  if (!linesValid_ || linesWidth_ != w || linesWrap_ != wrap || linesBold_ != bold || linesMeasurer_ != &m) {
    lines_ = breakRichLines(r, m, w, bold);
    linesValid_ = true;
    linesWidth_ = w;
    linesWrap_ = wrap;
    linesBold_ = bold;
    linesMeasurer_ = &m;
  }
  return lines_;
}

const std::vector<RichLine>& UiText::lines() const {
  const auto* rect = gameObject().getComponent<UiRect>();
  return lines(wrap && rect ? rect->resolvedSize().x : 0);
}

float UiText::preferredWidth() const {
  if (!wrap) return richTextWidth(runs(), UiSystem::of(engine()).measurer());
  float widest = 0;
  for (const RichLine& l : lines()) widest = std::max(widest, l.width);
  return widest;
}

float UiText::preferredHeight() const {
  TextMeasurer& m = UiSystem::of(engine()).measurer();
  if (wrap) {
    float total = 0;
    for (const RichLine& l : lines()) {
      float h = 0;
      for (const RichRun& r : l.runs) h = std::max(h, m.lineHeight(r.size));
      // A line without runs takes its height from its break's size, or from fontSize when that is
      // not positive.
      total += h > 0 ? h : m.lineHeight(l.breakSize > 0 ? l.breakSize : fontSize);
    }
    return total;
  }
  float total = 0, line = 0;
  for (const RichRun& r : runs()) {
    if (r.kind == RichRun::Kind::LineBreak) {
      total += line > 0 ? line : m.lineHeight(r.size);
      line = 0;
    } else {
      line = std::max(line, m.lineHeight(r.size));
    }
  }
  // No break closes the last line, so it is added here; with no runs at all the result is one line
  // at fontSize.
  return total + (line > 0 ? line : m.lineHeight(fontSize));
}

}  // namespace vh
