// The rules the event buttons, the welcome popup, the end-of-event checkers and
// the event bundle share: the five known events' worlds, an event's state read
// from the schedule service, the captions of each state, the end-of-event
// reward and its grant, and the entry into an event world. The captions and the
// reward are pure functions, so a table test calls them without a scene.
//
// Every event is found by its name, never by where the feed lists it: a feed
// that lists another member, or the five in another order, moves no row and no
// wallet. The service's readers are bound-checked: an index outside its arrays
// is no event, with an empty text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "worlds/TimeOnlineManagerEvent.h"

namespace vh {
class Component;
class SaveStore;
}  // namespace vh

namespace EventRules {

// The slot (0 to 4, kScheduledWorlds' order) of an event name or an event
// world; nullopt for any other.
std::optional<int> slotOfName(std::string_view name);
std::optional<int> slotOfScene(std::string_view scene);
std::string sceneOfSlot(int slot);

enum class Status { ComingSoon, Starting, Running, Over };

// The state of the schedule's entry i; an index outside the arrays is coming
// soon (no event).
Status statusOf(const TimeOnlineManagerEvent& s, int i);
bool counting(Status status);
// Where the schedule lists the event of `slot` (nullopt when it does not).
std::optional<int> indexOfSlot(const TimeOnlineManagerEvent& s, int slot);
// The occurrence code of the event of `slot` in the schedule read last ("" when
// it is not listed).
std::string codeOfSlot(const TimeOnlineManagerEvent& s, int slot);

// The side button's and the welcome popup's captions for the upcoming event.
std::string sideButtonCaption(Status status, std::string_view timer);
std::string welcomeCaption(Status status, std::string_view timer);
// A counting row's label ("Starts in" / "Ends in"); "" for any other state.
std::string countingLabel(Status status);

// The welcome popup is shown once per event name, and only to a player who has
// settled the local-versus-cloud question or done tutorial step 9, 10 or 11.
bool welcomeAllowed(bool flagExists, bool restoreSettled, const std::vector<bool>& tutorialSteps);

// The end-of-event popup and the grant of an occurrence: the bundle pays
// 20 million, two or more programmer claims in the occurrence's world 10
// million, anything else nothing.
struct Reward {
  std::string message;
  std::string caption;
  double amount;
};
Reward rewardFor(bool bundleTaken, int resets);

// What the reward of occurrence `code` is, read from the save: its claims
// ("TotalReset" + code) and its bundle marker ("OnPurchase" + code).
Reward rewardOf(const vh::SaveStore& save, const std::string& code);

// The grant of occurrence `code`, once (the key `code` itself marks it done):
// main-world cash, by "OnIncrementMoney" while the main world is loaded, else
// added to the saved cash "TotalMoney_Bitcoin" that the main world loads at its
// return. Returns the amount granted now (0 when it was granted before).
double grantOnce(vh::Component& from, const std::string& code);

// A row's launch button: while the event of `slot` runs, records the entry
// ("HasEnterEvent_" + its occurrence code = its world) and travels there,
// leaving the stamp of the world left. Returns the world entered ("" when the
// event does not run, with a log line naming `who`).
std::string enterEvent(vh::Component& from, int slot, std::string_view who);

}  // namespace EventRules
