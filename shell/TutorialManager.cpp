#include "shell/TutorialManager.h"

#include <cstdlib>
#include <optional>

#include "economy/MoneyManager.h"
#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "platform/wall_clock.h"
#include "worlds/CloudSaveHooks.h"

VH_COMPONENT(TutorialManager);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("TutorialManager.OnCloseTutorialUsingChar", [](vh::Component& c, const std::string& a) {
    static_cast<TutorialManager&>(c).OnCloseTutorialUsingChar(std::atoi(a.c_str()));
  });
  vh::registerUiAction("TutorialManager.OnRestorePopup",
                       [](vh::Component& c, const std::string&) { static_cast<TutorialManager&>(c).OnRestorePopup(); });
  vh::registerUiAction("TutorialManager.OnShowTempRestorePopup", [](vh::Component& c, const std::string&) {
    static_cast<TutorialManager&>(c).OnShowTempRestorePopup();
  });
  vh::registerUiAction("TutorialManager.OnUseLocalData",
                       [](vh::Component& c, const std::string&) { static_cast<TutorialManager&>(c).OnUseLocalData(); });
  vh::registerUiAction("TutorialManager.OnUseCloudData",
                       [](vh::Component& c, const std::string&) { static_cast<TutorialManager&>(c).OnUseCloudData(); });
  return true;
}();

template <class T>
const T* at(const std::vector<T>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
}

vh::ui::Target targetAt(const std::vector<vh::ObjectRef>& list, int i) {
  const vh::ObjectRef* r = at(list, i);
  return r ? vh::ui::Target(*r) : vh::ui::Target();
}

vh::GameObject* childOf(const vh::ObjectRef& o, const char* path) { return o ? o->findChild(path) : nullptr; }

}  // namespace

void TutorialManager::fields(vh::Fields<TutorialManager>& f) {
  f("tutorialObj", &TutorialManager::tutorialObj);
  f("tutorialObjPort", &TutorialManager::tutorialObjPort);
  f("tutorialPanel", &TutorialManager::tutorialPanel);
  f("tutorialPanelPort", &TutorialManager::tutorialPanelPort);
  f("tutorialTextMessage", &TutorialManager::tutorialTextMessage);
  f("textLandScape", &TutorialManager::textLandScape);
  f("textPortrait", &TutorialManager::textPortrait);
  f("tutorialName", &TutorialManager::tutorialName);
  f("forcenotTap", &TutorialManager::forcenotTap);
  f("tutorialStats", &TutorialManager::tutorialStats);
  f("RestorGameSavePop", &TutorialManager::RestorGameSavePop);
  f("tvBtntutorial", &TutorialManager::tvBtntutorial);
  f("tutorialShowing", &TutorialManager::tutorialShowing);
  f("numTutorialShowing", &TutorialManager::numTutorialShowing);
}

bool TutorialManager::inMain() const { return engine().sceneName() == "MainScene"; }

bool TutorialManager::stepKnown(int step) const {
  return step >= 0 && static_cast<std::size_t>(step) < tutorialStats.size();
}

void TutorialManager::hideAllHints() {
  for (std::size_t i = 0; i < std::max(tutorialObj.size(), tutorialObjPort.size()); ++i) {
    const int s = static_cast<int>(i);
    vh::ui::setShown({targetAt(tutorialObj, s), targetAt(tutorialObjPort, s)}, false);
  }
  for (const vh::ObjectRef& blocker : forcenotTap) vh::ui::setShown(blocker, false);
}

