#include "platform/ui_text.h"

#include "platform/engine.h"
#include "platform/text_measure.h"
#include "platform/ui.h"

namespace vh {

VH_COMPONENT(UiText);

const std::vector<RichRun>& UiText::runs() const {
  if (parsedSize_ != fontSize || parsedText_ != text || !(parsedColor_ == color) || parsedRich_ != richText) {
    runs_ = parseRichText(text, fontSize, color, richText);
    parsedText_ = text;
    parsedSize_ = fontSize;
    parsedColor_ = color;
    parsedRich_ = richText;
  }
  return runs_;
}

float UiText::preferredWidth() const { return richTextWidth(runs(), UiSystem::of(engine()).measurer()); }

float UiText::preferredHeight() const {
  TextMeasurer& m = UiSystem::of(engine()).measurer();
  float total = 0, line = 0;
  for (const RichRun& r : runs()) {
    if (r.kind == RichRun::Kind::LineBreak) {
      total += line > 0 ? line : m.lineHeight(r.size);
      line = 0;
    } else {
      line = std::max(line, m.lineHeight(r.size));
    }
  }
  return total + (line > 0 ? line : m.lineHeight(fontSize));
}

}  // namespace vh
