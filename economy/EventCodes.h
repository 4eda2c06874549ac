// The occurrence codes of the downloaded events schedule
// (TimeOnlineManagerEvent.EventNameCode on "GameTimer"), as the wallet and the
// rows of the two event worlds read them, and the one place that turns a row's
// code into the code it answers to in "BirthdayDashEvent".
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vh {
class Engine;
}

namespace EventCodes {

// Where the codes come from: the events schedule service hands them over here
// (it is not part of the economy). Without one, no occurrence has a code.
// Returns the source it replaces (a test puts that back when it is done).
using Source = std::function<std::vector<std::string>(const vh::Engine&)>;
Source setSource(Source source);

// The codes by the events' fixed positions (0 "BirthdayDash_Event", 1
// "BillionairesClub_Event", 2 "Graveyard_Event", 3 "IndependenceDay_Event",
// 4 "Coachella_Event"), whatever order the schedule lists them in; "" for one it
// does not list. Empty while no schedule has been downloaded (or no schedule
// service runs): the event worlds then keep the names of their scenes.
std::vector<std::string> occurrenceCodes(const vh::Engine& engine);

// A row's code: in "BirthdayDashEvent" its scene name (the container's code
// when the scene gives none) + "_" + that event's occurrence code (none: the name);
// elsewhere the container's code. Every component that addresses a row by code
// takes it from the row, from MainGeneratorScript::codeOf, or from here.
std::string rowCode(const vh::Engine& engine, const std::string& sceneNameString, const std::string& containerCode);

}  // namespace EventCodes
