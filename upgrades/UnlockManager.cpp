/*
 * Turns bus messages into the unlock toast, the reward popup and the gallery texts, and redraws
 * the saved milestone count every frame. Activation adds up the ladders' circles before the first
 * draw and then subscribes the handlers; deactivation drops them. A toast goes through three
 * stages: showToast starts the slide, the end of the slide starts holdToast, and that sets
 * startFade for onFrame to finish. The reward popup closes by button or by timer, and both ways
 * end in closeReward. Toast and popup share audioFlag, so while one has it set, the other opens
 * without sending PopButton.
 */
#include "upgrades/UnlockManager.h"

#include <cstdlib>

#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "upgrades/UnlockGoldScript.h"
#include "upgrades/UnlockSript.h"

VH_COMPONENT(UnlockManager);

namespace {
// The initialiser runs for its side effect, putting the actions into the registry by name at
// program start. Each cast relies on the action being called on an UnlockManager component.
const bool kActions = [] {
  vh::registerUiAction("UnlockManager.OnCloseGoldRewardScreen", [](vh::Component& c, const std::string&) {
    static_cast<UnlockManager&>(c).OnCloseGoldRewardScreen();
  });
  vh::registerUiAction("UnlockManager.OnOpenGallery",
                       [](vh::Component& c, const std::string&) { static_cast<UnlockManager&>(c).OnOpenGallery(); });
  vh::registerUiAction("UnlockManager.OnCloseGallery",
                       [](vh::Component& c, const std::string&) { static_cast<UnlockManager&>(c).OnCloseGallery(); });
  vh::registerUiAction("UnlockManager.OnOpenGalleryPage", [](vh::Component& c, const std::string& arg) {
    // The page number arrives as text; atoi turns text that is no number into 0, which opens the
    // first page.
    static_cast<UnlockManager&>(c).OnOpenGalleryPage(std::atoi(arg.c_str()));
  });
  return true;
}();
}  // namespace

void UnlockManager::fields(vh::Fields<UnlockManager>& f) {
  using U = UnlockManager;
  f("mainGen", &U::mainGen)("moneymanager", &U::moneymanager)("allUnlock", &U::allUnlock)(
      "goldunlock", &U::goldunlock)("textTotalUnlocked", &U::textTotalUnlocked)(
      "textTotalUnlockedPort", &U::textTotalUnlockedPort)("textTotalUnlockedGallery", &U::textTotalUnlockedGallery)(
      "textTotalUnlockedGalleryPort", &U::textTotalUnlockedGalleryPort)("textGallerySub", &U::textGallerySub)(
      "textGallerySubPort", &U::textGallerySubPort)("mainbtnIcon", &U::mainbtnIcon)("mainbtnName", &U::mainbtnName)(
      "mainbtnIcon_Portrait", &U::mainbtnIcon_Portrait)("mainbtnName_Portrait", &U::mainbtnName_Portrait)(
      "objPopup", &U::objPopup)("objPopupPort", &U::objPopupPort)("refLandBot", &U::refLandBot)(
      "refPortBot", &U::refPortBot)("refLand", &U::refLand)("refPort", &U::refPort)("objGoldPopup", &U::objGoldPopup)(
      "objGoldPopupPort", &U::objGoldPopupPort)("color_activeCircle", &U::color_activeCircle)(
      "color_activeCircleBoarder", &U::color_activeCircleBoarder)("color_active", &U::color_active)(
      "color_smallCircle", &U::color_smallCircle)("color_smallCircleBoarder", &U::color_smallCircleBoarder)(
      "color_BigCircle", &U::color_BigCircle)("color_BigCircleBoarder", &U::color_BigCircleBoarder)(
      "color_Checked", &U::color_Checked)("gallery", &U::gallery)("galleryPages", &U::galleryPages)(
      "galleryPagesPort", &U::galleryPagesPort);
}

