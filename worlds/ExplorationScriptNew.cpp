/*
 * Runs one timed expedition at a time: a mission is picked from a list of cards, counts down in
 * onFrame, ends in a rolled reward and is collected through three reward cards. startMission,
 * endMission and OnCollectExploration carry it from stage to stage, and stringActiveExploration
 * names the mission in between. OnStartTime says that the countdown runs. The seconds left are
 * saved beside a time stamp, so catchUp can subtract the time spent away at activation or after a
 * pause, and may end the mission itself. Chips, money and tutorial steps are announced to other
 * components over the bus.
 */
#include "worlds/ExplorationScriptNew.h"

#include <cmath>

#include "economy/GeneratorScript.h"
#include "economy/MoneyManager.h"
#include "economy/TimeWarp.h"
#include "platform/audio.h"
#include "platform/date_time.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "platform/wall_clock.h"
#include "worlds/WorldRules.h"

VH_COMPONENT(ExplorationScriptNew);

namespace {

const char* const kWho = "ExplorationScriptNew";
const char* const kTitle = "Orlevan Exploration";

// Panel children: 2 the intro, 3 the running screen, 4 the mission list.
constexpr std::size_t kIntro = 2, kRunning = 3, kList = 4;

vh::GameObject* childOf(vh::GameObject* o, std::size_t i) { return vh::ui::childAt(o, i); }
// Passes a null parent on as null, so lookups can be chained on layouts that lack a child.
vh::GameObject* at(vh::GameObject* o, const char* path) { return o ? o->findChild(path) : nullptr; }

// Reads a settings list that may be shorter than the missions or cards: a missing entry counts as
// the type's empty value, such as 0 seconds or 0 chips, instead of reading past the end.
template <class T>
T entry(const std::vector<T>& v, std::size_t i) {
  return i < v.size() ? v[i] : T{};
}

// Gives the last character of a seven-character "Common" name as a number: "Common2" gives 2,
// while "Rare" gives -1.
int commonIndex(const std::string& mission) {
  return mission.size() == 7 && mission.rfind("Common", 0) == 0 ? mission[6] - '0' : -1;
}

}  // namespace

// Registers the settings and the running state under strings equal to the member names, so a
// renamed member needs its string looked at too. pauseMark_ is not registered.
void ExplorationScriptNew::fields(vh::Fields<ExplorationScriptNew>& f) {
  f("generatorsObj", &ExplorationScriptNew::generatorsObj);
  f("explorationPanel", &ExplorationScriptNew::explorationPanel);
  f("explorationBoostWarning", &ExplorationScriptNew::explorationBoostWarning);
  f("RewardPpopup", &ExplorationScriptNew::RewardPpopup);
  f("btnMultiplier", &ExplorationScriptNew::btnMultiplier);
  f("IconReward", &ExplorationScriptNew::IconReward);
  f("RareTimeExplore", &ExplorationScriptNew::RareTimeExplore);
  f("CommontimeExplore", &ExplorationScriptNew::CommontimeExplore);
  f("RareChipsReward", &ExplorationScriptNew::RareChipsReward);
  f("RareMultiplierReward", &ExplorationScriptNew::RareMultiplierReward);
  f("RareTimeWarpReward", &ExplorationScriptNew::RareTimeWarpReward);
  f("RareTimeMultiplierReward", &ExplorationScriptNew::RareTimeMultiplierReward);
  f("CommonChipsReward", &ExplorationScriptNew::CommonChipsReward);
  f("CommonMultiplierReward", &ExplorationScriptNew::CommonMultiplierReward);
  f("CommonTimeWarpReward", &ExplorationScriptNew::CommonTimeWarpReward);
  f("CommonTimeMultiplierReward", &ExplorationScriptNew::CommonTimeMultiplierReward);
  f("timeBoost", &ExplorationScriptNew::timeBoost);
  f("TotalNumberBoost", &ExplorationScriptNew::TotalNumberBoost);
  f("OnCanBoostExploration", &ExplorationScriptNew::OnCanBoostExploration);
  f("OnStartTime", &ExplorationScriptNew::OnStartTime);
  f("timeShowup", &ExplorationScriptNew::timeShowup);
  f("timeShowupTemp", &ExplorationScriptNew::timeShowupTemp);
  f("timeBoostTemp", &ExplorationScriptNew::timeBoostTemp);
  f("OnCompleteExploration", &ExplorationScriptNew::OnCompleteExploration);
  f("OnSetupUI", &ExplorationScriptNew::OnSetupUI);
  f("OnActiveScreen", &ExplorationScriptNew::OnActiveScreen);
  f("stringActiveExploration", &ExplorationScriptNew::stringActiveExploration);
  f("dayToday", &ExplorationScriptNew::dayToday);
  f("chipsReward", &ExplorationScriptNew::chipsReward);
  f("MultiplierReward", &ExplorationScriptNew::MultiplierReward);
  f("TimeWarpReward", &ExplorationScriptNew::TimeWarpReward);
  f("TimeMultiplierReward", &ExplorationScriptNew::TimeMultiplierReward);
  f("RewardString", &ExplorationScriptNew::RewardString);
  f("numReward", &ExplorationScriptNew::numReward);
  f("TempRewardMission", &ExplorationScriptNew::TempRewardMission);
}

