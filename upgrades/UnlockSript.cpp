/*
 * Turns a saved business level into one-time milestone rewards and draws the same ladder in the
 * gallery. Creation fills the lists and makes the circles; activation subscribes to the level
 * check and starts a delayed set-up that finds the labels and binds the taps. A check compares the
 * saved "Level" with the milestone at the saved "Unlocked" index, sends the rewards over the bus
 * and moves the index on, which keeps a milestone from being paid twice. The gallery works from
 * the saved level instead of the index.
 */
#include "upgrades/UnlockSript.h"

#include <algorithm>

#include "economy/GeneratorScript.h"
#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "platform/engine.h"
#include "platform/ui_actions.h"
#include "platform/ui_button.h"
#include "platform/ui_write.h"
#include "upgrades/MilestoneCircles.h"
#include "upgrades/UnlockManager.h"
#include "upgrades/UnlockMasterScripts.h"

VH_COMPONENT(UnlockSript);

namespace {
const bool kActions = [] {
  // The initialiser of kActions does the registering, so no other code has to call it. The cast is
  // unchecked: the action may be bound only to a UnlockSript component.
  vh::registerUiAction("UnlockSript.CheckGalleryUnlock",
                       [](vh::Component& c, const std::string&) { static_cast<UnlockSript&>(c).CheckGalleryUnlock(); });
  return true;
}();

std::string decimal(int v) { return std::to_string(v); }

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

void UnlockSript::fields(vh::Fields<UnlockSript>& f) {
  using U = UnlockSript;
  // Each string is the outside name of a member, so changing one breaks the data that still uses
  // the old name.
  f("moneymanager", &U::moneymanager)("mainGen", &U::mainGen)("num_generator", &U::num_generator)(
      "numLevels", &U::numLevels)("numLevelDoubleSpeed", &U::numLevelDoubleSpeed)(
      "LevelProfitMultiplier", &U::LevelProfitMultiplier)("numProfitMultiplierAdd", &U::numProfitMultiplierAdd)(
      "nameProfitToGive", &U::nameProfitToGive)("unlockName", &U::unlockName)("unlockMessage", &U::unlockMessage)(
      "nameblocks", &U::nameblocks)("nameblocksPorts", &U::nameblocksPorts)("mainUnlockBtn", &U::mainUnlockBtn)(
      "mainUnlockBtn_Port", &U::mainUnlockBtn_Port)("IconColor_Active", &U::IconColor_Active)(
      "IconColor_Deactive", &U::IconColor_Deactive)("color_activeCircle", &U::color_activeCircle)(
      "color_activeCircleBoarder", &U::color_activeCircleBoarder)("color_active", &U::color_active)(
      "color_smallCircle", &U::color_smallCircle)("color_smallCircleBoarder", &U::color_smallCircleBoarder)(
      "color_BigCircle", &U::color_BigCircle)("color_BigCircleBoarder", &U::color_BigCircleBoarder)(
      "color_Checked", &U::color_Checked)("masterList", &U::masterList)("circlePrefab", &U::circlePrefab)(
      "circleParent", &U::circleParent)("circleParentPort", &U::circleParentPort);
}

// ---- creation

void UnlockSript::onCreate() {
  // A ladder under an UnlockManager takes over that parent's colours; one without it keeps the
  // colours it was given itself.
  if (gameObject().parent()) {
    if (auto* m = gameObject().parent()->getComponent<UnlockManager>()) {
      MilestoneCircles::setColors(*this, MilestoneCircles::colorsOf(*m));
    }
  }
  configure();
}

void UnlockSript::configure() {
  // The flag is set before the work, so a later call from either caller leaves the filled lists
  // and the appended chips as they stand.
  if (configured_) return;
  configured_ = true;
  // A scene that gives numLevels keeps all its own lists: the catalogue is then not asked for the
  // others either, even if they are empty.
  if (numLevels.empty() && masterList) {
    const MilestoneTables::Projection p = masterList->projection(num_generator);
    numLevels = p.numLevels;
    numLevelDoubleSpeed = p.numLevelDoubleSpeed;
    LevelProfitMultiplier = p.LevelProfitMultiplier;
    numProfitMultiplierAdd = p.numProfitMultiplierAdd;
    nameProfitToGive = p.nameProfitToGive;
    const UnlockMasterScripts::LadderTexts texts = masterList->ladderTexts(num_generator);
    unlockName = texts.unlockName;
    unlockMessage = texts.unlockMessage;
    // The ladder's own chips, at the marker rows of its table.
    for (const auto& [level, chips] : texts.gold) {
      // The three lists are parallel, so a chip entry must be pushed to each of them. The name
      // "Gold" is what OnCheckLevelDoubleSpeed tests to send chips instead of a multiplier. Coming
      // last, chip entries are found after the table's own entries of the same level.
      LevelProfitMultiplier.push_back(level);
      numProfitMultiplierAdd.push_back(chips);
      nameProfitToGive.push_back("Gold");
    }
  }
  // Grants and taps read both texts by milestone index without a check of their own, so the lists
  // must be as long as numLevels. Missing texts become empty strings and surplus ones are cut.
  unlockName.resize(numLevels.size());
  unlockMessage.resize(numLevels.size());
  // Circle i stands for milestone i in both lists. With an unknown prefab or no parent there are
  // no circles, but the ladder still grants its milestones.
  if (nameblocks.empty() && !circlePrefab.empty()) {
    if (const vh::GameObject* prefab = engine().prefab(circlePrefab)) {
      for (std::size_t i = 0; i < numLevels.size(); ++i) {
        if (circleParent) nameblocks.push_back({"", engine().instantiate(*prefab, circleParent.get())});
        if (circleParentPort) nameblocksPorts.push_back({"", engine().instantiate(*prefab, circleParentPort.get())});
      }
    }
  }
}

std::string UnlockSript::code() const {
  if (mainGen) return mainGen->codeOf(num_generator);
  return nameString;
}

// With nameString "abc" and the tag "Level" the key is "btnName_abc?tag=Level". nameString must
// therefore be set before the record is read or written, which onActivate sees to.
std::string UnlockSript::recordKey(const char* tag) const { return "btnName_" + nameString + "?tag=" + tag; }

std::string UnlockSript::worldName() const { return moneymanager ? moneymanager->worldName : ""; }

int UnlockSript::savedIndex() const {
  // A count from an older ladder or a restored copy may lie past the end: it
  // counts as every milestone granted, and nothing is read beyond the ladder.
  const int n = static_cast<int>(numLevels.size());
  return std::clamp(save().getInt(recordKey("Unlocked"), 0), 0, n);
}

// ---- activation

void UnlockSript::onActivate() {
  // The name of the level-check message is built from nameString, so the code has to be known
  // before listen is called.
  nameString = code();
  // "On" + code + "CheckLevel": sent by the business row (GeneratorScript) at its set-up and after each level change.
  listen("On" + nameString + "CheckLevel", [this](const vh::Message&) { OnCheckLevelUnlocked(); });
  listen("OnResetTotalMoney", [this](const vh::Message&) { OnResetTotalMoney(); });
  startRoutine(setUp());
}

// Dropping the subscriptions here lets the next activation subscribe again without handling one
// message twice.
void UnlockSript::onDeactivate() { stopListeningAll(); }

vh::Routine UnlockSript::setUp() {
  // The subscriptions are already live during this wait, so a level check can arrive before the
  // labels, the icon and the saved counts have been taken up.
  co_await vh::waitSeconds(0.5f);
  nameString = code();
  if (mainGen && num_generator >= 0 && static_cast<std::size_t>(num_generator) < mainGen->genIcons.size()) {
    iconSprite = mainGen->genIcons[static_cast<std::size_t>(num_generator)];
  }
  using vh::ui::childAt;
  // The lookups go by child order: the level label is child 1 of the button's child 0, the reward
  // label child 1 of its child 2. Both orientations need this layout, and reordering the children
  // moves the texts elsewhere.
  labelMain = childAt(childAt(mainUnlockBtn, 0), 1);
  textNumMultiplier = childAt(childAt(mainUnlockBtn, 2), 1);
  labelMainPort = childAt(childAt(mainUnlockBtn_Port, 0), 1);
  textNumMultiplierPort = childAt(childAt(mainUnlockBtn_Port, 2), 1);

  const std::string counter = "TotalUnlocks_" + worldName();
  // Ladders with the same world name share this counter. The first one to get here creates it at 0
  // and the others read what has been counted so far.
  if (save().exists(counter)) {
    totalUnlocks = save().getInt(counter, 0);
  } else {
    totalUnlocks = 0;
    save().setInt(counter, 0);
  }
  const int k = savedIndex();
  TotalUnlockInGenerator = k;
  // An empty ladder also ends here, since 0 equals its size, and shows no next-milestone button.
  if (k == static_cast<int>(numLevels.size())) {
    showButtons(false);
    OnDoneUnlock = true;
  }

  // The coachella world paints its circles in its own colours.
  const MilestoneCircles::Colors colors = MilestoneCircles::colorsOf(*this);
  const MilestoneCircles::Colors* recolour = engine().sceneName() == "CoachellaEvent" ? &colors : nullptr;
  const auto tap = [this](int i) { UnlockBtns(i); };
  MilestoneCircles::prepare(nameblocks, wired_, iconSprite, recolour, tap);
  MilestoneCircles::prepare(nameblocksPorts, wiredPort_, iconSprite, recolour, tap);
}

// ---- the level check

void UnlockSript::OnCheckLevelUnlocked() {
  // Until the row has both records there is nothing to compare, and the buttons stay as they are.
  if (!save().exists(recordKey("Level")) || !save().exists(recordKey("Unlocked"))) return;
  const int n = static_cast<int>(numLevels.size());
  const int k = savedIndex();
  // With the ladder complete, numLevels[k] would lie past the end, so this return must come before
  // the lookup.
  if (k >= n) return;
  const int L = save().getInt(recordKey("Level"), 0);
  const int m = numLevels[static_cast<std::size_t>(k)];
  const std::string counter = "TotalUnlocks_" + worldName();
  int next = k;
  if (L == m) {
    // Every milestone at this level is reached at once (the main table holds two
    // at 7000), each granted with its own reward.
    int j = k + 1;
    while (j < n && numLevels[static_cast<std::size_t>(j)] == m) ++j;
    for (int i = k; i < j; ++i) OnCheckLevelDoubleSpeed(i);
    save().setInt(recordKey("Unlocked"), j);
    // The counter is read again from the save because other ladders of the world may have raised
    // it since this one last looked.
    totalUnlocks = save().getInt(counter, 0) + (j - k);
    save().setInt(counter, totalUnlocks);
    next = j;
  } else if (L > m) {
    // Several milestones can be passed in one purchase. With levels 25, 50, 100, k = 0 and L = 60,
    // j stops at 2 because 60 is below 100: milestones 0 and 1 are granted, "Unlocked" becomes 2
    // and the counter rises by 2.
    int j = k + 1;
    while (j < n && !(L < numLevels[static_cast<std::size_t>(j)])) ++j;
    totalUnlocks = save().getInt(counter, 0) + (j - k);
    save().setInt(counter, totalUnlocks);
    save().setInt(recordKey("Unlocked"), j);
    for (int i = k; i < j; ++i) OnCheckLevelDoubleSpeed(i);
    next = j;
  }
  // When the level is still below the next milestone, next equals k, and only the buttons and the
  // run-time fields are refreshed.
  TotalUnlockInGenerator = next;
  const bool done = next == n;
  showButtons(!done);
  OnDoneUnlock = done;
}

void UnlockSript::OnCheckLevelDoubleSpeed(int numLevelGen) {
  if (numLevelGen < 0 || numLevelGen >= static_cast<int>(numLevels.size())) return;
  const auto k = static_cast<std::size_t>(numLevelGen);
  const int level = numLevels[k];
  // "On_UpdateSpeed" + code and "On_UnlockedMultiplier_" + code: heard by the row of that code (GeneratorScript).
  if (contains(numLevelDoubleSpeed, level)) bus().send("On_UpdateSpeed" + nameString, 0, 0, this);

  // Rewards are found by level. Where two milestones share a level, the second
  // takes the second profit entry of that level, so each keeps its own reward
  // (with fewer entries than milestones, the first entry serves).
  int occurrence = 0;
  // Say milestones 30 and 31 both sit at 7000. For k = 31 the occurrence is 1, so the search
  // passes the first entry for 7000 and takes the second; if there is just one, chosen stays -1
  // and falls back to first.
  for (std::size_t i = 0; i < k; ++i) occurrence += numLevels[i] == level;
  int first = -1, chosen = -1, seen = 0;
  for (std::size_t i = 0; i < LevelProfitMultiplier.size(); ++i) {
    if (LevelProfitMultiplier[i] != level) continue;
    if (first < 0) first = static_cast<int>(i);
    if (seen++ == occurrence) {
      chosen = static_cast<int>(i);
      break;
    }
  }
  if (chosen < 0) chosen = first;
  // A level without an entry, or an entry the parallel lists do not cover, sends no reward, yet
  // the effect and the popup still follow.
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < numProfitMultiplierAdd.size() &&
      static_cast<std::size_t>(chosen) < nameProfitToGive.size()) {
    const auto i = static_cast<std::size_t>(chosen);
    if (nameProfitToGive[i] == "Gold") {
      bus().send("OnIncrementGold", numProfitMultiplierAdd[i], 0, this);
    } else {
      bus().send("On_UnlockedMultiplier_" + nameProfitToGive[i], numProfitMultiplierAdd[i], 0, this);
    }
  }