void TutorialManager::onActivate() {
  vh::ui::setShown({tutorialPanel, tutorialPanelPort}, false);
  for (std::size_t i = 0; i < tutorialObj.size(); ++i) {
    const std::string* message = at(tutorialTextMessage, static_cast<int>(i));
    if (const auto* land = at(textLandScape, static_cast<int>(i)); land && message) vh::ui::setText(*land, *message);
    if (const auto* port = at(textPortrait, static_cast<int>(i)); port && message) vh::ui::setText(*port, *message);
  }
  hideAllHints();

  // A "TotalTutorial" of another kind is not this game's flags: it counts as
  // absent and is written afresh from the scene's.
  const std::optional<vh::SaveStore::Kind> kind = save().kindOf("TotalTutorial");
  if (kind == vh::SaveStore::Kind::BoolArray) {
    tutorialStats = save().getBoolArray("TotalTutorial", tutorialStats);
  } else {
    if (kind) {
      vh::logLine("TutorialManager: \"TotalTutorial\" is saved as " + std::string(vh::SaveStore::kindName(*kind)) +
                  ", not as the steps' flags; the tutorial starts from the beginning");
    }
    save().setBoolArray("TotalTutorial", tutorialStats);
    bus().send("OnShowTutorial", 0, 1.0f, this);
  }

  listenFor<int>("OnShowTutorial", [this](int s) { show(s); });
  listenFor<int>("OnCloseTutorial", [this](int s) { close(s); });
  listenFor<int>("OnShowRestorDataPopup", [this](int) { askRestore(); });
  listenFor<int>("OnStopTimerTvButton", [this](int) {
    for (const vh::ObjectRef& tv : tvBtntutorial) vh::ui::setShown(tv, false);
  });

  if (inMain()) {
    // Bound once for the component's life: a second activation must not make
    // one tap answer twice.
    if (!answersBound_) {
      answersBound_ = true;
      for (const vh::ObjectRef& copy : RestorGameSavePop) {
        vh::ui::onClick(childOf(copy, "Local/okaybtn"), [this] { OnUseLocalData(); });
        vh::ui::onClick(childOf(copy, "Cloud/okaybtn"), [this] { OnUseCloudData(); });
      }
    }
    for (const vh::ObjectRef& copy : RestorGameSavePop) vh::ui::setShown(copy, false);
  }
  for (const vh::ObjectRef& tv : tvBtntutorial) vh::ui::setShown(tv, false);

  if (inMain()) OnRestorePopup();
}

void TutorialManager::onDeactivate() {
  stopListening("OnShowTutorial");
  stopListening("OnCloseTutorial");
  stopListening("OnShowRestorDataPopup");
  stopListening("OnStopTimerTvButton");
}

void TutorialManager::show(int s) {
  pairFrame_ = UINT64_MAX;
  if (!inMain() || !stepKnown(s) || tutorialShowing || tutorialStats[static_cast<std::size_t>(s)]) return;
  tutorialShowing = true;
  vh::ui::setShown({targetAt(tutorialObj, s), targetAt(tutorialObjPort, s)}, true);
  if (s == 2) vh::ui::setShown(targetAt(forcenotTap, 1), true);
  if (s == 1) vh::ui::setShown(targetAt(forcenotTap, 0), true);
  vh::ui::setShown({tutorialPanel, tutorialPanelPort}, true);
  numTutorialShowing = s;
  // Each copy whose character shows picks its own of the two moves; the draw is
  // a whole number 0 to 4, so "Tutorial01" comes two times in five.
  for (const vh::ui::Target& copy : {targetAt(tutorialObj, s), targetAt(tutorialObjPort, s)}) {
    vh::GameObject* character = copy.object() ? copy.object()->findChild("CHARACTER") : nullptr;
    if (!character || !character->activeInHierarchy()) continue;
    const int r = random().range(0, 5);
    if (vh::AnimationPlayer* anim = character->getComponent<vh::AnimationPlayer>())
      anim->play(r == 0 || r == 3 || r == 5 ? "Tutorial01" : "Tutorial02");
  }
}

void TutorialManager::close(int s) {
  // The pair: 13's completion right after 12's was tested with 12's.
  const bool pairedWithTwelve = s == 13 && pairFrame_ == time().frame;
  pairFrame_ = UINT64_MAX;
  if (!inMain() || !stepKnown(s) || tutorialStats[static_cast<std::size_t>(s)]) return;
  if (!tutorialShowing && !pairedWithTwelve) return;
  hideAllHints();
  tutorialStats[static_cast<std::size_t>(s)] = true;
  save().setBoolArray("TotalTutorial", tutorialStats);
  tutorialShowing = false;
  if (s == 12) pairFrame_ = time().frame;
  const std::string* name = at(tutorialName, s);
  bus().send("OnSendAnalytics_Unity", std::vector<std::string>{"OnDone", name ? *name : std::string()}, 0, this);
  if (s == 2) bus().send("OnTriggerEventIAp", 0, 0, this);
}