// Accepts exactly the names startMission is given. A further Common mission would also need the
// range check in OnStartCommonExploration and the limit of four in cards() raised.
bool ExplorationScriptNew::isMission(const std::string& name) const {
  return name == "Rare" || name == "Common0" || name == "Common1" || name == "Common2";
}

// The order in the list decides the mission: index 0 is the Rare card, and index c from 1 up is
// Common mission c - 1. Takes at most four children and returns an empty list when the container
// is not found, so callers check the size before indexing.
std::vector<vh::GameObject*> ExplorationScriptNew::cards(vh::GameObject* panel) const {
  std::vector<vh::GameObject*> out;
  vh::GameObject* list = at(childOf(panel, kList), "Expedition/Scroll/ItemContainer");
  for (std::size_t c = 0; list && c < list->childCount() && c < 4; ++c) out.push_back(list->child(c));
  return out;
}

// Card 2, for example, takes CommontimeExplore[1]. Card 0 must be split off first, since card - 1
// would turn into a huge index.
float ExplorationScriptNew::missionSeconds(int card) const {
  return card == 0 ? RareTimeExplore : entry(CommontimeExplore, static_cast<std::size_t>(card - 1));
}

// Slot 1 promises the chips; the later slots keep their rewards a surprise.
void ExplorationScriptNew::fillSlots(vh::GameObject* body) {
  // Child 0 of the body is passed over, and a null body ends the loop at once.
  for (std::size_t s = 1; body && s < body->childCount(); ++s) {
    vh::GameObject* slot = body->child(s);
    const bool first = s == 1;
    vh::ui::setShown(at(slot, "Icon"), first);
    vh::ui::setText(at(slot, "Text"), first ? "" : "?");
    vh::ui::setText(at(slot, "AmountReward"), first ? "Up to 20 chips" : "");
  }
}

// Every entry point binds here once: the buttons live as long as the panels.
void ExplorationScriptNew::onCreate() {
  for (const vh::ObjectRef& panel : explorationPanel) {
    vh::ui::onClick(at(childOf(panel.get(), kIntro), "StartBtn"), [this] { OnSelectExploration(); });
    const std::vector<vh::GameObject*> list = cards(panel.get());
    for (std::size_t c = 0; c < list.size(); ++c) {
      vh::GameObject* button = at(list[c], "Body/Bottom/StartBtn");
      if (c == 0) {
        vh::ui::onClick(button, [this] { OnStartRareExploration(); });
      } else {
        // k is captured by value because c changes as the loop goes on; card 1 starts Common
        // mission 0.
        vh::ui::onClick(button, [this, k = static_cast<int>(c) - 1] { OnStartCommonExploration(k); });
      }
    }
    // One button serves two purposes: OnCollectExploration asks for a boost while the mission runs
    // and pays the reward after its end.
    vh::ui::onClick(at(childOf(panel.get(), kRunning), "Body/Bottom/StartBtn"), [this] { OnCollectExploration(); });
    vh::ui::onClick(at(panel.get(), "ExitBtn"), [this] { OnCloseExplorationPopup(); });
  }
  for (const vh::ObjectRef& popup : explorationBoostWarning) {
    vh::ui::onClick(at(popup.get(), "NoBoost/OkBtn"), [this] { OnCloseBoostWarning(); });
  }
  for (const vh::ObjectRef& popup : RewardPpopup) {
    vh::ui::onClick(at(popup.get(), "bg"), [this] { OnStartCollecRewards(); });
  }
}

