// The rich-text markup of UI labels, parsed into runs of plain text.
//
// Tags understood (anything else that looks like a tag is shown as written):
//   <size=N>  ... </size>        font size N (units), or N% of the label's size
//   <color=#RRGGBB> ... </color>  also #RRGGBBAA, #RGB, and the short form <#RRGGBB>
//   <sprite name=X>               an inline sprite (name may be quoted)
//   <br> and "\n"                 line breaks
// Closing tags pop the innermost open tag of their kind; a closing tag with
// nothing open is dropped, and tags left open run to the end of the text. Text
// between tags is kept byte for byte (UTF-8, so the typographic apostrophe and the
// no-break space pass through untouched).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace vh {

struct RichRun {
  enum class Kind { Text, Sprite, LineBreak };
  Kind kind = Kind::Text;
  std::string text;    // the text, or the sprite's name
  float size = 0;      // font size in force
  Color color;         // colour in force
  friend bool operator==(const RichRun&, const RichRun&) = default;
};

// Runs in reading order; adjacent text with the same size and colour is merged.
// With richText false the whole string is one text run (line breaks still split).
std::vector<RichRun> parseRichText(std::string_view text, float baseSize, Color baseColor, bool richText = true);

// The text a reader sees: tags removed, each sprite as U+FFFC, line breaks as "\n".
std::string richPlainText(std::string_view text);

// "#RRGGBB", "#RRGGBBAA" or "#RGB" (the '#' optional); false for anything else.
bool parseHexColor(std::string_view hex, Color& out);

// The number of Unicode code points in a UTF-8 string.
std::size_t utf8Length(std::string_view s);

}  // namespace vh
