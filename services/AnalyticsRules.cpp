/*
 * Builds the texts that analytics events carry and screens handed-over payloads, working from the
 * arguments alone and keeping no state between calls.
 */
#include "services/AnalyticsRules.h"

#include "economy/NumberWords.h"
#include "platform/culture.h"
#include "platform/log.h"
#include "platform/wall_clock.h"

namespace AnalyticsRules {

std::string label(const vh::Culture& culture, double value) {
  // Bounded before anything else, so an infinite value still finds a power and a word below.
  value = NumberWords::finiteForDisplay(value);
  if (value <= 99) return culture.formatN(value, 0);
  // 250000 reaches 1000 but not 1000000, so 250 is formatted before that power's word.
  const auto a = static_cast<std::size_t>(NumberWords::powerOf1000(value));
  std::string text = culture.formatN(value / NumberWords::powersOf1000()[a], 0);
  text += NumberWords::kPowerWords[a];
  return text;
}

std::string roomName(std::string_view scene) {
  if (scene == "MainScene") return "New York";
  if (scene == "Las Vegas") return "Las Vegas";
  return "";
}

std::string dateParameter(const vh::WallClock& clock, const vh::Culture& culture) {
  return culture.formatDate(vh::localNow(clock), "yyyy_MM_dd_hh_mm_ss_tt");
}

const std::vector<std::string>* pairOf(const vh::Message& m, std::string_view who) {
  const auto* items = std::get_if<std::vector<std::string>>(&m.payload);
  // Longer arrays pass whole. The pointer refers into m, so it is good only while that payload
  // lives.
  if (items && items->size() >= 2) return items;
  std::string why = items ? std::to_string(items->size()) + " item" + (items->size() == 1 ? "" : "s")
                          : std::string(vh::payloadKind(m.payload));
  vh::logLine(std::string(who) + ": \"" + m.name + "\" takes two strings or more, not " + why + "; no event");
  return nullptr;
}

}  // namespace AnalyticsRules