// Rebuilds the screens from the save. The weekday comes first because resetPanels asks rareDay()
// whether to show the Rare card, and listening starts last, when the state is in place.
void ExplorationScriptNew::onActivate() {
  dayToday = ExplorationRules::weekdayName(vh::datePartsOf(vh::localNow(clock())).dayOfWeek);
  resetPanels();
  OnActiveScreen = false;
  const std::optional<vh::SaveStore::Kind> kind = save().kindOf("ActiveExploration");
  // A value of the wrong type is logged and left in the save, and the screen stays on the intro as
  // if no mission had been started.
  if (kind && *kind != vh::SaveStore::Kind::String) {
    vh::logLine(std::string(kWho) + ": \"ActiveExploration\" is saved as " +
                std::string(vh::SaveStore::kindName(*kind)) + ", not string; no mission counts as running");
  } else if (kind && !save().getString("ActiveExploration").empty()) {
    stringActiveExploration = save().getString("ActiveExploration");
    if (isMission(stringActiveExploration)) {
      // The running screen must be prepared before catchUp: if the mission ended meanwhile,
      // endMission replaces the "Boost" label with "Collect", and the reverse order would put
      // "Boost" back over it.
      prepareRunningScreen();
      catchUp();
    } else {
      vh::logLine(std::string(kWho) + ": \"ActiveExploration\" names no mission (\"" + stringActiveExploration +
                  "\"); it is left as it is");
    }
  }
  // The boosts left outlive the session. Without a usable saved count, the setting is used and
  // written, so later activations find an int.
  if (save().kindOf("TotalNumberBoost") == vh::SaveStore::Kind::Int) {
    TotalNumberBoost = save().getInt("TotalNumberBoost");
  } else {
    if (save().exists("TotalNumberBoost")) {
      vh::logLine(std::string(kWho) + ": \"TotalNumberBoost\" is not an int; the setting is saved in its place");
    }
    save().setInt("TotalNumberBoost", TotalNumberBoost);
  }
  for (const vh::ObjectRef& b : btnMultiplier) vh::ui::setShown(b, false);
  for (const vh::ObjectRef& p : explorationBoostWarning) vh::ui::setShown(p, false);
  for (const vh::ObjectRef& p : RewardPpopup) vh::ui::setShown(p, false);
  for (const vh::ObjectRef& p : explorationPanel) vh::ui::setShown(p, false);
  listenFor<int>("OnShowExplorationBtn", [this](int) {
    for (const vh::ObjectRef& b : btnMultiplier) vh::ui::setShown(b, true);
    bus().send("ExplorationTutorial", 0);
    // dayToday is set at activation, so this check agrees with what resetPanels showed then.
    if (!rareDay()) {
      for (const vh::ObjectRef& p : explorationPanel) {
        const std::vector<vh::GameObject*> list = cards(p.get());
        if (!list.empty()) vh::ui::setShown(list[0], false);
      }
    }
  });
  listenFor<int>("OnDoneWatchingBoost", [this](int) { onDoneWatchingBoost(); });
}

void ExplorationScriptNew::onDeactivate() {
  stopListening("OnShowExplorationBtn");
  stopListening("OnDoneWatchingBoost");
  saveTimes();
}

// Stores the stamp from which catchUp measures the time away, together with the seconds left at
// that moment. The two belong together, as the seconds are only meaningful relative to their
// stamp.
void ExplorationScriptNew::saveTimes() {
  WorldRules::writeStampKey(save(), clock(), "ExplorationTimeLeftOffline");
  // Without a running mission the saved times are left alone, so the 0 written at a mission's end
  // stays and a later catchUp ends that mission again and finds its kept roll.
  if (!OnStartTime) return;
  save().setFloat("ExplorationSetTime", timeShowup);
  save().setFloat("ExplorationSetTimeBoost", timeBoostTemp);
}

void ExplorationScriptNew::onPause(bool paused) {
  if (paused) saveTimes();
  // On a return from away, catchUp alone decides whether the mission goes on. The flag is dropped
  // first, so the mission stays stopped if no saved time can be read.
  if (pauseMark_.backFromAway(paused, OnStartTime)) {
    OnStartTime = false;
    catchUp();
  }
}

void ExplorationScriptNew::onQuit() { saveTimes(); }

