/*
 * Hands the built-in tuning to the rows of the graveyard scene, keeps the multiplier badge current
 * and answers which code belongs to a row. The tuning is written once in onCreate(), while
 * onFrame() compares row 0's boost with the last one drawn. Both onCreate() and rows() expect the
 * rows under the first child of this object, so that child has to stay first.
 */
#include "economy/MainGeneratorScript.h"

#include "economy/EventCodes.h"
#include "economy/GeneratorScript.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/ui_write.h"

VH_COMPONENT(MainGeneratorScript);

void MainGeneratorScript::fields(vh::Fields<MainGeneratorScript>& f) {
  f("gen", &MainGeneratorScript::gen)("totalMultiplier", &MainGeneratorScript::totalMultiplier)(
      "genIcons", &MainGeneratorScript::genIcons)("genNames_Code", &MainGeneratorScript::genNames_Code)(
      "genNamesString", &MainGeneratorScript::genNamesString);
}

const std::vector<MainGeneratorScript::Tuning>& MainGeneratorScript::graveyardTuning() {
  // The graveyard event's own curve: A, r, profit per unit, cycle seconds.
  static const std::vector<Tuning> table = {
      {7, 1.025, 0.5, 2},
      {83, 1.045, 10, 6},
      {749, 1.085, 90, 10},
      {24195, 1.165, 720, 21},
      {402667, 1.325, 8640, 30},
      {98285656, 2.285, 1244150, 126},
      {174429216, 3.565, 14929000, 216},
      {5758901760, 6.125, 179159000, 375},
      {33333333333, 12.25, 7979500000, 700},
      {77777777777, 24.5, 150000000000, 1300},
  };
  return table;
}

void MainGeneratorScript::onCreate() {
  // Emptied first so that another call would refill the columns instead of appending to them.
  upgradeAmount_.clear();
  percentIncrease_.clear();
  basicCost_.clear();
  basicTime_.clear();
  for (const Tuning& t : graveyardTuning()) {
    upgradeAmount_.push_back(t.upgradeAmount);
    percentIncrease_.push_back(t.percentIncrease);
    basicCost_.push_back(t.basicCost);
    basicTime_.push_back(t.basicTime);
  }
  if (engine().sceneName() != "GraveyardEvent" || gameObject().childCount() == 0) return;
  // Runs before the rows become active, so they take these as their scene values.
  const vh::GameObject* rowsParent = gameObject().child(0);
  // Pairs child i with table entry i and stops at the shorter of the two. A child without a
  // GeneratorScript uses up its entry, so the rows after it keep their own tuning.
  for (std::size_t i = 0; i < rowsParent->childCount() && i < basicCost_.size(); ++i) {
    if (auto* row = rowsParent->child(i)->getComponent<GeneratorScript>()) {
      row->basicCost = basicCost_[i];
      row->percentIncrease = percentIncrease_[i];
      row->upgradeAmount = upgradeAmount_[i];
      row->basicTime = basicTime_[i];
    }
  }
}

void MainGeneratorScript::onFrame() {
  // Every boost reaches every row alike, so row 0 speaks for the world.
  if (gen.empty() || !gen[0]) return;
  const double additive = gen[0]->TotalMultiplierAdditive;
  // An exact comparison is enough, because shownAdditive_ is a plain copy of the value. It starts
  // at -1, so a boost of 0 still gets a first pass, which hides the badges.
  if (additive == shownAdditive_) return;  // nothing to redraw
  shownAdditive_ = additive;
  const bool shown = additive != 0;
  const std::string text = badgeText(additive);
  for (const vh::ObjectRef& badge : totalMultiplier) {
    vh::ui::setShown(badge, shown);
    vh::ui::setLabelIn(badge, text);
  }
}

// A boost of 3 reads "MULTIPLIER X3".
std::string MainGeneratorScript::badgeText(double additive) const {
  return "MULTIPLIER X" + culture().toText(additive);
}

// Finds the row by its num_generator, not by its place among the children. A k outside
// genNames_Code gives an empty container name, and a k without a row still gets a code, built from
// an empty row name.
std::string MainGeneratorScript::codeOf(int k) const {
  const std::string container =
      k >= 0 && static_cast<std::size_t>(k) < genNames_Code.size() ? genNames_Code[static_cast<std::size_t>(k)] : "";
  for (GeneratorScript* row : rows()) {
    if (row->num_generator != k) continue;
    // An active row holds its code; before that it is built the way the row will.
    return row->codeSet() ? row->nameString : EventCodes::rowCode(engine(), row->nameString, container);
  }
  return EventCodes::rowCode(engine(), "", container);
}

// Collected anew at each call. Children without the component are skipped, so an index into the
// result can differ from the child index.
std::vector<GeneratorScript*> MainGeneratorScript::rows() const {
  std::vector<GeneratorScript*> out;
  if (gameObject().childCount() == 0) return out;
  const vh::GameObject* rowsParent = gameObject().child(0);
  for (std::size_t i = 0; i < rowsParent->childCount(); ++i) {
    if (auto* row = rowsParent->child(i)->getComponent<GeneratorScript>()) out.push_back(row);
  }
  return out;
}
