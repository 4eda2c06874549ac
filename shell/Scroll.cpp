/*
 * Turns the generator rows into one ticker string and moves two copies of it per layout. Messages
 * drive the text: activation and a changed ad multiplier each send a delayed "OnUpdateTickerData",
 * whose handler rebuilds all four texts and marks both widths stale. Frames drive the motion:
 * scrollPair measures a stale width, then step moves the leading copy and places the other behind
 * it.
 */
#include "shell/Scroll.h"

#include <cmath>

#include "economy/GeneratorScript.h"
#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "platform/ui_write.h"

VH_COMPONENT(Scroll);

namespace {

// The copies switch once the leader is more than a text's width beyond this
// point, 400 units left of the strip's centre.
constexpr float kLeftEdge = 400;
// The gap from one copy's end to the next copy.
constexpr float kGap = 10;

}  // namespace

void Scroll::fields(vh::Fields<Scroll>& f) {
  f("mainGen", &Scroll::mainGen)("getMoneyUnit", &Scroll::getMoneyUnit)("generators", &Scroll::generators);
  f("tinkerText1", &Scroll::tinkerText1)("tinkerText2", &Scroll::tinkerText2);
  f("tinkerText1port", &Scroll::tinkerText1port)("tinkerText2port", &Scroll::tinkerText2port);
  f("speed", &Scroll::speed);
}

void Scroll::onActivate() {
  // A list filled here stays filled, so later activations keep the same rows.
  if (generators.empty()) generators = GeneratorScript::worldRows(engine());
  nameDisplayString_ = mainGen ? mainGen->genNamesString : std::vector<std::string>{};
  listen("OnUpdateTickerData", [this](const vh::Message&) {
    if (OnStart) rebuild();
  });
  // After the rows have taken the new boost into their earnings.
  listen("OnSetAdMultiplier", [this](const vh::Message&) { bus().send("OnUpdateTickerData", 0, 1.0f, this); });
  // The handler above ignores updates while this is false, so it is set before the first one is
  // asked for.
  OnStart = true;
  bus().send("OnUpdateTickerData", 0, 1.0f, this);
}

void Scroll::onDeactivate() {
  OnStart = false;
  stopListening("OnUpdateTickerData");
  stopListening("OnSetAdMultiplier");
}

std::string Scroll::tickerText() const {
  std::string text;
  for (std::size_t i = 0; i < generators.size(); ++i) {
    const GeneratorScript* row = generators[i].get();
    // An empty row reference counts as 0 and a row without a name gets an empty one, so no row
    // drops out and names stay aligned by index.
    const double earnings = row ? row->earningsPerCycle : 0;
    text += (i < nameDisplayString_.size() ? nameDisplayString_[i] : std::string()) + " $" +
            (getMoneyUnit ? getMoneyUnit->GetStringForValue(earnings) : std::string("0")) + " <sprite name=PriceUp> ";
  }
  return text;
}

void Scroll::rebuild() {
  vh::ui::setText({tinkerText1, tinkerText2, tinkerText1port, tinkerText2port}, tickerText());
  widthKnown_ = widthPortKnown_ = false;
}

void Scroll::step(float& x1, float& x2, bool& leadsSecond, float width, float distance) {
  // With width 300, x1 = -701 gives 301, so the second copy takes the lead. The absolute value
  // also catches a follower far to the right (x = -83 gives 317), which merely confirms the
  // present leader.
  if (std::fabs(x1 + kLeftEdge) > width) {
    leadsSecond = true;
  } else if (std::fabs(x2 + kLeftEdge) > width) {
    leadsSecond = false;
  }
  float& moving = leadsSecond ? x2 : x1;
  float& other = leadsSecond ? x1 : x2;
  moving -= distance;
  // Placed from the leader each frame, so the gap cannot drift: leader at -393, width 300,
  // follower at -83.
  other = moving + width + kGap;
}

void Scroll::scrollPair(vh::UiText* first, vh::UiText* second, bool& leadsSecond, float& width, bool& widthKnown,
                        double dt) {
  if (!first || !second || !first->gameObject().activeInHierarchy()) return;
  // A hidden layout returns before this point, so its new text is measured on the first frame it
  // shows.
  if (!widthKnown) {
    width = first->preferredWidth();
    widthKnown = true;
  }
  vh::Vec3 p1 = first->gameObject().transform().position;
  vh::Vec3 p2 = second->gameObject().transform().position;
  step(p1.x, p2.x, leadsSecond, width, static_cast<float>(dt * speed));
  first->gameObject().transform().position = p1;
  second->gameObject().transform().position = p2;
}

void Scroll::onFrame() {
  const double dt = time().deltaTime;
  scrollPair(tinkerText1.get(), tinkerText2.get(), OnSwitch, width_, widthKnown_, dt);
  scrollPair(tinkerText1port.get(), tinkerText2port.get(), OnSwitch2, widthPort_, widthPortKnown_, dt);
}