// Puts every layout back to the intro, with the list and the running screen hidden but the cards
// filled in. It touches the display alone; the mission fields and the save are the caller's task.
// prepareRunningScreen later copies the titles written here.
void ExplorationScriptNew::resetPanels() {
  for (const vh::ObjectRef& panel : explorationPanel) {
    vh::GameObject* p = panel.get();
    vh::ui::setShown(childOf(p, kIntro), true);
    vh::ui::setShown(childOf(p, kRunning), false);
    vh::ui::setShown(childOf(p, kList), false);
    const std::vector<vh::GameObject*> list = cards(p);
    for (std::size_t c = 0; c < list.size(); ++c) {
      // Common cards are shown on every day, the Rare card at index 0 on rare days alone.
      vh::ui::setShown(list[c], c != 0 || rareDay());
      vh::ui::setLabelIn(at(list[c], "Body/Bottom/StartBtn"), "Start");
      fillSlots(at(list[c], "Body"));
      vh::ui::setText(at(list[c], "Header/Title"), c == 0 ? "Rare Mission" : "Common Mission");
      vh::ui::setText(at(list[c], "Header/BgTime/Text01"),
                      ExplorationRules::countdownText(missionSeconds(static_cast<int>(c))));
    }
    vh::ui::setText(at(childOf(p, kRunning), "Header/BgTime/Text01"), ExplorationRules::countdownText(timeShowup));
  }
}

// Switches to the running screen and dresses it like the card of the mission.
// stringActiveExploration must be set before the call, since it selects the card.
void ExplorationScriptNew::prepareRunningScreen() {
  const bool rare = stringActiveExploration == "Rare";
  for (const vh::ObjectRef& panel : explorationPanel) {
    vh::GameObject* p = panel.get();
    vh::ui::setShown(childOf(p, kIntro), false);
    vh::ui::setShown(childOf(p, kList), false);
    vh::GameObject* running = childOf(p, kRunning);
    vh::ui::setShown(running, true);
    vh::ui::setLabelIn(at(running, "Body/Bottom/StartBtn"), "Boost");
    const std::vector<vh::GameObject*> list = cards(p);
    // The Rare card's colours for the Rare mission, the first Common card's for any Common one.
    vh::GameObject* card = list.size() > (rare ? 0u : 1u) ? list[rare ? 0 : 1] : nullptr;
    // card is null when the list is too short, for instance with a single card and a Common
    // mission; the header then keeps its colour.
    if (vh::UiImage* from = vh::ui::Target(at(card, "Header")).image()) {
      vh::ui::setColor(at(running, "Header"), from->color);
    }
    vh::ui::setText(at(running, "Header/Title"), vh::ui::textOf(at(card, "Header/Title")));
    fillSlots(at(running, "Body"));
  }
  // onFrame does not count down before this is set, so time starts to run on a prepared screen.
  OnSetupUI = true;
  setBoostLabels("Time to Boost\n" + ExplorationRules::countdownText(timeBoostTemp));
}

void ExplorationScriptNew::setBoostLabels(const std::string& text) {
  for (const vh::ObjectRef& panel : explorationPanel) {
    vh::ui::setText(at(childOf(panel.get(), kRunning), "Body/Bottom/BoostTime"), text);
  }
}

std::string ExplorationScriptNew::availableText() const {
  return "Get your boost and finish faster!!\n You have " + std::to_string(TotalNumberBoost) + " boost available";
}

void ExplorationScriptNew::OnStartRareExploration() { startMission("Rare", RareTimeExplore); }

void ExplorationScriptNew::OnStartCommonExploration(int k) {
  // The index also becomes part of the saved name, so a value outside 0 to 2 would store a mission
  // that isMission rejects at the next activation.
  if (k < 0 || k > 2) {
    vh::logLine(std::string(kWho) + ": there is no Common mission " + std::to_string(k));
    return;
  }
  startMission("Common" + std::to_string(k), entry(CommontimeExplore, static_cast<std::size_t>(k)));
}

void ExplorationScriptNew::startMission(const std::string& name, float seconds) {
  // Refuses while a mission runs or a finished one waits for collection; a new name would
  // otherwise replace the one whose reward is still due.
  if (OnStartTime || OnCompleteExploration) return;
  bus().send("PopButton", 1);
  // The name is set before prepareRunningScreen, which reads it to pick the card.
  stringActiveExploration = name;
  save().setString("ActiveExploration", name);
  timeShowupTemp = timeShowup = seconds;
  prepareRunningScreen();
  // Must be set before saveTimes below, which stores the seconds left only while a mission runs.
  OnStartTime = true;
  OnCanBoostExploration = true;
  // The count carries over from earlier missions; only a cool-down refills it.
  setBoostLabels(availableText());
  // Saved at once, so a session killed before its next pause resumes the mission.
  saveTimes();
  bus().send("OnStartAnimWalk", 0);
  // The order matters: closing step 2 hides every tutorial bubble, so step 3 has to be shown after
  // it.
  bus().send("ExplorationTutorialClose", 2);
  bus().send("ExplorationTutorial", 3);
}

