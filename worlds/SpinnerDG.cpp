/*
 * Spins the wheel and decides which segment it lands on. Spin draws the winner by weight before
 * anything moves, so the animation only shows a settled result; endSpin then reads it from the
 * front of prizeList and reports it to SpinHandler. canSpin is a one-time permit: "OnWatchAndSpin"
 * grants it, and the end of a spin takes it back.
 */
#include "worlds/SpinnerDG.h"

#include "economy/GeneratorScript.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "worlds/SpinHandler.h"
#include "worlds/WheelRules.h"

VH_COMPONENT(SpinnerDG);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("SpinnerDG.Spin", [](vh::Component& c, const std::string&) { static_cast<SpinnerDG&>(c).Spin(); });
  return true;
}();

// Shared by both wheels, so the two layouts turn in step.
constexpr float kSpinSeconds = 5;

bool anyRowUnlocked(const vh::Component& from) {
  vh::GameObject* land = from.find("Generators/LandScape");
  if (!land) return false;
  for (const auto& child : land->children()) {
    if (const GeneratorScript* row = child->getComponent<GeneratorScript>(); row && row->isActiveGen) return true;
  }
  return false;
}

}  // namespace

void SpinnerDG::fields(vh::Fields<SpinnerDG>& f) {
  f("weightList", &SpinnerDG::weightList);
  f("defaultAngle", &SpinnerDG::defaultAngle);
  f("wheelObj", &SpinnerDG::wheelObj);
  f("wheelObjPort", &SpinnerDG::wheelObjPort);
  f("prizeList", &SpinnerDG::prizeList);
  f("angleList", &SpinnerDG::angleList);
  f("angleUnit", &SpinnerDG::angleUnit);
  f("isRotating", &SpinnerDG::isRotating);
  f("canSpin", &SpinnerDG::canSpin);
}

// The button is reached through the wheel's parent panel, so a layout without a wheel, a parent or
// that child is left out of the list.
std::vector<vh::GameObject*> SpinnerDG::spinButtons() const {
  std::vector<vh::GameObject*> out;
  for (const vh::ObjectRef* w : {&wheelObj, &wheelObjPort}) {
    vh::GameObject* panel = *w ? (*w)->parent() : nullptr;
    if (vh::GameObject* b = panel ? panel->findChild("DefaultPanel/SpinBtn") : nullptr) out.push_back(b);
  }
  return out;
}

// Trims the weights to the playable segments and lays out one angle and one prize index for each.
// Eight segments give a unit of 45 degrees and, with a default angle of 0, the angles 0, 45, 90 up
// to 315.
void SpinnerDG::onActivate() {
  listenFor<int>("OnWatchAndSpin", [this](const int&) { onWatchAndSpin(); });
  const SpinHandler* handler = gameObject().getComponent<SpinHandler>();
  const std::size_t n = handler ? handler->segments() : 0;
  // The wheel plays the segments its lists agree on.
  weightList.resize(std::min(weightList.size(), n));
  // Until a business row is unlocked, the last segment has no weight in the draw. The index is
  // valid because segments() is limited by the length of weightList too.
  if (n > 0 && !anyRowUnlocked(*this)) weightList[n - 1] = 0;
  isRotating = false;
  angleUnit = n > 0 ? 360.0f / static_cast<float>(n) : 0;
  angleList.clear();
  prizeList.clear();
  for (std::size_t i = 0; i < n; ++i) {
    angleList.push_back(defaultAngle + angleUnit * static_cast<float>(i));
    prizeList.push_back(static_cast<int>(i));
  }
  for (vh::GameObject* b : spinButtons()) vh::ui::onClick(b, [this] { Spin(); });
  startRoutine(labelButtons());
}

void SpinnerDG::onDeactivate() {
  stopListening("OnWatchAndSpin");
  for (vh::GameObject* b : spinButtons()) {
    if (vh::UiButton* button = b->getComponent<vh::UiButton>()) button->removeAllListeners();
  }
}

