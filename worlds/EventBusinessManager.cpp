/*
 * Sets up the launch popup from the saved state of the side businesses and switches between its
 * two tabs. The first frame opens mission control and settles every launch button; after that the
 * tab actions change only which list of objects shows. The save is read just that once, so a
 * business that opens later does not show its button here until the component starts again.
 */
#include "worlds/EventBusinessManager.h"

#include <string>

#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "worlds/BusinessManagerScript.h"

VH_COMPONENT(EventBusinessManager);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("EventBusinessManager.OnOpenMissionControl", [](vh::Component& c, const std::string&) {
    static_cast<EventBusinessManager&>(c).OnOpenMissionControl();
  });
  vh::registerUiAction("EventBusinessManager.OnOpenEvents", [](vh::Component& c, const std::string&) {
    static_cast<EventBusinessManager&>(c).OnOpenEvents();
  });
  return true;
}();

// Depends on the order of the pad's children: moving the button in the scene means changing this
// index.
constexpr std::size_t kLaunchButton = 13;

}  // namespace

void EventBusinessManager::fields(vh::Fields<EventBusinessManager>& f) {
  f("launchPads", &EventBusinessManager::launchPads)
  ("MissionControl", &EventBusinessManager::MissionControl)
  ("EventsObject", &EventBusinessManager::EventsObject);
}

void EventBusinessManager::onFirstFrame() {
  showTab(true);
  auto launchOf = [this](std::size_t pad) -> vh::GameObject* {
    if (pad >= launchPads.size() || !launchPads[pad]) return nullptr;
    vh::GameObject* b = vh::ui::childAt(launchPads[pad], kLaunchButton);
    if (!b) vh::logLine("EventBusinessManager: pad \"" + launchPads[pad].path + "\" has no launch button (child 13)");
    return b;
  };
  // Every button starts hidden, so the second pass only has to show those of open businesses.
  for (std::size_t pad = 0; pad < launchPads.size(); ++pad) {
    vh::ui::setShown(launchPads[pad], true);
    vh::ui::setShown(launchOf(pad), false);
  }
  // Open means saved at 0 or less; a business not bought has no key.
  auto open = [this](int business) {
    const char* key = BusinessManagerScript::keyOf(business);
    // A saved 0 is open and a saved 3600 is still counting. The exists() test keeps an unbought
    // business closed.
    return save().exists(key) && save().getFloat(key, 1) <= 0;
  };
  for (int business = 0; business < 2; ++business) {
    if (!open(business)) continue;
    // Business 0 covers pads 0 and 1, business 1 pads 2 and 3; launchOf turns a pad beyond the
    // list into null.
    for (std::size_t pad = static_cast<std::size_t>(business) * 2; pad < static_cast<std::size_t>(business) * 2 + 2;
         ++pad) {
      vh::ui::setShown(launchOf(pad), true);
    }
  }
}

void EventBusinessManager::OnOpenMissionControl() {
  bus().send("PopButton", 1, 0, this);
  showTab(true);
}

void EventBusinessManager::OnOpenEvents() {
  bus().send("PopButton", 1, 0, this);
  showTab(false);
}

void EventBusinessManager::showTab(bool mission) {
  for (const vh::ObjectRef& m : MissionControl) vh::ui::setShown(m, mission);
  for (const vh::ObjectRef& e : EventsObject) vh::ui::setShown(e, !mission);
}
