/*
 * Keeps one replaceable source of occurrence codes and builds row codes from it, falling back to
 * plain names when no code is there.
 */
#include "economy/EventCodes.h"

#include <utility>

#include "platform/engine.h"

namespace EventCodes {

namespace {
Source& source() {
  static Source s;
  return s;
}
}  // namespace

Source setSource(Source s) { return std::exchange(source(), std::move(s)); }

std::vector<std::string> occurrenceCodes(const vh::Engine& engine) {
  return source() ? source()(engine) : std::vector<std::string>{};
}

std::string rowCode(const vh::Engine& engine, const std::string& sceneNameString, const std::string& containerCode) {
  if (engine.sceneName() != "BirthdayDashEvent") return containerCode;
  const std::string base = sceneNameString.empty() ? containerCode : sceneNameString;
  const std::vector<std::string> codes = occurrenceCodes(engine);
  // Position 0 is this event's code. With "Lemon" and "X7" the row becomes "Lemon_X7"; with no
  // code it stays "Lemon".
  if (codes.empty() || codes[0].empty()) return base;
  return base + "_" + codes[0];
}

}  // namespace EventCodes
