/*
 * Turns schedule entries and save markers into the decisions the event components share. Names and
 * scenes become slots, slots become schedule indexes, and statusOf reduces an entry to one state
 * from which captions and entry follow. The reward is computed by the pure rewardFor, which both
 * the popup text and grantOnce use, so message and payment rest on the same rule. enterEvent
 * records the entry before it travels, and that record is what later qualifies the player for the
 * end popup.
 */
#include "services/EventRules.h"

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "worlds/WorldRules.h"

namespace EventRules {

std::optional<int> slotOfName(std::string_view name) {
  // A negative position means an unknown name. Slots also index kScheduledWorlds, so knownPosition
  // must number the events in that table's order.
  const int p = TimeOnlineManagerEvent::knownPosition(name);
  return p < 0 ? std::nullopt : std::optional<int>(p);
}

std::optional<int> slotOfScene(std::string_view scene) {
  for (std::size_t p = 0; p < kScheduledWorlds.size(); ++p) {
    if (scene == kScheduledWorlds[p].scene) return static_cast<int>(p);
  }
  return std::nullopt;
}

std::string sceneOfSlot(int slot) {
  // The sign is tested before the cast, since -1 as a size_t would be a huge index.
  return slot >= 0 && static_cast<std::size_t>(slot) < kScheduledWorlds.size()
             ? kScheduledWorlds[static_cast<std::size_t>(slot)].scene
             : "";
}

Status statusOf(const TimeOnlineManagerEvent& s, int i) {
  // Tested first, so an unpublished entry is ComingSoon whatever its times say. Over is what
  // remains: published, neither starting nor running.
  if (!s.isPublished(i)) return Status::ComingSoon;
  if (s.isStarting(i)) return Status::Starting;
  if (s.isRunning(i)) return Status::Running;
  return Status::Over;
}

bool counting(Status status) { return status == Status::Starting || status == Status::Running; }

std::optional<int> indexOfSlot(const TimeOnlineManagerEvent& s, int slot) {
  const std::string scene = sceneOfSlot(slot);
  // An empty scene means the slot is out of range, so this return also guards the table access
  // below.
  if (scene.empty()) return std::nullopt;
  const int i = s.indexOf(kScheduledWorlds[static_cast<std::size_t>(slot)].eventName);
  return i < 0 ? std::nullopt : std::optional<int>(i);
}

std::string codeOfSlot(const TimeOnlineManagerEvent& s, int slot) {
  const std::optional<int> i = indexOfSlot(s, slot);
  return i ? s.codeAt(*i) : std::string();
}

std::string sideButtonCaption(Status status, std::string_view timer) {
  switch (status) {
    case Status::Starting:
      return "Next Event\n" + std::string(timer);
    case Status::Running:
      return "Enter NOW!";
    // Covers ComingSoon as well as Over.
    default:
      return "Event Ended";
  }
}

std::string welcomeCaption(Status status, std::string_view timer) {
  return status == Status::Starting ? "Start In\n" + std::string(timer) : "GO TO\nEVENT!";
}

std::string countingLabel(Status status) {
  if (status == Status::Starting) return "Starts in";
  if (status == Status::Running) return "Ends in";
  return "";
}

bool welcomeAllowed(bool flagExists, bool restoreSettled, const std::vector<bool>& tutorialSteps) {
  if (flagExists) return false;
  // A step beyond the end of the array counts as not done, so an empty array gives false for all
  // three steps.
  auto done = [&tutorialSteps](std::size_t step) { return step < tutorialSteps.size() && tutorialSteps[step]; };
  return restoreSettled || done(9) || done(10) || done(11);
}

Reward rewardFor(bool bundleTaken, int resets) {
  // The bundle is tested first and the rewards do not add up: a taken bundle with 3 resets pays 20
  // million, not 30. Each message names its amount in words, so text and number must change
  // together.
  if (bundleTaken) return {"Here's your 20 million cash. And don't be a snitch!", "CLAIM", 20000000};
  if (resets >= 2) return {"Here's your 10 million cash. And don't be a snitch!", "CLAIM", 10000000};
  return {"Event Complete! Please join us again for the next event. Keep on mining!", "OKAY", 0};
}

Reward rewardOf(const vh::SaveStore& save, const std::string& code) {
  const int resets = save.getInt("TotalReset" + code, 0);
  const bool bundle = save.getBool("OnPurchase" + code, false);
  vh::logLine("numberOfReset TotalReset " + std::to_string(resets) + " " + code);
  return rewardFor(bundle, resets);
}

double grantOnce(vh::Component& from, const std::string& code) {
  vh::SaveStore& save = from.save();
  if (code.empty()) {
    vh::logLine("EventRules: an event without an occurrence code gets no grant");
    return 0;
  }
  // The presence of the key counts, not its value.
  if (save.exists(code)) return 0;
  const double amount =
      rewardFor(save.getBool("OnPurchase" + code, false), save.getInt("TotalReset" + code, 0)).amount;
  if (amount > 0) {
    // In the main world the amount goes out as a message. Elsewhere it is added to the saved
    // total: 5 million saved and a 10 million reward store 15 million.
    if (from.engine().sceneName() == "MainScene") {
      from.bus().send("OnIncrementMoney", amount, 0, &from);
    } else {
      // The main world's wallet loads this at its return.
      save.setDouble("TotalMoney_Bitcoin", save.getDouble("TotalMoney_Bitcoin", 0) + amount);
    }
  }
  // Marked even when the amount is 0, so an occurrence closed with one reset pays nothing later if
  // a second reset is counted.
  save.setBool(code, true);
  return amount;
}

std::string enterEvent(vh::Component& from, int slot, std::string_view who) {
  const TimeOnlineManagerEvent* s = TimeOnlineManagerEvent::of(from.engine());
  const std::optional<int> i = s ? indexOfSlot(*s, slot) : std::nullopt;
  // Without a schedule service i is empty, and the short circuit keeps *s from being read.
  if (!i || statusOf(*s, *i) != Status::Running) {
    vh::logLine(std::string(who) + ": the event of slot " + std::to_string(slot) + " is not running; no entry");
    return "";
  }
  const std::string scene = sceneOfSlot(slot);
  // Stored before travelling: EventGameOverCheckerMain requires this key before it shows the
  // popup, and takes the icon from the scene name in it.
  from.save().setString("HasEnterEvent_" + s->codeAt(*i), scene);
  WorldRules::travelTo(from, scene);
  return scene;
}

}  // namespace EventRules
