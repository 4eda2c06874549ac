// UiText: a label. Its text may carry rich-text tags (see rich_text.h) unless
// richText is off; it is drawn inside its UiRect with the given alignment.
// Lines end at line breaks; with wrap on they also end at word boundaries so each
// fits the rectangle's width (breakRichLines in text_measure.h says how, a word
// wider than the rectangle included). wrap is off unless a scene turns it on.
//
// preferredWidth() is the width of the current text at the current size, measured
// with the font the window draws with (or the headless estimate), tags excluded;
// with wrap on, the width of its widest wrapped line.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/rich_text.h"
#include "platform/text_measure.h"
#include "platform/types.h"

namespace vh {

class UiText final : public Component {
 public:
  std::string text;
  float fontSize = 24;
  Color color;
  bool richText = true;
  // "left", "center" or "right"; lines are centred vertically.
  std::string align = "center";
  bool bold = false;
  bool blocksTaps = false;
  bool wrap = false;

  static void fields(Fields<UiText>& f) {
    f("text", &UiText::text)("fontSize", &UiText::fontSize)("color", &UiText::color)("richText", &UiText::richText)(
        "align", &UiText::align)("bold", &UiText::bold)("blocksTaps", &UiText::blocksTaps)("wrap", &UiText::wrap);
  }

  void setText(std::string t) { text = std::move(t); }
  // The runs of the current text, parsed again only when text, size or colour changed.
  const std::vector<RichRun>& runs() const;
  // What a reader sees: tags removed.
  std::string plainText() const { return richText ? richPlainText(text) : text; }
  float preferredWidth() const;
  float preferredHeight() const;
  // The lines as drawn in a rectangle `width` units wide (wrapped only with wrap
  // on), measured by the UI's measurer; kept until the text, its look or the width
  // change.
  const std::vector<RichLine>& lines(float width) const;
  // The same in the label's own rectangle.
  const std::vector<RichLine>& lines() const;

 private:
  mutable std::vector<RichLine> lines_;
  mutable bool linesValid_ = false;
  mutable float linesWidth_ = -1;
  mutable bool linesWrap_ = false;
  mutable bool linesBold_ = false;
  mutable const void* linesMeasurer_ = nullptr;

  mutable std::string parsedText_;
  mutable float parsedSize_ = -1;
  mutable Color parsedColor_;
  mutable bool parsedRich_ = true;
  mutable std::vector<RichRun> runs_;
};

}  // namespace vh
