// The earnings ticker: one line listing every business with its earnings per
// cycle ("name $amount <sprite name=PriceUp> " for each row), scrolling right to
// left without end. Each layout keeps two copies of the text that leapfrog: the
// leading copy moves left by `speed` units a second and the other sits 10 units
// after its end; once the leader is more than its width beyond the point 400
// units left of the strip's centre, the other leads. A pair moves only while its
// first copy shows. The text is rebuilt at once on "OnUpdateTickerData" (a row's
// level-up press) and 1 s after the ad boost changes ("OnSetAdMultiplier"), so
// the rows have recomputed first. A strip must be at most 800 units wide (under
// a UiMask), so every switch happens out of sight.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace vh {
class UiText;
}
class GeneratorScript;
class MainGeneratorScript;
class MoneyManager;

class Scroll final : public vh::Component {
 public:
  vh::Ref<MainGeneratorScript> mainGen;
  vh::Ref<MoneyManager> getMoneyUnit;
  // In ticker order, index-aligned with mainGen's display names; a scene that
  // names none lists the world's rows.
  std::vector<vh::Ref<GeneratorScript>> generators;
  vh::Ref<vh::UiText> tinkerText1, tinkerText2, tinkerText1port, tinkerText2port;
  int speed = 0;

  static void fields(vh::Fields<Scroll>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

  // The ticker's text from the rows as they are now.
  std::string tickerText() const;
  void rebuild();

  // One frame of a pair: `x1`, `x2` the copies' x, `leadsSecond` which copy
  // leads, `width` the text's width. Public for the tests of the leapfrog.
  static void step(float& x1, float& x2, bool& leadsSecond, float width, float distance);

 private:
  void scrollPair(vh::UiText* first, vh::UiText* second, bool& leadsSecond, float& width, bool& widthKnown, double dt);

  std::vector<std::string> nameDisplayString_;
  bool OnStart = false;
  bool OnSwitch = false, OnSwitch2 = false;
  // The first copy's width, measured once per text.
  float width_ = 0, widthPort_ = 0;
  bool widthKnown_ = false, widthPortKnown_ = false;
};
