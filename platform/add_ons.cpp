#include "platform/add_ons.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/cloud_database.h"
#include "platform/engine.h"
#include "platform/identity.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/notifications.h"
#include "platform/store.h"
#include "platform/ui.h"

namespace vh {

// The order they tick in, each frame after the routines:
void installAddOns(Engine& engine) {
  // 1. the network: the HTTP client moves its transfers on and the probes answer;
  engine.install<Net>(std::make_unique<Net>(engine), [](Net& net) { net.frame(); });
  // 2. the UI: tweens step, then the layout follows what moved this frame;
  engine.install<UiSystem>(std::make_unique<UiSystem>(engine), [](UiSystem& ui) { ui.frame(); });
  // 3. the ads: the networks' own clocks (a shown ad's countdown, a load's delay).
  Engine* e = &engine;
  engine.install<Ads>(std::make_unique<Ads>(engine), [e](Ads& ads) { ads.frame(e->time().deltaTime); });
  // 4. the identity: the sign-in completions due on the main thread, then the
  //    finished workers joined, so what they posted is delivered next frame;
  engine.install<Identity>(std::make_unique<Identity>(engine), [](Identity& id) { id.frame(); });
  // 5. analytics: nothing of its own to do each frame; installed here so every
  //    engine has its sinks.
  engine.install<Analytics>(std::make_unique<Analytics>(engine), [](Analytics&) {});
  // 6. the cloud database: the backend moves on (the local store's worker has
  //    done what was asked), so its reports are delivered in the next frame.
  engine.install<Cloud>(std::make_unique<Cloud>(engine), [](Cloud& cloud) { cloud.frame(); });
  // 7. the store: the offers' test purchases; its popup is part of the scene.
  engine.install<Store>(std::make_unique<Store>(engine), [](Store&) {});
  // 8. the reminders: nothing each frame either; the pending set lives here, for
  //    the record alone until a window puts the desktop backend in.
  engine.install<Notifications>(std::make_unique<Notifications>(engine), [](Notifications&) {});
}

void missingAddOn(std::string_view type) {
  const std::string line = "Engine: no " + std::string(type) +
                           " add-on on this engine; installAddOns(engine) installs it (platform/add_ons.h)";
  logLine(line);
  std::cerr << line << std::endl;
  std::abort();
}

}  // namespace vh
