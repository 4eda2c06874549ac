// UiText: a label. Its text may carry rich-text tags (see rich_text.h) unless
// richText is off; it is drawn inside its UiRect with the given alignment and
// wraps nowhere: lines end only at line breaks.
//
// preferredWidth() is the width of the current text at the current size, measured
// with the font the window draws with (or the headless estimate), tags excluded.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/rich_text.h"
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

  static void fields(Fields<UiText>& f) {
    f("text", &UiText::text)("fontSize", &UiText::fontSize)("color", &UiText::color)("richText", &UiText::richText)(
        "align", &UiText::align)("bold", &UiText::bold)("blocksTaps", &UiText::blocksTaps);
  }

  void setText(std::string t) { text = std::move(t); }
  // The runs of the current text, parsed again only when text, size or colour changed.
  const std::vector<RichRun>& runs() const;
  // What a reader sees: tags removed.
  std::string plainText() const { return richText ? richPlainText(text) : text; }
  float preferredWidth() const;
  float preferredHeight() const;

 private:
  mutable std::string parsedText_;
  mutable float parsedSize_ = -1;
  mutable Color parsedColor_;
  mutable bool parsedRich_ = true;
  mutable std::vector<RichRun> runs_;
};

}  // namespace vh