void SpinnerDG::setButtonLabels(const char* text) {
  for (vh::GameObject* b : spinButtons()) vh::ui::setLabelIn(b, text);
}

vh::Routine SpinnerDG::labelButtons() {
  // startSpinner is read after the wait, so a countdown that SpinHandler resumes in the meantime
  // already counts.
  co_await vh::waitSeconds(0.5f);
  const SpinHandler* handler = gameObject().getComponent<SpinHandler>();
  setButtonLabels(handler && handler->startSpinner ? "WATCH A VIDEO TO SPIN AGAIN" : "WATCH A VIDEO TO SPIN");
}

void SpinnerDG::Spin() {
  // A press during a spin is ignored, as the lists have already been shifted for the running one.
  if (isRotating) return;
  if (!canSpin) {
    // The ad buys the spin; without one the ad entry tells the player.
    std::string error;
    if (!vh::runUiAction(gameObject(), "Managers/AdManager:AdManagerScript.OnWatchAd(WatchSpin)", &error)) {
      vh::logLine("SpinnerDG: no ad for the spin: " + error);
    }
    return;
  }
  // An empty list would leave no angle to read for the drawn index.
  if (prizeList.empty()) return;
  isRotating = true;
  if (vh::AudioSource* sound = gameObject().getComponent<vh::AudioSource>()) sound->play();
  // k is a position in the shifted lists, not a segment number; prizeList holds the segment
  // numbers.
  const int k = WheelRules::BiasRandom(weightList, random());
  const float a = angleList[static_cast<std::size_t>(k)];
  // The turn starts from where the wheel stands. That is why angleList is not shifted with the
  // other lists: with 8 segments and a default angle of 0, k = 2 always means 90 degrees further.
  const float target = (wheelObj ? wheelObj->transform().rotation : 0) - a;
  // Both lists are shifted by the same k so that each weight stays with its prize. endSpin depends
  // on the winner being first afterwards.
  WheelRules::Shift(k, prizeList, weightList.size());
  WheelRules::Shift(k, weightList, weightList.size());
  vh::Tweens& tweens = vh::UiSystem::of(engine()).tweens();
  if (wheelObj) {
    // Only this wheel's tween calls endSpin, so a spin with both layouts pays one prize.
    tweens.rotate(*wheelObj.get(), target, kSpinSeconds, vh::RotateMode::FullAngle)
        .setEase(vh::Ease::InOutQuad)
        .onComplete([this] { endSpin(); });
  } else {
    vh::logLine("SpinnerDG on " + gameObject().path() + ": no landscape wheel; the spin ends at once");
    endSpin();
  }
  if (wheelObjPort) {
    tweens.rotate(*wheelObjPort.get(), target, kSpinSeconds, vh::RotateMode::FullAngle).setEase(vh::Ease::InOutQuad);
  }
  bus().send("SpinnerTutorialClose", 2, 3.0f, this);
}

void SpinnerDG::endSpin() {
  if (vh::AudioSource* sound = gameObject().getComponent<vh::AudioSource>()) sound->stop();
  bus().send("OnCustomeFx", 4, 0, this);
  const int won = prizeList.empty() ? 0 : prizeList[0];
  vh::logLine("CONGRATULATIONS! GET PRIZE AT INDEX " + std::to_string(won));
  bus().send("OnSpinnerGiveReward", won, 0, this);
  isRotating = false;
  canSpin = false;
  setButtonLabels("WATCH A VIDEO TO SPIN AGAIN");
}

// The grant does not start the wheel; the player has to press the button again, and Spin then gets
// past its canSpin test.
void SpinnerDG::onWatchAndSpin() {
  setButtonLabels("START TO SPIN NOW!");
  canSpin = true;
  bus().send("SpinnerTutorialClose", 1, 0, this);
  bus().send("SpinnerTutorial", 2, 0, this);
}
