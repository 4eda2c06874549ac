#include "economy/EventCodes.h"

#include "platform/engine.h"

namespace EventCodes {

std::vector<std::string> occurrenceCodes(const vh::Engine&) {
  // The events schedule service is not part of the game yet, so no occurrence
  // has a code; it will answer here once it is.
  return {};
}

std::string rowCode(const vh::Engine& engine, const std::string& sceneNameString, const std::string& containerCode) {
  if (engine.sceneName() != "BirthdayDashEvent") return containerCode;
  const std::string base = sceneNameString.empty() ? containerCode : sceneNameString;
  const std::vector<std::string> codes = occurrenceCodes(engine);
  if (codes.empty()) return base;
  return base + "_" + codes[0];
}

}  // namespace EventCodes
