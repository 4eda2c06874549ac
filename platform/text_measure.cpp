#include "platform/text_measure.h"

#include <algorithm>

namespace vh {

namespace {
TextMeasurerFactory& factorySlot() {
  static TextMeasurerFactory f;
  return f;
}
}  // namespace

float EstimatedTextMeasurer::width(std::string_view utf8, float size) {
  float w = 0;
  for (unsigned char c : utf8) {
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    w += (c == ' ') ? 0.28f * size : 0.55f * size;
  }
  return w;
}

void setTextMeasurerFactory(TextMeasurerFactory factory) { factorySlot() = std::move(factory); }

std::unique_ptr<TextMeasurer> makeTextMeasurer() {
  if (factorySlot()) {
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
  return std::max(widest, line);
}

}  // namespace vh