// One popup serves both the cool-down notice and the time-warp result, so title, button and
// message are written anew at each showing.
void ExplorationScriptNew::showBoostWarning(const std::string& message, const std::string& button) {
  for (const vh::ObjectRef& popup : explorationBoostWarning) {
    vh::ui::setText(at(popup.get(), "NoBoost/Title"), kTitle);
    vh::ui::setLabelIn(at(popup.get(), "NoBoost/OkBtn"), button);
    vh::ui::setText(at(popup.get(), "NoBoost/Message"), message);
    vh::ui::setShown(popup, true);
  }
}

void ExplorationScriptNew::OnCollectExploration() {
  if (OnStartTime) {
    bus().send("PopButton", 1);
    // With the window closed, the tap shows the time left of the cool-down instead of asking for
    // an ad.
    if (OnCanBoostExploration) {
      // The ad's reward comes back as "OnDoneWatchingBoost"; nothing changes before.
      std::string error;
      if (!vh::runUiAction(gameObject(), "Managers/AdManager:AdManagerScript.OnWatchAd(BoostExploration)", &error)) {
        vh::logLine(std::string(kWho) + ": no ad can be asked for (" + error + ")");
      }
    } else {
      showBoostWarning("Boost will be available in \n" + ExplorationRules::countdownText(timeBoostTemp), "OKAY");
    }
    return;
  }
  // "Collect" pays only a roll kept after a mission's end.
  const std::optional<ExplorationRules::Roll> kept =
      isMission(stringActiveExploration) && save().kindOf("RewardEploration") == vh::SaveStore::Kind::DoubleArray
          ? ExplorationRules::keptRoll(save().getDoubleArray("RewardEploration"))
          : std::nullopt;
  // The payment relies on the saved roll and not on the reward fields, so a reward can still be
  // collected after a restart. A missing or unusable roll pays nothing.
  if (!kept) {
    vh::logLine(std::string(kWho) + ": \"Collect\" with no ended mission and kept reward; nothing is paid");
    return;
  }
  bus().send("PopButton", 1);
  chipsReward = kept->chips;
  MultiplierReward = kept->multiplier;
  TimeWarpReward = kept->warp;
  TimeMultiplierReward = static_cast<float>(kept->seconds);
  bus().send("OnIncrementGold", chipsReward);
  // Removed right after the chips are sent, so a second tap finds no roll and pays nothing.
  save().remove("RewardEploration");
  OnCompleteExploration = false;
  resetPanels();
  // Emptied rather than removed: onActivate takes an empty name for no mission, while the tutorial
  // goes by the existence of the key.
  save().setString("ActiveExploration", "");
  numReward = 0;
  OnStartCollecRewards();
  // The time warp is paid some taps later, when stringActiveExploration is already empty;
  // timeWarpCash reads this copy to tell days from hours.
  TempRewardMission = stringActiveExploration;
  stringActiveExploration.clear();
}

// Takes one boost off the count and shortens the mission by the cut for its kind. The result is
// held at 0 or above; from 0, the next frame brings the time below zero and ends the mission in
// onFrame.
void ExplorationScriptNew::onDoneWatchingBoost() {
  // As the game has it, the reward does not look whether a mission still runs.
  TotalNumberBoost -= 1;
  timeShowup = static_cast<float>(
      std::max(0.0, timeShowup - ExplorationRules::boostCut(stringActiveExploration == "Rare")));
  // With two boosts, the first ad leaves 1 and the window stays open. The second reaches 0, which
  // closes the window, starts a cool-down of timeBoost seconds (3600 by default) and sets the
  // count to 2 for the next window.
  if (TotalNumberBoost <= 0) {
    OnCanBoostExploration = false;
    TotalNumberBoost = 2;
    timeBoostTemp = timeBoost;
  }
  save().setInt("TotalNumberBoost", TotalNumberBoost);
  setBoostLabels(availableText());
  // Saved at once, so the shortened time and a new cool-down are not lost if the session ends
  // before the next pause.
  saveTimes();
}

