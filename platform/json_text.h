// JSON text in and out, keeping the order of object keys as written.
//
// Guarantees: parsing never throws; malformed text gives nullopt and, when asked
// for, the reason. Objects keep their members in document order both ways, so a
// document read and written again keeps its layout of keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vh {

using Json = nlohmann::ordered_json;

std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

// Compact text when indent is negative, else pretty-printed with that indent.
// Invalid UTF-8 in strings is replaced rather than thrown on.
std::string jsonText(const Json& value, int indent = -1);

}  // namespace vh