void UnlockManager::onActivate() {
  OnStartGame = true;
  audioFlag = false;
  if (mainGen) {
    // The landscape icon list sets the length of the loop; the other lists are matched to it by
    // index and may be shorter. A business without an icon or name gets an empty one, which
    // overwrites what the scene had there.
    for (std::size_t i = 0; i < mainbtnIcon.size(); ++i) {
      const vh::SpriteRef icon = i < mainGen->genIcons.size() ? mainGen->genIcons[i] : vh::SpriteRef{};
      const std::string name = i < mainGen->genNamesString.size() ? mainGen->genNamesString[i] : "";
      vh::ui::setSprite(mainbtnIcon[i], icon);
      if (i < mainbtnIcon_Portrait.size()) vh::ui::setSprite(mainbtnIcon_Portrait[i], icon);
      if (i < mainbtnName.size()) vh::ui::setText(mainbtnName[i], name);
      if (i < mainbtnName_Portrait.size()) vh::ui::setText(mainbtnName_Portrait[i], name);
    }
  }
  // Every circle of every ladder; the ladders are children and not yet created
  // when this runs, so they are asked to take their lists first.
  numAllUnlocks = 0;
  for (auto& ladder : allUnlock) {
    if (!ladder) continue;
    ladder->configure();
    numAllUnlocks += static_cast<int>(ladder->nameblocks.size());
  }
  // One layout's circles are counted; adding nameblocksPort as well would count the world-wide
  // milestones twice.
  if (goldunlock) {
    goldunlock->configure();
    numAllUnlocks += static_cast<int>(goldunlock->nameblocks.size());
  }
  vh::ui::setShown({objPopup, objPopupPort, objGoldPopup, objGoldPopupPort}, false);
  startFade = false;
  drawCounter();
  setSubtitle("Unlock these achievements for bonuses & surprises!");
  vh::ui::setText(textGallerySubPort, "Unlock these achievements for bonuses & surprises!");
  listenFor<std::vector<std::string>>("OnShowPopupUnlocked",
                                      [this](const std::vector<std::string>& v) { showToast(v); });
  listenFor<vh::SpriteRef>("OnShowPopupSetIcon", [this](const vh::SpriteRef& s) { setToastIcon(s); });
  listenFor<std::vector<std::string>>("OnShowGoldPopupReward",
                                      [this](const std::vector<std::string>& v) { showReward(v); });
  // Landscape puts "Level " in front and portrait shows the bare value: "25" becomes "Level 25" in
  // one and "25" in the other.
  listenFor<std::string>("OnUpdateGallerySub", [this](const std::string& s) {
    vh::ui::setText(textGallerySub, "Level " + s);
    vh::ui::setText(textGallerySubPort, s);
  });
  // Both the field and the saved value are zeroed. drawCounter reloads the field from the save
  // each frame, so clearing the field alone would be undone at the next draw.
  listen("OnResetTotalMoney", [this](const vh::Message&) {
    totalUnlocks = 0;
    save().setInt("TotalUnlocks_" + (moneymanager ? moneymanager->worldName : std::string()), 0);
  });
}

// Clearing OnStartGame makes onFrame return at once. The listeners must go too, since onActivate
// subscribes them anew and old ones would handle each message a second time.
void UnlockManager::onDeactivate() {
  OnStartGame = false;
  stopListeningAll();
}

void UnlockManager::setSubtitle(const std::string& s) { vh::ui::setText(textGallerySub, s); }

// ---- the counter, every frame

void UnlockManager::drawCounter() {
  const std::string key = "TotalUnlocks_" + (moneymanager ? moneymanager->worldName : std::string());
  std::string text;
  // The world's name is part of the key, so each world keeps its own count. With 3 saved and 120
  // circles the text is "3/120"; before anything is saved it is "0/120".
  if (save().exists(key)) {
    totalUnlocks = save().getInt(key, 0);
    text = std::to_string(totalUnlocks) + "/" + std::to_string(numAllUnlocks);
  } else {
    text = "0/" + std::to_string(numAllUnlocks);
  }
  vh::ui::setText({textTotalUnlocked, textTotalUnlockedPort}, text);
  // The gallery repeats what the main label holds after the write, and takes the computed text
  // when that label is not set.
  const std::string shown = textTotalUnlocked ? vh::ui::textOf(textTotalUnlocked) : text;
  vh::ui::setText({textTotalUnlockedGallery, textTotalUnlockedGalleryPort}, shown);
}