// Ends the cool-down and opens a new window of two boosts, in memory and in the save alike. The
// labels are left to the caller.
void ExplorationScriptNew::refillBoosts() {
  timeBoostTemp = 0;
  save().setFloat("ExplorationSetTimeBoost", 0);
  OnCanBoostExploration = true;
  TotalNumberBoost = 2;
  save().setInt("TotalNumberBoost", TotalNumberBoost);
}

// Counts down the mission and, with the boost window closed, the cool-down. The mission comes
// first, so a frame that ends it does no more work on boosts.
void ExplorationScriptNew::onFrame() {
  if (!OnStartTime || !OnSetupUI) return;
  timeShowup -= time().dt();
  // The test is strict: at exactly 0 the mission still runs and ends one frame later. OnStartTime
  // is cleared before endMission, so the end is handled once.
  if (timeShowup < 0) {
    timeShowup = 0;
    OnStartTime = false;
    save().setFloat("ExplorationSetTime", 0);
    OnCompleteExploration = true;
    endMission();
  }
  for (const vh::ObjectRef& panel : explorationPanel) {
    vh::ui::setText(at(childOf(panel.get(), kRunning), "Header/BgTime/Text01"),
                    ExplorationRules::countdownText(timeShowup));
  }
  if (!OnStartTime || OnCanBoostExploration) return;
  timeBoostTemp -= time().dt();
  const std::string notice = "Boost will be available in \n" + ExplorationRules::countdownText(timeBoostTemp);
  std::string label;
  if (timeBoostTemp < 0) {
    refillBoosts();
    label = availableText();
  } else {
    label = "Time to Boost\n" + ExplorationRules::countdownText(timeBoostTemp);
  }
  // The cool-down keeps counting with the panel closed; the boost labels and the notice are
  // refreshed only while it is open.
  if (!OnActiveScreen) return;
  setBoostLabels(label);
  for (const vh::ObjectRef& popup : explorationBoostWarning) {
    vh::ui::setText(at(popup.get(), "NoBoost/Title"), kTitle);
    vh::ui::setLabelIn(at(popup.get(), "NoBoost/OkBtn"), "OKAY");
    vh::ui::setText(at(popup.get(), "NoBoost/Message"), notice);
  }
}

// Turns the running screen into the collecting one and settles the reward, without paying it. Both
// onFrame and catchUp come here, the latter possibly several times for one mission if the reward
// stays uncollected across sessions.
void ExplorationScriptNew::endMission() {
  bus().send("OnStopAnimation", 0);
  timeBoostTemp = 0;
  save().setFloat("ExplorationSetTimeBoost", 0);
  for (const vh::ObjectRef& panel : explorationPanel) {
    vh::GameObject* running = childOf(panel.get(), kRunning);
    vh::ui::setLabelIn(at(running, "Body/Bottom/StartBtn"), "Collect");
    vh::ui::setText(at(running, "Body/Bottom/BoostTime"), "");
    vh::ui::setText(at(running, "Header/BgTime/Text01"), "00:00:00");
  }
  const bool rare = stringActiveExploration == "Rare";
  // For "Rare" the index is -1 and is raised to 0 to stay valid; the Rare branch below does not
  // use it.
  const std::size_t k = static_cast<std::size_t>(std::max(0, commonIndex(stringActiveExploration)));
  ExplorationRules::Roll roll =
      rare ? ExplorationRules::rollRare(random(), {RareChipsReward, RareMultiplierReward, RareTimeWarpReward,
                                                   RareTimeMultiplierReward})
           : ExplorationRules::rollCommon(random(), static_cast<int>(k),
                                          {entry(CommonChipsReward, k), entry(CommonMultiplierReward, k),
                                           entry(CommonTimeWarpReward, k), entry(CommonTimeMultiplierReward, k)});
  // The roll is drawn once: a later end of the same mission finds it kept.
  const std::optional<vh::SaveStore::Kind> kind = save().kindOf("RewardEploration");
  std::optional<ExplorationRules::Roll> kept;
  if (kind == vh::SaveStore::Kind::DoubleArray) kept = ExplorationRules::keptRoll(save().getDoubleArray("RewardEploration"));
  // A kept roll replaces the fresh one, so restarting before collecting cannot change the reward.
  // Otherwise the fresh roll is saved here, where OnCollectExploration looks for it.
  if (kept) {
    roll = *kept;
  } else {
    if (kind) vh::logLine(std::string(kWho) + ": \"RewardEploration\" is not four numbers; the reward is drawn again");
    save().setDoubleArray("RewardEploration", roll.saved());
  }
  chipsReward = roll.chips;
  MultiplierReward = roll.multiplier;
  TimeWarpReward = roll.warp;
  TimeMultiplierReward = static_cast<float>(roll.seconds);
  const std::array<std::string, 3> texts = ExplorationRules::cardTexts(rare, roll);
  // The three texts are indexed by numReward when the cards are shown, one per card.
  RewardString.assign(texts.begin(), texts.end());
}

