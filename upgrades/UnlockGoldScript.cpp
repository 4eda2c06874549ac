/*
 * Runs the ladder whose milestones need every business of the world to own a given level. Creation
 * fills the lists, activation subscribes and starts setUp, and setUp loads the saved counters,
 * wires the gallery and starts the poll. The poll sends "OnGoldCheckLevel" when the next milestone
 * is met; OnCheckLevelUnlocked hears it, advances the count and sends the rewards and popups.
 * hasUnlock holds the poll back from that point until "OnDoneAnimationReward" arrives. The saved
 * "GoldUnlock_" count leads: the poll reads it afresh, so a count changed in the save takes effect
 * without a restart.
 */
#include "upgrades/UnlockGoldScript.h"

#include <algorithm>

#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui_actions.h"
#include "platform/ui_button.h"
#include "platform/ui_write.h"
#include "upgrades/MilestoneCircles.h"
#include "upgrades/UnlockManager.h"
#include "upgrades/UnlockMasterScripts.h"

VH_COMPONENT(UnlockGoldScript);

namespace {
// Initialised for its side effect: the action is registered at program start, before a button can
// ask for it by name. The cast relies on the action being bound to an UnlockGoldScript component.
const bool kActions = [] {
  vh::registerUiAction("UnlockGoldScript.CheckGalleryUnlock", [](vh::Component& c, const std::string&) {
    static_cast<UnlockGoldScript&>(c).CheckGalleryUnlock();
  });
  return true;
}();

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

void UnlockGoldScript::fields(vh::Fields<UnlockGoldScript>& f) {
  using U = UnlockGoldScript;
  f("moneymanager", &U::moneymanager)("mainGen", &U::mainGen)("numLevels", &U::numLevels)(
      "numLevelDoubleSpeed", &U::numLevelDoubleSpeed)("LevelProfitMultiplier", &U::LevelProfitMultiplier)(
      "numLevelGoldReward", &U::numLevelGoldReward)("numGoldReward", &U::numGoldReward)(
      "unlockName", &U::unlockName)("unlockMessage", &U::unlockMessage)("nameblocks", &U::nameblocks)(
      "nameblocksPort", &U::nameblocksPort)("iconSprite", &U::iconSprite)("mainUnlockBtn", &U::mainUnlockBtn)(
      "mainUnlockBtn_Port", &U::mainUnlockBtn_Port)("labelMain", &U::labelMain)("labelMainPort", &U::labelMainPort)(
      "textNumMultiplier", &U::textNumMultiplier)("textNumMultiplierPort", &U::textNumMultiplierPort)(
      "IconColor_Active", &U::IconColor_Active)("IconColor_Deactive", &U::IconColor_Deactive)(
      "color_activeCircle", &U::color_activeCircle)("color_activeCircleBoarder", &U::color_activeCircleBoarder)(
      "color_active", &U::color_active)("color_smallCircle", &U::color_smallCircle)(
      "color_smallCircleBoarder", &U::color_smallCircleBoarder)("color_BigCircle", &U::color_BigCircle)(
      "color_BigCircleBoarder", &U::color_BigCircleBoarder)("color_Checked", &U::color_Checked)(
      "masterList", &U::masterList)("circlePrefab", &U::circlePrefab)("circleParent", &U::circleParent)(
      "circleParentPort", &U::circleParentPort);
}

void UnlockGoldScript::onCreate() {
  if (gameObject().parent()) {
    if (auto* m = gameObject().parent()->getComponent<UnlockManager>()) {
      // The parent's colours replace this ladder's own here, before setUp reads them to paint the
      // circles.
      MilestoneCircles::setColors(*this, MilestoneCircles::colorsOf(*m));
    }
  }
  configure();
}

void UnlockGoldScript::configure() {
  if (configured_) return;
  configured_ = true;
  // Levels already set on the component win, and then none of the lists below is taken from the
  // master list. Position 10 is the world-wide table.
  if (numLevels.empty() && masterList) {
    const MilestoneTables::Projection p = masterList->projection(10);
    numLevels = p.numLevels;
    numLevelDoubleSpeed = p.numLevelDoubleSpeed;
    LevelProfitMultiplier = p.LevelProfitMultiplier;
    // The table only marks the levels that pay chips; the amounts come from the ladder's texts
    // below.
    numLevelGoldReward = p.markerLevels;
    const UnlockMasterScripts::LadderTexts texts = masterList->ladderTexts(10);
    unlockName = texts.unlockName;
    unlockMessage = texts.unlockMessage;
    numGoldReward = texts.numGoldReward;
  }
  // Gives each level a title and a message, empty if need be, so an index valid in numLevels is
  // valid in both lists.
  unlockName.resize(numLevels.size());
  unlockMessage.resize(numLevels.size());
  // Circles are made only when none are placed already. They are added in level order, because the
  // gallery and the taps take circle i to stand for numLevels[i].
  if (nameblocks.empty() && !circlePrefab.empty()) {
    if (const vh::GameObject* prefab = engine().prefab(circlePrefab)) {
      for (std::size_t i = 0; i < numLevels.size(); ++i) {
        if (circleParent) nameblocks.push_back({"", engine().instantiate(*prefab, circleParent.get())});
        if (circleParentPort) nameblocksPort.push_back({"", engine().instantiate(*prefab, circleParentPort.get())});
      }
    }
  }
}

std::string UnlockGoldScript::key(const char* prefix) const {
  return prefix + (moneymanager ? moneymanager->worldName : std::string());
}

int UnlockGoldScript::savedCount() const {
  // The cloud restore writes the count of its copy; one past this ladder's end
  // counts as complete and is never read beyond it.
  return std::clamp(save().getInt(key("GoldUnlock_"), 0), 0, static_cast<int>(numLevels.size()));
}

// ---- activation

void UnlockGoldScript::onActivate() {
  listenFor<std::vector<int>>("OnGoldCheckLevel", [this](const std::vector<int>& v) { OnCheckLevelUnlocked(v); });
  listen("OnDoneAnimationReward", [this](const vh::Message&) { OnDoneAnimationReward(); });
  listen("OnResetTotalMoney", [this](const vh::Message&) { OnResetTotalMoney(); });
  listen("OnGoldUnlockReset", [this](const vh::Message&) { OnGoldUnlockReset(); });
  startRoutine(setUp());
}

void UnlockGoldScript::onDeactivate() {
  stopListeningAll();
  // The poll tests this flag at the top of its loop, so clearing it ends the loop.
  OnStartGame = false;
}

vh::Routine UnlockGoldScript::setUp() {
  co_await vh::waitSeconds(0.5f);
  OnStartGame = true;
  // A popup cut short by deactivation never reports back, as the listeners were dropped; without
  // this reset the poll would stay blocked.
  hasUnlock = false;
  nameString.clear();
  if (mainGen) {
    for (std::size_t i = 0; i < mainGen->genNames_Code.size(); ++i) {
      // The codes form both the save records the poll reads and the message names the rewards are
      // sent under.
      nameString.push_back(mainGen->codeOf(static_cast<int>(i)));
    }
  }
  GoldRewardTrigger.assign(numGoldReward.size(), false);
  vh::SaveStore& s = save();
  for (auto [prefix, field] : {std::pair{"GoldUnlock_DoubleSpeed_", &totalUnlocks_doubleSpeed},
                               std::pair{"GoldUnlock_Multiplier_", &totalUnlocks_Multiplier},
                               std::pair{"GoldUnlock_GoldReward_", &totalUnlocks_GoldReward},
                               std::pair{"GoldUnlock_", &totalUnlocks}}) {
    // A missing counter is written as 0, so all four keys exist once set-up has run.
    if (!s.exists(key(prefix))) s.setInt(key(prefix), 0);
    *field = s.getInt(key(prefix), 0);
  }
  // The save keeps only how many chip rewards were paid, so the flags are rebuilt from the front:
  // 2 paid out of 4 gives true, true, false, false.
  for (std::size_t i = 0; i < GoldRewardTrigger.size(); ++i) {
    GoldRewardTrigger[i] = static_cast<int>(i) < totalUnlocks_GoldReward;
  }
  // Replaces the raw value read in the loop above with the clamped one, since the count is used as
  // an index.
  totalUnlocks = savedCount();
  if (complete(totalUnlocks)) showButtons(false);

  // The coachella world paints its circles in its own colours.
  const MilestoneCircles::Colors colors = MilestoneCircles::colorsOf(*this);
  const MilestoneCircles::Colors* recolour = engine().sceneName() == "CoachellaEvent" ? &colors : nullptr;
  const auto tap = [this](int i) { UnlockBtns(i); };
  MilestoneCircles::prepare(nameblocks, wired_, iconSprite, recolour, tap);
  MilestoneCircles::prepare(nameblocksPort, wiredPort_, iconSprite, recolour, tap);
  OnCheckUnlockAll_Reward();
  startRoutine(OnGeneratorLevelChecker());
}

// ---- the poll

vh::Routine UnlockGoldScript::OnGeneratorLevelChecker() {
  while (OnStartGame) {
    co_await vh::waitSeconds(0.5f);
    // Every business must have its record and own the next level; the walk stops
    // at the first that has not.
    bool all = !nameString.empty();
    // If the next milestone is level 25 and the businesses own 30, 25 and 24, the third one stops
    // the walk and nothing is granted.
    for (const std::string& c : nameString) {
      const std::string record = "btnName_" + c;
      // A business whose record lacks its Level tag counts as not meeting the milestone.
      if (!save().exists(record) || !save().exists(record + "?tag=Level")) {
        all = false;
        break;
      }
      const int level = save().getInt(record + "?tag=Level", 0);
      // Read again at each business, and checked for the ladder's end before it is used as an
      // index on the next line.
      totalUnlocks = savedCount();
      if (complete(totalUnlocks) || level < numLevels[static_cast<std::size_t>(totalUnlocks)]) {
        all = false;
        break;
      }
    }
    // `all` stays true only if the walk passed at least one business, which also proves that the
    // count is below the ladder's end, so the index is in range. A world without businesses starts
    // with false and grants nothing.
    if (all && !hasUnlock) {
      const int t = totalUnlocks;
      bus().send("OnGoldCheckLevel", std::vector<int>{numLevels[static_cast<std::size_t>(t)], t}, 0, this);
      vh::logLine("checking");
    }
    co_await vh::nextFrame();
  }
}

// Counts the ladder entries from 0 to t whose level is in the list, which for a listed milestone
// is its place there, starting at 1. With levels 25, 50, 100, 200 and a list of 25 and 100, t = 2
// gives 2.
int UnlockGoldScript::rankAmong(const std::vector<int>& list, int t) const {
  int rank = 0;
  for (int i = 0; i <= t && i < static_cast<int>(numLevels.size()); ++i) {
    rank += contains(list, numLevels[static_cast<std::size_t>(i)]);
  }
  return rank;
}

// ---- the grant

void UnlockGoldScript::OnCheckLevelUnlocked(const std::vector<int>& levelAndIndex) {
  if (levelAndIndex.size() < 2) return;
  const int level = levelAndIndex[0];
  const int t = levelAndIndex[1];
  if (t < 0 || complete(t)) return;
  // Set before the rewards go out, so the poll cannot announce another milestone while their popup
  // is showing.
  hasUnlock = true;
  ++totalUnlocks;
  // A tally of its own beside the ladder's position; OnGoldUnlockReset leaves it alone.
  save().setInt(key("TotalUnlocks_"), save().getInt(key("TotalUnlocks_"), 0) + 1);
  save().setInt(key("GoldUnlock_"), totalUnlocks);
  const std::string title = unlockName[static_cast<std::size_t>(t)];
  const std::string text = unlockMessage[static_cast<std::size_t>(t)];
  bool popup = false;

  // Speed and profit: a milestone applies its reward only when it lies beyond the
  // ones already applied in this run. In a plain run each applies in turn; after a
  // cloud restore has put the count back, the rows keep what they were given, and
  // the milestones they already had are not applied to them a second time.
  if (totalUnlocks_doubleSpeed < static_cast<int>(numLevelDoubleSpeed.size()) &&
      contains(numLevelDoubleSpeed, level)) {
    const int rank = rankAmong(numLevelDoubleSpeed, t);
    // With 3 speed rewards applied, a milestone of rank 2 is passed over and one of rank 4 applies
    // and moves the counter to 4.
    if (rank > totalUnlocks_doubleSpeed) {
      totalUnlocks_doubleSpeed = rank;
      save().setInt(key("GoldUnlock_DoubleSpeed_"), totalUnlocks_doubleSpeed);
      // Heard by every row of the world (GeneratorScript listens to "On_UpdateSpeed" + its code).
      for (const std::string& c : nameString) bus().send("On_UpdateSpeed" + c, 0, 0, this);
      bus().send("OnShowGoldPopupReward", std::vector<std::string>{title, text, "DoubleSpeed"}, 0, this);
      popup = true;
    }
  }
  if (totalUnlocks_Multiplier < static_cast<int>(LevelProfitMultiplier.size()) &&
      contains(LevelProfitMultiplier, level)) {
    const int rank = rankAmong(LevelProfitMultiplier, t);
    if (rank > totalUnlocks_Multiplier) {
      totalUnlocks_Multiplier = rank;
      save().setInt(key("GoldUnlock_Multiplier_"), totalUnlocks_Multiplier);
      // Heard by every row of the world (GeneratorScript listens to "On_UnlockedMultiplier_" + its code).
      for (const std::string& c : nameString) bus().send("On_UnlockedMultiplier_" + c, 2.0, 0, this);
      bus().send("OnShowGoldPopupReward", std::vector<std::string>{title, text, "ProfitDouble"}, 0, this);
      popup = true;
    }
  }
  if (totalUnlocks_GoldReward < static_cast<int>(numLevelGoldReward.size())) {
    const auto it = std::find(numLevelGoldReward.begin(), numLevelGoldReward.end(), level);
    if (it != numLevelGoldReward.end()) {
      const auto i = static_cast<std::size_t>(it - numLevelGoldReward.begin());
      // The flag belongs to the level's place in the list and blocks a second payment for the same
      // level, even after the ladder has been put back to its start.
      if (i < GoldRewardTrigger.size() && !GoldRewardTrigger[i]) {
        GoldRewardTrigger[i] = true;
        const auto paid = static_cast<std::size_t>(totalUnlocks_GoldReward);
        // The amount goes by how many rewards were paid before: after two payments the next is
        // numGoldReward[2], or 0 when the list is shorter.
        const double chips = paid < numGoldReward.size() ? numGoldReward[paid] : 0;
        bus().send("OnIncrementGold", chips, 0, this);
        ++totalUnlocks_GoldReward;
        save().setInt(key("GoldUnlock_GoldReward_"), totalUnlocks_GoldReward);
        bus().send("OnShowGoldPopupReward", std::vector<std::string>{title, text, "Gold"}, 0, this);
        popup = true;
      }
    }
  }
  // Without a popup no "OnDoneAnimationReward" will follow, so the poll has to be released here.
  if (!popup) hasUnlock = false;
  showButtons(!complete(totalUnlocks));
  OnCheckUnlockAll_Reward();
}

void UnlockGoldScript::OnDoneAnimationReward() {
  hasUnlock = false;
  vh::logLine("OnDoneAnimationReward");
}

// ---- labels and gallery

void UnlockGoldScript::OnCheckUnlockAll_Reward() {
  if (complete(totalUnlocks)) return;  // nothing past the last entry
  const auto t = static_cast<std::size_t>(std::max(totalUnlocks, 0));
  const int level = numLevels[t];
  vh::ui::setText({labelMain, labelMainPort}, std::to_string(level));
  std::string reward;
  bool set = false;
  if (contains(numLevelDoubleSpeed, level) || contains(LevelProfitMultiplier, level)) {
    reward = "2x";
    set = true;
  }
  const auto it = std::find(numLevelGoldReward.begin(), numLevelGoldReward.end(), level);
  // Checked last, so chips take the label over: a level that is also a speed or profit milestone
  // shows its chips, not "2x".
  if (it != numLevelGoldReward.end()) {
    const auto i = static_cast<std::size_t>(it - numLevelGoldReward.begin());
    reward = (i < numGoldReward.size() ? std::to_string(numGoldReward[i]) : std::string("0")) + " Golds";
    set = true;
  }
  if (!set) return;
  vh::ui::setText({textNumMultiplier, textNumMultiplierPort}, reward);
}

void UnlockGoldScript::CheckGalleryUnlock() {
  const int c = savedCount();
  numLevelUnlocked = 0;
  // Draws one layout's circles. Both layouts show the same ladder, so only the first call counts
  // the reached ones; otherwise numLevelUnlocked would double.
  auto draw = [&](std::vector<vh::ObjectRef>& circles, bool count) {
    for (std::size_t i = 0; i < circles.size() && i < numLevels.size(); ++i) {
      vh::GameObject* o = circles[i].get();
      if (!o) continue;
      vh::ui::setLabelIn(o, std::to_string(numLevels[i]));
      // Both state children are hidden first and one is shown again below, so a circle that
      // changed state since the last drawing does not show both.
      vh::ui::setShown({vh::ui::childAt(o, 0), vh::ui::childAt(o, 1)}, false);
      // The count is also the index of the first milestone still ahead: with 3 reached, circles 0
      // to 2 are active and circle 3 is not.
      const bool reached = static_cast<int>(i) < c;
      if (reached && count) ++numLevelUnlocked;
      vh::ui::setColor(o->findChild("SmallCircle"), reached ? IconColor_Active : IconColor_Deactive);
      vh::ui::setShown(vh::ui::childAt(o, reached ? 0 : 1), true);
      MilestoneCircles::pointTapAt(*o, o->findChild("Active/BigCircle"));
    }
  };
  draw(nameblocks, true);
  draw(nameblocksPort, false);
  if (!complete(c)) OnCheckUnlockAll_Reward();
}

void UnlockGoldScript::UnlockBtns(int numBtn) {
  // Sent before the range check, so a tap on a circle beyond the ladder's levels still gets this
  // message but no gallery text.
  bus().send("PopButton", 1, 0, this);
  if (numBtn < 0 || numBtn >= static_cast<int>(numLevels.size())) return;
  const auto i = static_cast<std::size_t>(numBtn);
  bus().send("OnUpdateGallerySub", std::to_string(numLevels[i]) + " - " + unlockName[i] + " " + unlockMessage[i], 0,
             this);
}

// ---- prestige

void UnlockGoldScript::OnResetTotalMoney() { showButtons(!complete(savedCount())); }

// Speed and profit counters return to 0, so those milestones apply again on the next climb. The
// chip counter and its flags stay, so chips already paid are not paid again.
void UnlockGoldScript::OnGoldUnlockReset() {
  totalUnlocks_doubleSpeed = 0;
  totalUnlocks_Multiplier = 0;
  save().setInt(key("GoldUnlock_DoubleSpeed_"), 0);
  save().setInt(key("GoldUnlock_Multiplier_"), 0);
  totalUnlocks = 0;
  showButtons(true);
  OnCheckUnlockAll_Reward();
}

void UnlockGoldScript::showButtons(bool shown) {
  vh::ui::setShown({mainUnlockBtn, mainUnlockBtn_Port}, shown);
}
