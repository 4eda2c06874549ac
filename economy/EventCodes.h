// The occurrence codes of the downloaded events schedule
// (TimeOnlineManagerEvent.EventNameCode on "GameTimer"), as the wallet and the
// rows of the two event worlds read them, and the one place that turns a row's
// code into the code it answers to in "BirthdayDashEvent".
#pragma once

#include <string>
#include <vector>

namespace vh {
class Engine;
}

namespace EventCodes {

// Empty while no schedule has been downloaded (or no schedule service runs):
// the event worlds then keep the names of their scenes.
std::vector<std::string> occurrenceCodes(const vh::Engine& engine);

// A row's code: in "BirthdayDashEvent" its scene name + "_" + the running
// event's occurrence code; elsewhere the container's code. Every part that
// addresses a row by code takes it from the row or through this.
std::string rowCode(const vh::Engine& engine, const std::string& sceneNameString, const std::string& containerCode);

}  // namespace EventCodes