// Applies the time away to a mission. With 600 seconds saved, 200 seconds away leave 400 and the
// mission goes on, while 700 seconds away end it. Without a saved time nothing is changed.
void ExplorationScriptNew::catchUp() {
  const std::optional<float> saved = ExplorationRules::savedFloat(save(), "ExplorationSetTime", kWho);
  if (!saved) return;
  const double elapsed = ExplorationRules::secondsSinceSavedStamp(save(), clock(), "ExplorationTimeLeftOffline", kWho);
  if (elapsed > *saved) {
    OnStartTime = false;
    timeShowup = timeShowupTemp;
    // With 0 saved, a later activation takes this branch again as soon as some time has passed,
    // and the screen comes back as "Collect".
    save().setFloat("ExplorationSetTime", 0);
    endMission();
  } else {
    OnCompleteExploration = false;
    timeShowup = static_cast<float>(*saved - elapsed);
    OnStartTime = true;
  }
  // The flag holds its setting here, so a set-up re-derives the boost window:
  // a saved cool-down of 0 gives a full window of two boosts.
  if (OnStartTime && !OnCanBoostExploration) {
    const float boost = ExplorationRules::savedFloat(save(), "ExplorationSetTimeBoost", kWho).value_or(0);
    // With 1800 seconds of cool-down saved and 600 away, 1200 remain; once the time away exceeds
    // the saved value, the boosts are refilled.
    if (elapsed > boost) {
      refillBoosts();
      setBoostLabels(availableText());
    } else {
      timeBoostTemp = static_cast<float>(boost - elapsed);
      setBoostLabels("Time to Boost\n" + ExplorationRules::countdownText(timeBoostTemp));
    }
  }
  WorldRules::writeStampKey(save(), clock(), "ExplorationTimeLeftOffline");
}

// Works out the money for n units of time warp: days for the Rare mission, hours for a Common one,
// so n = 2 means 48 hours or 2. TempRewardMission must still hold the mission's name when this is
// called.
double ExplorationScriptNew::timeWarpCash(int n) const {
  std::vector<TimeWarp::ManagedRow> rows;
  for (const vh::Ref<GeneratorScript>& g : generatorsObj) {
    if (!g) continue;
    // Only the unlocked rows that run by themselves count.
    rows.push_back(TimeWarp::ManagedRow{g->hasManagerGen && g->isActiveGen, g->earningsPerCycle, g->tempTime});
  }
  const double hours = TempRewardMission == "Rare" ? n * 24.0 : n;
  const double cash = TimeWarp::cashForHours(rows, hours);
  // Income can grow past what a double holds; an infinite or undefined sum is turned into 0, so it
  // never reaches the wallet.
  if (!std::isfinite(cash)) {
    vh::logLine(std::string(kWho) + ": the time warp comes to no finite amount; it pays nothing");
    return 0;
  }
  return cash;
}

void ExplorationScriptNew::startMultiplier() {
  // The order in the list is the message's contract: the duration in seconds first, then the
  // factor.
  bus().send("OnStartMultiplierExploration", std::vector<double>{TimeMultiplierReward, MultiplierReward});
}