void TutorialManager::OnCloseTutorialUsingChar(int num) {
  if (!inMain()) return;
  bus().send("OnCloseTutorial", num, 0, this);
  if (num == 5) bus().send("OnShowTutorial", 6, 0, this);
  if (num == 6) bus().send("OnShowTutorial", 7, 0, this);
}

void TutorialManager::OnRestorePopup() {
  if (!save().exists("OnShowRestorDataPopup")) OnShowTempRestorePopup();
}

void TutorialManager::OnShowTempRestorePopup() { bus().send("OnShowRestorDataPopup", 0, 0.5f, this); }

void TutorialManager::askRestore() {
  if (!engine().find("TimeTracker") || !inMain()) return;
  const std::optional<CloudSaveHooks::CloudView> cloud = CloudSaveHooks::view(engine());
  if (!cloud || !cloud->isConnected || !cloud->firstAnswer) return;
  if (!cloud->hasExistingData) {
    // Nothing in the cloud to take back: settled without asking, and the local
    // progress goes up.
    save().setInt("OnShowRestorDataPopup", 1);
    closeLocally();
    return;
  }
  fillRestorePopup();
  for (const vh::ObjectRef& copy : RestorGameSavePop) vh::ui::setShown(copy, true);
  answered_ = false;
}

void TutorialManager::fillRestorePopup() {
  const std::optional<CloudSaveHooks::CloudView> cloud = CloudSaveHooks::view(engine());
  vh::GameObject* walletObject = find("Managers/MoneyManager");
  const MoneyManager* wallet = walletObject ? walletObject->getComponent<MoneyManager>() : nullptr;
  const auto money = [wallet](double v) { return "$" + (wallet ? wallet->GetStringForValue(v) : std::string()); };
  const double localChips = save().exists("TotalGold") ? save().getDouble("TotalGold", 0) : 0;
  const std::string localDate = culture().defaultDateTimeText(vh::localNow(clock()));
  for (const vh::ObjectRef& copy : RestorGameSavePop) {
    vh::ui::setText(childOf(copy, "Local/Chips"), "= " + culture().toText(localChips));
    vh::ui::setText(childOf(copy, "Local/Cash"), money(wallet ? wallet->totalMoney : 0));
    vh::ui::setText(childOf(copy, "Local/Date"), localDate);
    vh::ui::setText(childOf(copy, "Cloud/Chips"), "= " + culture().toText(cloud ? cloud->chips : 0));
    vh::ui::setText(childOf(copy, "Cloud/Cash"), money(cloud ? cloud->cash : 0));
    vh::ui::setText(childOf(copy, "Cloud/Date"), cloud ? cloud->cloudDateSave : std::string());
  }
}

void TutorialManager::closeLocally() {
  for (const vh::ObjectRef& copy : RestorGameSavePop) vh::ui::setShown(copy, false);
  save().setInt("OnShowRestorDataPopup", 1);
  CloudSaveHooks::OnSaveDataBase(engine());
}

void TutorialManager::OnUseLocalData() {
  if (answered_) return;
  answered_ = true;
  bus().send("OnGA_Report_New", std::vector<std::string>{"RestoreData", "UseLocalData"}, 0, this);
  closeLocally();
}

void TutorialManager::OnUseCloudData() {
  // During a restore the popup is gone but a second tap may already be queued:
  // only the first answer counts.
  if (answered_) return;
  answered_ = true;
  bus().send("OnGA_Report_New", std::vector<std::string>{"RestoreData", "UseCloudData"}, 0, this);
  for (const vh::ObjectRef& copy : RestorGameSavePop) vh::ui::setShown(copy, false);
  bus().send("OnLoadFirebaseDatabase", 0, 0, this);
}