void UnlockManager::onFrame() {
  if (!OnStartGame) return;
  drawCounter();
  if (!startFade) return;
  // Opaque to clear over two seconds, then two more seconds unseen.
  timeFade += time().dt() * 0.5f;
  // timeFade grows by 0.5 a second: one second into the fade it is 0.5 and so is alpha, at 1 the
  // toast is clear, and past 2 the lines below put it away.
  if (timeFade <= 2) {
    const float alpha = 1 - std::min(timeFade, 1.0f);
    vh::ui::setAlpha({objPopup, objPopupPort}, alpha);
    return;
  }
  startFade = false;
  // Released only here at the end of a toast, so toasts that follow one another before this point
  // send a single PopButton between them.
  audioFlag = false;
  vh::ui::setAlpha({objPopup, objPopupPort}, 1);
  vh::ui::setShown({objPopup, objPopupPort}, false);
  timeFade = 0;
}

// ---- the toast

void UnlockManager::showToast(const std::vector<std::string>& titleAndText) {
  const std::string title = titleAndText.size() > 0 ? titleAndText[0] : "";
  const std::string text = titleAndText.size() > 1 ? titleAndText[1] : "";
  // Ends a fade in progress; otherwise onFrame would go on dimming the new toast and then hide it.
  startFade = false;
  timeFade = 0;
  for (const vh::ObjectRef* o : {&objPopup, &objPopupPort}) {
    vh::GameObject* toast = o->get();
    if (!toast) continue;
    vh::ui::setShown(toast, true);
    vh::ui::setText(toast->findChild("Title"), title);
    vh::ui::setText(toast->findChild("Text"), text);
    vh::ui::setAlpha(toast, 1);
  }
  // A toast still sliding or holding starts over.
  for (auto& s : slides_) s.kill();
  slides_.clear();
  // A hold left over from the previous toast would set startFade too early and cut this one short.
  if (hold_) stopRoutine(hold_);
  hold_ = 0;
  vh::Tweens& tweens = vh::UiSystem::of(engine()).tweens();
  bool first = true;
  for (auto [toastRef, bottom, rest] : {std::tuple{&objPopup, &refLandBot, &refLand},
                                        std::tuple{&objPopupPort, &refPortBot, &refPort}}) {
    vh::GameObject* toast = toastRef->get();
    if (!toast || !bottom->get() || !rest->get()) continue;
    toast->setWorldPosition(bottom->get()->worldPosition());
    vh::TweenHandle h = tweens.moveWorld(*toast, rest->get()->worldPosition(), 0.5f);
    // Both layouts slide for the same half second, so one completion callback is enough. With one
    // on each slide two holds would start, and hold_ would remember just the later one.
    if (first) {
      // When the slide ends the hold begins.
      h.onComplete([this] { hold_ = startRoutine(holdToast()); });
      first = false;
    }
    slides_.push_back(h);
  }
  if (first) hold_ = startRoutine(holdToast());  // nothing to slide: hold at once
  if (!audioFlag) {
    audioFlag = true;
    bus().send("PopButton", 3, 0, this);
  }
}

// With the half-second slide before it and the two-second fade after it, an undisturbed toast is
// out of sight about 3.5 seconds after its message.
vh::Routine UnlockManager::holdToast() {
  co_await vh::waitSeconds(1.0f);
  startFade = true;
}

void UnlockManager::setToastIcon(const vh::SpriteRef& sprite) {
  for (const vh::ObjectRef* o : {&objPopup, &objPopupPort}) {
    if (o->get()) vh::ui::setSprite(o->get()->findChild("CircleIcon/Icon"), sprite);
  }
}

// ---- the reward popup

