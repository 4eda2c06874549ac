#include "platform/json_text.h"

namespace vh {

std::optional<Json> parseJson(std::string_view text, std::string* error) {
  // The parser reports where the text went wrong only through its exception, so
  // it is caught here and turned into the error text.
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    if (error != nullptr) *error = e.what();
  }
  return std::nullopt;
}

std::string jsonText(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vh
