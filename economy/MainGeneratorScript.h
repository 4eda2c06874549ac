// The row container on "Generators": what the ten business rows of a world have
// in common (codes, display names, icons, in row order), the world's
// "MULTIPLIER X" badge, and the built-in row tuning of "GraveyardEvent".
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class GeneratorScript;

class MainGeneratorScript : public vh::Component {
 public:
  std::vector<vh::Ref<GeneratorScript>> gen;  // only entry 0 is read, for the badge
  std::vector<vh::ObjectRef> totalMultiplier; // the badge objects, each with a label
  std::vector<vh::SpriteRef> genIcons;
  std::vector<std::string> genNames_Code;
  std::vector<std::string> genNamesString;

  static void fields(vh::Fields<MainGeneratorScript>& f);

  void onCreate() override;
  void onFrame() override;

  // The code row k answers to: its record "btnName_" + code and every message
  // addressed to it. The same for every component that names a row of this world.
  std::string codeOf(int k) const;
  // The rows, the children of the container's first child ("Generators/LandScape").
  std::vector<GeneratorScript*> rows() const;

  // The built-in tuning of "GraveyardEvent", row by row.
  struct Tuning {
    double upgradeAmount;
    double percentIncrease;
    double basicCost;
    float basicTime;
  };
  static const std::vector<Tuning>& graveyardTuning();

  // "MULTIPLIER X" and the boost in the default decimal text of a double.
  std::string badgeText(double additive) const;

 private:
  std::vector<double> upgradeAmount_, percentIncrease_, basicCost_;
  std::vector<float> basicTime_;
  double shownAdditive_ = -1;  // the boost the badges show; none drawn yet
};
