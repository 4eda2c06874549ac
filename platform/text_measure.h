// How wide text is. Labels ask a TextMeasurer for the width of their current text
// (the earnings ticker spaces its copies by it).
//
// The window backend installs a measurer built on the real font's metrics, which
// needs no display, so headless runs linked with it measure exactly as the window
// draws. Without it a fixed-advance estimate stands in (same input, same width).
// Sizes and widths are in layout units.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/rich_text.h"

namespace vh {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of one line of plain UTF-8 text at a font size.
  virtual float width(std::string_view utf8, float size) = 0;
  // Distance between two baselines.
  virtual float lineHeight(float size) { return size * 1.17f; }
};

// Every code point advances 0.55 of the size (a space 0.28).
class EstimatedTextMeasurer : public TextMeasurer {
 public:
  float width(std::string_view utf8, float size) override;
};

using TextMeasurerFactory = std::function<std::unique_ptr<TextMeasurer>()>;
// The window backend calls this from a static initialiser.
void setTextMeasurerFactory(TextMeasurerFactory factory);
// A measurer from the installed factory, else the estimate.
std::unique_ptr<TextMeasurer> makeTextMeasurer();

// The width of the widest line of parsed runs; an inline sprite is as wide as its size.
float richTextWidth(const std::vector<RichRun>& runs, TextMeasurer& measurer);

}  // namespace vh
