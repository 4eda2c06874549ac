/*
 * Holds the name of the world being played and uses it as the suffix of the leave stamps, from
 * which the time away is worked out later. One instance claims the role in the engine, either in
 * onCreate or earlier through instance(), and it alone listens for world changes. Pausing and
 * quitting write the stamps; the row queries read the one of ActiveScene.
 */
#include "economy/TimerSingleton.h"

#include <functional>

#include "economy/RowRules.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "platform/stamp.h"

VH_COMPONENT(TimerSingleton);

void TimerSingleton::fields(vh::Fields<TimerSingleton>& f) {
  f("ActiveScene", &TimerSingleton::ActiveScene)("isActiveEvent", &TimerSingleton::isActiveEvent);
}

namespace {

TimerSingleton* firstLoaded(const std::vector<std::unique_ptr<vh::GameObject>>& roots) {
  for (const auto& r : roots) {
    // An object about to be destroyed must not be claimed, or the role would go with it.
    if (r->pendingDestroy()) continue;
    if (auto* t = r->getComponentInChildren<TimerSingleton>(true)) return t;
  }
  return nullptr;
}

}  // namespace

// Lets callers find the clock before its onCreate has run. Persistent objects are searched before
// those of the scene, and the one found is claimed, so later calls return at the first line.
TimerSingleton* TimerSingleton::instance(vh::Engine& engine) {
  if (auto* t = engine.singleton<TimerSingleton>()) return t;
  TimerSingleton* found = firstLoaded(engine.persistentRoots());
  if (!found) found = firstLoaded(engine.roots());
  if (found) engine.claimSingleton(found);
  return found;
}

void TimerSingleton::onCreate() {
  // Every launch counts as being in the main world, whatever was played last.
  ActiveScene = "MainScene";
  // A stamp stored under the bare prefix becomes the main world's stamp, replacing any already
  // there.
  if (save().exists("sysString_")) {
    save().setString("sysString_" + ActiveScene, save().getString("sysString_", ""));
  }
  device().targetFrameRate = 60;
  // The first instance wins; a copy met in a later scene goes with its object.
  engine().claimSingleton(this);
}

void TimerSingleton::onActivate() {
  // Without listening_ a second activation would register the handler again, and one message would
  // load the scene twice.
  if (engine().singleton<TimerSingleton>() != this || listening_) return;
  // Kept for the whole run, also while the object is inactive.
  listening_ = true;
  listenFor<std::string>("OnStartChangeScene", [this](const std::string& scene) {
    // Set before the load, so whatever asks from here on, a leave stamp included, gets the new
    // world.
    ActiveScene = scene;
    engine().loadScene("LoadScene");
  });
}

void TimerSingleton::onPause(bool paused) {
  if (paused) writeLeaveStamps();
}

void TimerSingleton::onQuit() { writeLeaveStamps(); }

void TimerSingleton::writeLeaveStamps() {
  // Two readings of the clock, as two moments: the global stamp first.
  save().setString("sysString", vh::stampText(clock()));
  save().setString("sysString_" + ActiveScene, vh::stampText(clock()));
}

float TimerSingleton::getTimeOfflineSeconds() const {
  if (!save().exists("sysString")) return 0;
  return static_cast<float>(vh::secondsSinceStamp(clock(), save().getString("sysString", "")).value_or(0));
}

// With 30 s saved and no manager, 12 s away leave 18 and 45 s away leave 0; with a manager, 45 s
// away give the saved 30. A world without a stamp gives 0 whatever was saved, and a row without a
// saved time counts as 0 s.
float TimerSingleton::leftAfterAway(const std::string& genName, bool managed) const {
  const std::string stampKey = "sysString_" + ActiveScene;
  if (!save().exists(stampKey)) return 0;
  const double away = vh::secondsSinceStamp(clock(), save().getString(stampKey, "")).value_or(0);
  const std::string tag = vh::SaveStore::tagKey("btnName_" + genName, "time_GenLeft");
  const float saved = save().exists(tag) ? save().getFloat(tag, 0) : 0.0f;
  return RowRules::timeLeftAfterAway(away, saved, managed);
}

float TimerSingleton::getTimeLeft(const std::string& genName) const { return leftAfterAway(genName, false); }

float TimerSingleton::getTimeManager(const std::string& genName) const { return leftAfterAway(genName, true); }
