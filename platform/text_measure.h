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
  // Width in the bold face; a measurer without one measures the regular face.
  virtual float boldWidth(std::string_view utf8, float size) { return width(utf8, size); }
  float width(std::string_view utf8, float size, bool bold) { return bold ? boldWidth(utf8, size) : width(utf8, size); }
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

// One line of a label: its text and sprite runs in reading order (no line
// breaks), its width, and the size of the line break that ended it (0 for the
// last line), which gives an empty line its height.
struct RichLine {
  std::vector<RichRun> runs;
  float width = 0;
  float breakSize = 0;
  friend bool operator==(const RichLine&, const RichLine&) = default;
};

// Splits parsed runs into lines. Line breaks in the text always end a line. With
// maxWidth > 0 a line also ends at the last space before the text would grow past
// maxWidth; the spaces at such a break are dropped, and colours, sizes and inline
// sprites carry on across it. A word (text and sprites with no space between)
// wider than maxWidth by itself is broken between its characters, so no line is
// wider than maxWidth unless a single character or sprite is. Spaces at the start
// of the text or after a line break are kept, as are those at the end.
// The window draws these lines and the headless model measures with them, both
// fed by the UI's measurer, so they break in the same places.
std::vector<RichLine> breakRichLines(const std::vector<RichRun>& runs, TextMeasurer& measurer, float maxWidth,
                                     bool bold = false);

}  // namespace vh