void UnlockManager::showReward(const std::vector<std::string>& titleTextKind) {
  const std::string title = titleTextKind.size() > 0 ? titleTextKind[0] : "";
  const std::string text = titleTextKind.size() > 1 ? titleTextKind[1] : "";
  const std::string kind = titleTextKind.size() > 2 ? titleTextKind[2] : "";
  if (!audioFlag) {
    audioFlag = true;
    bus().send("PopButton", 4, 0, this);
  }
  for (const vh::ObjectRef* o : {&objGoldPopup, &objGoldPopupPort}) {
    vh::GameObject* popup = o->get();
    if (!popup) continue;
    using vh::ui::childAt;
    vh::ui::setShown(popup, true);
    vh::GameObject* bg = popup->findChild("CongratsBigBg");
    // Child 1 is the title, children 0, 2 and 3 belong to "Gold", and child 4 is the text of the
    // two doubling kinds. The popup object is reused, so the parts of the previous kind must be
    // hidden before this kind's are shown.
    vh::ui::setShown({childAt(bg, 0), childAt(bg, 2), childAt(bg, 3), childAt(bg, 4)}, false);
    vh::ui::setShown(childAt(bg, 1), true);
    vh::ui::setText(childAt(bg, 1), title);
    if (kind == "Gold") {
      vh::ui::setShown({childAt(bg, 0), childAt(bg, 2), childAt(bg, 3)}, true);
      vh::ui::setText(childAt(bg, 2), text);
    } else if (kind == "DoubleSpeed" || kind == "ProfitDouble") {
      vh::ui::setShown(childAt(bg, 4), true);
      vh::ui::setText(childAt(bg, 4), text);
    }
  }
  // "Gold" waits for the button: popupFlag holds off the timed close, and a timer still running
  // from an earlier reward is stopped. The doubling kinds restart the two seconds instead. With
  // any other kind neither happens, and only the title is shown.
  if (kind == "Gold") {
    popupFlag = true;
    if (autoClose_) stopRoutine(autoClose_);
    autoClose_ = 0;
  } else if (kind == "DoubleSpeed" || kind == "ProfitDouble") {
    if (autoClose_) stopRoutine(autoClose_);
    autoClose_ = startRoutine(closeRewardLater());
  }
}

vh::Routine UnlockManager::closeRewardLater() {
  co_await vh::waitSeconds(2.0f);
  autoClose_ = 0;
  // The flag can be set here when a "DoubleSpeed" reward came while a "Gold" one was still waiting
  // for its button. The timer then runs out without closing the popup.
  if (!popupFlag) closeReward();
}

void UnlockManager::OnCloseGoldRewardScreen() {
  bus().send("PopButton", 1, 0, this);
  // Must be cleared, or the timed close of later doubling rewards would be refused.
  popupFlag = false;
  closeReward();
}

// Common end of both ways to close. The popup is hidden before the message goes out, so a listener
// that answers at once with the next reward does not have it hidden again; audioFlag is cleared
// first for the same reason, letting that reward send its PopButton.
void UnlockManager::closeReward() {
  audioFlag = false;
  vh::ui::setShown({objGoldPopup, objGoldPopupPort}, false);
  bus().send("OnDoneAnimationReward", 0, 0, this);
}

// ---- the gallery screen

void UnlockManager::OnOpenGallery() {
  bus().send("PopButton", 1, 0, this);
  for (auto& g : gallery) vh::ui::setShown(g, true);
  OnOpenGalleryPage(0);
}

void UnlockManager::OnCloseGallery() {
  bus().send("PopButton", 1, 0, this);
  for (auto& g : gallery) vh::ui::setShown(g, false);
}

// A page number outside the list hides every page and draws nothing. The number just past the
// business ladders is the world-wide page: with ten entries in allUnlock, 0 to 9 go to those
// ladders and 10 goes to goldunlock.
void UnlockManager::OnOpenGalleryPage(int page) {
  for (auto* pages : {&galleryPages, &galleryPagesPort}) {
    for (std::size_t i = 0; i < pages->size(); ++i) vh::ui::setShown((*pages)[i], static_cast<int>(i) == page);
  }
  if (page >= 0 && page < static_cast<int>(allUnlock.size()) && allUnlock[static_cast<std::size_t>(page)]) {
    allUnlock[static_cast<std::size_t>(page)]->CheckGalleryUnlock();
  } else if (page == static_cast<int>(allUnlock.size()) && goldunlock) {
    goldunlock->CheckGalleryUnlock();
  }
}