  // The effect at whichever production button of the row is showing.
  if (vh::GameObject* rows = engine().find("Generators/LandScape")) {
    // The row is found by its place under the landscape parent, so the order of the rows there
    // must match num_generator. A negative position is treated as 0.
    if (vh::GameObject* rowObject = vh::ui::childAt(rows, static_cast<std::size_t>(std::max(num_generator, 0)))) {
      if (auto* row = rowObject->getComponent<GeneratorScript>()) {
        if (row->buyBtn && row->buyBtn->gameObject().activeInHierarchy()) {
          bus().send("OnParticle", row->buyBtn->gameObject().worldPosition(), 0, this);
        } else if (row->buyBtnPort && row->buyBtnPort->gameObject().activeInHierarchy()) {
          bus().send("OnParticle", row->buyBtnPort->gameObject().worldPosition(), 0, this);
        }
      }
    }
  }
  bus().send("OnShowPopupSetIcon", iconSprite, 0, this);
  bus().send("OnShowPopupUnlocked", std::vector<std::string>{unlockName[k], unlockMessage[k]}, 0, this);
}

// ---- gallery

void UnlockSript::CheckGalleryUnlock() {
  const int L = save().getInt(recordKey("Level"), 0);
  numLevelUnlocked = 0;
  const std::size_t n = numLevels.size();
  // Both orientations show the same milestones, so only the landscape pass counts; counting both
  // would double numLevelUnlocked.
  auto draw = [&](std::vector<vh::ObjectRef>& circles, bool count) {
    for (std::size_t i = 0; i < circles.size() && i < n; ++i) {
      vh::GameObject* c = circles[i].get();
      if (!c) continue;
      vh::ui::setLabelIn(c, decimal(numLevels[i]));
      // Both faces are hidden first and one is shown again below, so a circle whose milestone was
      // reached since the last drawing does not show two.
      vh::ui::setShown({vh::ui::childAt(c, 0), vh::ui::childAt(c, 1)}, false);
      const bool ahead = L < numLevels[i];
      MilestoneCircles::pointTapAt(*c, c->findChild(ahead ? "Deactivate/BigCircle" : "Active/BigCircle"));
      vh::ui::setColor(c->findChild("SmallCircle"), ahead ? IconColor_Deactive : IconColor_Active);
      vh::ui::setShown(vh::ui::childAt(c, ahead ? 1 : 0), true);
      if (!ahead && count) ++numLevelUnlocked;
    }
  };
  draw(nameblocks, true);
  draw(nameblocksPorts, false);
  if (OnDoneUnlock) return;
  // Levels rise along the ladder, so the number of reached milestones is also the index of the
  // next one: with 25, 50, 100 and L = 60 the count is 2 and the button shows 100.
  const auto t = static_cast<std::size_t>(numLevelUnlocked);
  if (t >= n) return;
  const int level = numLevels[t];
  // A profit entry found below overwrites this "x2", so a level that has both rewards shows the
  // profit figure.
  if (contains(numLevelDoubleSpeed, level)) setRewardLabels("x2");
  for (std::size_t i = 0; i < LevelProfitMultiplier.size() && i < numProfitMultiplierAdd.size(); ++i) {
    if (LevelProfitMultiplier[i] == level) {
      setRewardLabels("x" + vh::shortestText(numProfitMultiplierAdd[i]));
      break;
    }
  }
  setLevelLabels(decimal(level));
}

void UnlockSript::UnlockBtns(int numBtn) {
  bus().send("PopButton", 1, 0, this);
  // The tap sound is sent even for an index outside the ladder; only the gallery text needs a
  // valid one.
  if (numBtn < 0 || numBtn >= static_cast<int>(numLevels.size())) return;
  const auto i = static_cast<std::size_t>(numBtn);
  bus().send("OnUpdateGallerySub", decimal(numLevels[i]) + " - " + unlockName[i] + " " + unlockMessage[i], 0, this);
}

// Only the button and the done flag change here; the saved level and index are left alone.
void UnlockSript::OnResetTotalMoney() {
  showButtons(true);
  OnDoneUnlock = false;
}

void UnlockSript::showButtons(bool shown) {
  vh::ui::setShown({mainUnlockBtn, mainUnlockBtn_Port}, shown);
}

void UnlockSript::setRewardLabels(const std::string& text) {
  vh::ui::setText({textNumMultiplier, textNumMultiplierPort}, text);
}

void UnlockSript::setLevelLabels(const std::string& text) {
  vh::ui::setText({labelMain, labelMainPort}, text);
}
