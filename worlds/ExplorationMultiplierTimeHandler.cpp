/*
 * Runs one timed multiplier: a message starts it, each frame counts it down, and the save carries
 * it across pauses and relaunches. start() and catchUp() both set OnStartTime and end in
 * announce(), which tells the rows and shows the badge; expire() undoes all of it. While the app
 * is away nothing counts: saveTimes() leaves the seconds left with a stamp, and catchUp()
 * subtracts the time since that stamp.
 */
#include "worlds/ExplorationMultiplierTimeHandler.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_write.h"
#include "worlds/ExplorationRules.h"
#include "worlds/WorldRules.h"

VH_COMPONENT(ExplorationMultiplierTimeHandler);

namespace {
const char* const kWho = "ExplorationMultiplierTimeHandler";
}

void ExplorationMultiplierTimeHandler::fields(vh::Fields<ExplorationMultiplierTimeHandler>& f) {
  f("btnMultiplier", &ExplorationMultiplierTimeHandler::btnMultiplier);
  f("timeShowup", &ExplorationMultiplierTimeHandler::timeShowup);
  f("OnStartTime", &ExplorationMultiplierTimeHandler::OnStartTime);
  f("numExplorationMultiplier", &ExplorationMultiplierTimeHandler::numExplorationMultiplier);
}

void ExplorationMultiplierTimeHandler::showBadges(bool shown) {
  for (const vh::ObjectRef& b : btnMultiplier) vh::ui::setShown(vh::ui::childAt(b, 0), shown);
}

void ExplorationMultiplierTimeHandler::onActivate() {
  timeShowupTemp = timeShowup;
  showBadges(false);
  listenFor<std::vector<double>>("OnStartMultiplierExploration",
                                 [this](const std::vector<double>& payload) { start(payload); });
  if (const std::optional<float> left = ExplorationRules::savedFloat(save(), "ExplorerMultiplierSetTime", kWho)) {
    timeShowup = *left;
  }
  // The factor must be loaded before catchUp() below, because announce() sends whatever
  // numExplorationMultiplier holds.
  if (save().kindOf("ExplorerMultiplier") == vh::SaveStore::Kind::Double) {
    numExplorationMultiplier = save().getDouble("ExplorerMultiplier");
  } else if (save().exists("ExplorerMultiplier")) {
    vh::logLine(std::string(kWho) + ": \"ExplorerMultiplier\" is not a double; it counts as absent");
  }
  catchUp();
}

void ExplorationMultiplierTimeHandler::onDeactivate() {
  stopListening("OnStartMultiplierExploration");
  saveTimes();
}

void ExplorationMultiplierTimeHandler::onPause(bool paused) {
  // Saving comes first, so the return finds the time and stamp of this very pause.
  if (paused) saveTimes();
  if (pauseMark_.backFromAway(paused, OnStartTime)) {
    // Stops the count until catchUp() has decided; it sets the flag again only if time is left.
    OnStartTime = false;
    catchUp();
  }
}

void ExplorationMultiplierTimeHandler::onQuit() { saveTimes(); }

void ExplorationMultiplierTimeHandler::saveTimes() {
  // The stamp belongs to the seconds saved next to it. With 600 s saved and a return 200 s later,
  // catchUp() resumes at 400.
  WorldRules::writeStampKey(save(), clock(), "ExplorerMultiplierTimeLeftOffline");
  if (OnStartTime) save().setFloat("ExplorerMultiplierSetTime", timeShowup);
}

void ExplorationMultiplierTimeHandler::start(const std::vector<double>& payload) {
  // Payload 0 is the length in seconds, payload 1 the factor. An infinite length would never count
  // down to an end, and an extra value beyond the two is ignored.
  if (payload.size() < 2 || !std::isfinite(payload[0]) || !std::isfinite(payload[1]) || payload[0] < 0 ||
      payload[1] < 0) {
    vh::logLine(std::string(kWho) + ": \"OnStartMultiplierExploration\" needs two finite values of 0 or more; "
                                    "nothing changes");
    return;
  }
  // A new multiplier replaces the running one: its factor and time go.
  timeShowup = static_cast<float>(payload[0]);
  save().setDouble("ExplorerMultiplier", payload[1]);
  OnStartTime = true;
  numExplorationMultiplier = payload[1];
  // Saved at the start, so a session killed before its next pause keeps it.
  saveTimes();
  announce();
}

void ExplorationMultiplierTimeHandler::announce() {
  bus().send("OnSetExplorationMultiplier", numExplorationMultiplier, 0.3f);
  // A factor of 0 is still sent to the rows, but it puts no badge on the buttons.
  if (numExplorationMultiplier == 0) return;
  const std::string factor = "x" + culture().toText(numExplorationMultiplier);
  for (const vh::ObjectRef& b : btnMultiplier) {
    vh::GameObject* badge = vh::ui::childAt(b, 0);
    vh::ui::setShown(badge, true);
    vh::ui::setText(badge ? badge->findChild("MultiplierText") : nullptr, factor);
  }
}

void ExplorationMultiplierTimeHandler::expire() {
  OnStartTime = false;
  timeShowup = timeShowupTemp;
  // The zeros are saved as well as set, so a later catchUp() cannot bring the spent multiplier
  // back.
  save().setFloat("ExplorerMultiplierSetTime", 0);
  numExplorationMultiplier = 0;
  save().setDouble("ExplorerMultiplier", 0);
  showBadges(false);
  bus().send("OnSetExplorationMultiplier", 0.0, 0.3f);
}

void ExplorationMultiplierTimeHandler::onFrame() {
  if (!OnStartTime) return;
  timeShowup -= time().dt();
  // Strictly below 0, so a timer at exactly 0 shows "00:00:00" for one more frame before it ends.
  if (timeShowup < 0) {
    expire();
    return;
  }
  const std::string left = ExplorationRules::countdownText(timeShowup);
  for (const vh::ObjectRef& b : btnMultiplier) {
    vh::GameObject* badge = vh::ui::childAt(b, 0);
    vh::ui::setText(badge ? badge->findChild("Timer") : nullptr, left);
  }
}

void ExplorationMultiplierTimeHandler::catchUp() {
  const std::optional<float> left = ExplorationRules::savedFloat(save(), "ExplorerMultiplierSetTime", kWho);
  if (!left) return;
  const double elapsed =
      ExplorationRules::secondsSinceSavedStamp(save(), clock(), "ExplorerMultiplierTimeLeftOffline", kWho);
  // A missing or unreadable stamp gives an infinite elapsed time, which lands in this branch
  // whatever was saved.
  if (elapsed > *left) {
    expire();
  } else {
    timeShowup = static_cast<float>(*left - elapsed);
    OnStartTime = true;
    announce();
  }
  WorldRules::writeStampKey(save(), clock(), "ExplorerMultiplierTimeLeftOffline");
}
