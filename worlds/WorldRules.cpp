/*
 * Keeps moments as text in the save store and turns them back into elapsed seconds or a local
 * time. Stamps and culture dates go through separate formatters and parsers, so a key has to be
 * read by the counterpart of the function that wrote it. Travel stamps the world being left, then
 * sends the scene change.
 */
#include "worlds/WorldRules.h"

#include <cmath>

#include "economy/TimerSingleton.h"
#include "platform/component.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "platform/stamp.h"
#include "platform/wall_clock.h"

namespace WorldRules {

double secondsSinceStampKey(const vh::SaveStore& save, const vh::WallClock& clock, std::string_view key,
                            double whenMissing) {
  if (!save.exists(key)) return whenMissing;
  const std::string text = save.getString(key, "");
  const std::optional<double> seconds = vh::secondsSinceStamp(clock, text);
  // NaN < 0 is false, so without the finite test a NaN would pass the sign check below and reach
  // the caller.
  if (!seconds || !std::isfinite(*seconds)) {
    vh::logLine("the stamp \"" + std::string(key) + "\" does not read (\"" + text + "\"); no time away counted");
    return 0;
  }
  if (*seconds < 0) {
    vh::logLine("the stamp \"" + std::string(key) + "\" lies in the future (the clock was set back); no time away counted");
    return 0;
  }
  return *seconds;
}

void writeStampKey(vh::SaveStore& save, const vh::WallClock& clock, std::string_view key) {
  save.setString(key, vh::stampText(clock));
}

void writeCultureDate(vh::SaveStore& save, const vh::WallClock& clock, const vh::Culture& culture,
                      std::string_view key) {
  save.setString(key, culture.defaultDateTimeText(vh::localNow(clock)));
}

std::optional<vh::LocalTime> readCultureDate(const vh::SaveStore& save, const vh::Culture& culture,
                                             std::string_view key) {
  // A missing key ends here, so the empty fallback below is not what reports it.
  if (!save.exists(key)) return std::nullopt;
  return culture.parseDefaultDateTime(save.getString(key, ""));
}

void travelTo(vh::Component& from, const std::string& scene) {
  vh::Engine& engine = from.engine();
  // Without a timer the engine's scene name supplies the key, so the departure is still stamped.
  const TimerSingleton* timer = TimerSingleton::instance(engine);
  // The stamp is taken before the change is asked for: the change's listeners
  // run inside the send and leave the world at once.
  const std::string leaving = timer ? timer->ActiveScene : engine.sceneName();
  writeStampKey(from.save(), from.clock(), "sysString_" + leaving);
  from.bus().send("OnStartChangeScene", scene, 0, &from);
}

}  // namespace WorldRules