// Shows the next card at each call. OnCollectExploration shows card 0 and leaves numReward at 1;
// two taps show cards 1 and 2, and the tap after that finds 3 and takes the paying branch.
void ExplorationScriptNew::OnStartCollecRewards() {
  vh::AudioSource* sound = gameObject().getComponent<vh::AudioSource>();
  if (sound && sound->isPlaying()) sound->stop();
  if (numReward > 2) {
    numReward = 0;
    for (const vh::ObjectRef& p : RewardPpopup) vh::ui::setShown(p, false);
    // Cuts the warp down to whole units, 2.9 to 2 for example. A value that is not finite counts
    // as 0, since converting it to int would be undefined.
    const int n = static_cast<int>(std::isfinite(TimeWarpReward) ? std::trunc(TimeWarpReward) : 0);
    const double cash = timeWarpCash(n);
    if (cash > 0) bus().send("OnIncrementMoney", cash);
    const MoneyManager* wallet = nullptr;
    if (vh::GameObject* o = find("Managers/MoneyManager")) wallet = o->getComponent<MoneyManager>();
    // Without a wallet to format the amount, the plain whole number is shown.
    const std::string amount = wallet ? wallet->GEtNumberNoDecimal(cash) : ExplorationRules::wholeText(cash);
    showBoostWarning("You Just got (" + amount + ") From " + std::to_string(n) +
                         (TempRewardMission == "Rare" ? " Days Time-Warp" : " Hours Time-Warp"),
                     "GREAT!");
    // Cleared only now, because both the cash and the "Days" or "Hours" wording depend on it.
    TempRewardMission.clear();
    startMultiplier();
    return;
  }
  const std::size_t step = static_cast<std::size_t>(std::max(0, numReward));
  for (const vh::ObjectRef& popup : RewardPpopup) {
    vh::ui::setShown(popup, true);
    vh::ui::setSprite(at(popup.get(), "bg/Icon/Icon"), entry(IconReward, step));
    vh::ui::setText(at(popup.get(), "bg/Icon/Icon/Text"), step == 1 ? "MULTIPLIER" : "");
    vh::ui::setText(at(popup.get(), "bg/Footer/Text"), entry(RewardString, step));
  }
  if (step == 2) {
    const int n = static_cast<int>(std::isfinite(TimeWarpReward) ? std::trunc(TimeWarpReward) : 0);
    // A sum that is not finite also comes back as 0, so the warp card is hidden again in that case
    // too.
    if (timeWarpCash(n) == 0) {
      // No managed business: nothing to warp, the multiplier starts at once.
      for (const vh::ObjectRef& p : RewardPpopup) vh::ui::setShown(p, false);
      numReward = 0;
      TempRewardMission.clear();
      startMultiplier();
    }
  } else if (sound) {
    sound->play();
  }
  numReward += 1;
}

void ExplorationScriptNew::OnShowExplorationPopup() {
  bus().send("PopButton", 1);
  bus().send("ExplorationTutorialClose", 0);
  bus().send("ExplorationTutorial", 1);
  OnActiveScreen = true;
  for (const vh::ObjectRef& p : explorationPanel) vh::ui::setShown(p, true);
  // The walking animation runs only while the panel is open with a mission under way;
  // OnCloseExplorationPopup stops it under the same condition.
  if (OnStartTime) bus().send("OnStartAnimWalk", 0);
}

// Leads from the intro to the mission list and moves the tutorial from step 1 to step 2.
void ExplorationScriptNew::OnSelectExploration() {
  for (const vh::ObjectRef& panel : explorationPanel) {
    vh::ui::setShown(childOf(panel.get(), kIntro), false);
    vh::ui::setShown(childOf(panel.get(), kList), true);
  }
  bus().send("ExplorationTutorialClose", 1);
  bus().send("ExplorationTutorial", 2);
}

void ExplorationScriptNew::OnCloseExplorationPopup() {
  bus().send("PopButton", 1);
  OnActiveScreen = false;
  if (OnStartTime) bus().send("OnStopAnimation", 0);
  for (const vh::ObjectRef& p : explorationPanel) vh::ui::setShown(p, false);
  if (save().kindOf("ExplorationTutorial") == vh::SaveStore::Kind::BoolList) {
    const std::vector<bool> done = save().getBoolList("ExplorationTutorial");
    // The fourth flag says that the last tutorial step is done; the size is checked first because
    // a saved list may be shorter.
    if (done.size() > 3 && done[3]) bus().send("OnStartSpinBtn", 0, 0.5f);
  }
}

void ExplorationScriptNew::OnCloseBoostWarning() {
  bus().send("PopButton", 1);
  for (const vh::ObjectRef& p : explorationBoostWarning) vh::ui::setShown(p, false);
}

namespace {

// The initialiser runs before any component exists, so the action can be found by its name from
// the start. The cast is unchecked: the action must be called on an ExplorationScriptNew. Its
// string argument is ignored.
[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("ExplorationScriptNew.OnShowExplorationPopup", [](vh::Component& c, const std::string&) {
    static_cast<ExplorationScriptNew&>(c).OnShowExplorationPopup();
  });
  return true;
}();

}  // namespace
