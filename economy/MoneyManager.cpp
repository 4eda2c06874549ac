#include "economy/MoneyManager.h"

#include <cfloat>
#include <cmath>

#include "economy/EventCodes.h"
#include "economy/NumberWords.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/ui_write.h"

VH_COMPONENT(MoneyManager);

void MoneyManager::fields(vh::Fields<MoneyManager>& f) {
  f("worldName", &MoneyManager::worldName)("TotalMoneyText", &MoneyManager::TotalMoneyText)(
      "TotalMoneyTextPort", &MoneyManager::TotalMoneyTextPort)("TotalGoldText", &MoneyManager::TotalGoldText)(
      "TotalGoldTextPort", &MoneyManager::TotalGoldTextPort)("totalMoney", &MoneyManager::totalMoney)(
      "TotalGold", &MoneyManager::TotalGold)("numGeneratorUnlocked", &MoneyManager::numGeneratorUnlocked)(
      "seasonEarnings", &MoneyManager::seasonEarnings)("lifeTimeEarnings", &MoneyManager::lifeTimeEarnings)(
      "millionsNumbers", &MoneyManager::millionsNumbers)("numberCounter", &MoneyManager::numberCounter)(
      "moneyUnit", &MoneyManager::moneyUnit)("OnStart", &MoneyManager::OnStart)(
      "isEventRoom", &MoneyManager::isEventRoom);
}

namespace {

// The wallet never makes a balance negative, NaN or infinite: an amount that is
// not a finite number of 0 or more changes nothing and is logged, and a sum
// past the largest double stops there.
bool usable(const char* message, double x) {
  if (std::isfinite(x) && x >= 0) return true;
  vh::logLine(std::string("MoneyManager: ") + message + " refused the amount " + vh::shortestText(x) +
              " (an amount is a finite number of 0 or more)");
  return false;
}

// "OnResetTotalMoney" needs no amount and takes any payload; a number that
// comes along follows the same rule as every amount.
bool usable(const char* message, const vh::Payload& p) {
  if (const int* i = std::get_if<int>(&p)) return usable(message, static_cast<double>(*i));
  if (const float* f = std::get_if<float>(&p)) return usable(message, static_cast<double>(*f));
  if (const double* d = std::get_if<double>(&p)) return usable(message, *d);
  return true;
}

// A loaded balance that is not a finite number of 0 or more counts as 0.
double loadedBalance(const std::string& key, double saved) {
  if (std::isfinite(saved) && saved >= 0) return saved;
  vh::logLine("MoneyManager: the saved " + key + " " + vh::shortestText(saved) +
              " is not a finite number of 0 or more; loaded as 0");
  return 0;
}

double capped(double sum) {
  if (std::isfinite(sum)) return sum;
  return sum > 0 ? DBL_MAX : -DBL_MAX;
}

}  // namespace

MoneyManager::MoneyManager() : prefix1(NumberWords::kPowerWords.begin(), NumberWords::kPowerWords.end()) {}

void MoneyManager::onCreate() {
  // Each occurrence of these two events keeps balances of its own: the wallet
  // takes the code of its own event ("BirthdayDash_Event" at 0, "Graveyard_Event"
  // at 2), and a schedule that does not list it leaves the scene's name.
  if (!isEventRoom) return;
  const std::string& scene = engine().sceneName();
  std::size_t index;
  if (scene == "BirthdayDashEvent") {
    index = 0;
  } else if (scene == "GraveyardEvent") {
    index = 2;
  } else {
    return;
  }
  const std::vector<std::string> codes = EventCodes::occurrenceCodes(engine());
  if (index < codes.size() && !codes[index].empty()) worldName = codes[index];
}

void MoneyManager::onActivate() {
  listenFor<double>("OnIncrementMoney", [this](double x) { onIncrementMoney(x); });
  listenFor<double>("OnDicrementMoney", [this](double x) { onDicrementMoney(x); });
  listen("OnUnlockedGenerator", [this](const vh::Message&) { ++numGeneratorUnlocked; });
  listen("OnResetTotalMoney", [this](const vh::Message& m) {
    if (usable("OnResetTotalMoney", m.payload)) onResetTotalMoney();
  });
  listenFor<double>("OnIncrementGold", [this](double x) { onIncrementGold(x); });
  listenFor<double>("OnDicrementGold", [this](double x) { onDicrementGold(x); });

  // A first visit stores the scene's starting balances; a later one loads them.
  vh::SaveStore& s = save();
  auto loadOrStore = [&s](const std::string& k, double& field) {
    if (s.exists(k)) {
      const double saved = s.getDouble(k, field);
      field = loadedBalance(k, saved);
      // The save's own copy is mended too: income adds to the saved earnings.
      if (!(field == saved)) s.setDouble(k, field);
    } else {
      s.setDouble(k, field);
    }
  };
  loadOrStore("TotalGold", TotalGold);
  loadOrStore(key("TotalMoney_"), totalMoney);
  loadOrStore(key("TotalSeasonEarning_"), seasonEarnings);
  if (s.exists(key("TotalGeneratorOpen_"))) {
    numGeneratorUnlocked = s.getInt(key("TotalGeneratorOpen_"), numGeneratorUnlocked);
  } else {
    s.setInt(key("TotalGeneratorOpen_"), numGeneratorUnlocked);
  }
  loadOrStore(key("TotalLifeTimeEarning_"), lifeTimeEarnings);

  OnStart = true;
  drawCash();
  tempMoneyHold = totalMoney;
  startRoutine(OnCounter());
}

void MoneyManager::onDeactivate() {
  OnStart = false;
  stopListening("OnIncrementMoney");
  stopListening("OnDicrementMoney");
  stopListening("OnUnlockedGenerator");
  stopListening("OnResetTotalMoney");
  stopListening("OnIncrementGold");
  stopListening("OnDicrementGold");
}

vh::Routine MoneyManager::OnCounter() {
  while (OnStart) {
    if (totalMoney != tempMoneyHold) {
      drawCash();
      tempMoneyHold = totalMoney;
    }
    drawChips();
    co_await vh::nextFrame();
  }
}

void MoneyManager::onIncrementMoney(double x) {
  if (!usable("OnIncrementMoney", x)) return;
  vh::SaveStore& s = save();
  totalMoney = capped(totalMoney + x);
  if (s.exists(key("TotalMoney_"))) s.setDouble(key("TotalMoney_"), totalMoney);
  // The saved earnings, not the fields, are the base: a cloud restore may have
  // rewritten them since.
  if (s.exists(key("TotalSeasonEarning_"))) {
    seasonEarnings = capped(s.getDouble(key("TotalSeasonEarning_"), 0) + x);
    s.setDouble(key("TotalSeasonEarning_"), seasonEarnings);
  }
  if (s.exists(key("TotalLifeTimeEarning_"))) {
    lifeTimeEarnings = capped(s.getDouble(key("TotalLifeTimeEarning_"), 0) + x);
    s.setDouble(key("TotalLifeTimeEarning_"), lifeTimeEarnings);
  }
  bus().send("OnCheckInvestors", seasonEarnings, 0, this);
}

void MoneyManager::onDicrementMoney(double x) {
  if (!usable("OnDicrementMoney", x)) return;
  double r = capped(totalMoney - x);
  if (r <= 0) r = 0;
  totalMoney = r;
  save().setDouble(key("TotalMoney_"), totalMoney);
}

void MoneyManager::onIncrementGold(double x) {
  if (!usable("OnIncrementGold", x)) return;
  TotalGold = capped(TotalGold + x);
  save().setDouble("TotalGold", TotalGold);
}

void MoneyManager::onDicrementGold(double x) {
  if (!usable("OnDicrementGold", x)) return;
  double r = capped(TotalGold - x);
  if (r <= 0) r = 0;
  TotalGold = r;
  save().setDouble("TotalGold", TotalGold);
}

void MoneyManager::onResetTotalMoney() {
  totalMoney = 0;
  seasonEarnings = 0;
  save().setDouble(key("TotalMoney_"), 0);
  save().setDouble(key("TotalSeasonEarning_"), 0);
}

void MoneyManager::TempMoney() {
  vh::SaveStore& s = save();
  totalMoney = capped(totalMoney * 10);
  s.setDouble(key("TotalMoney_"), totalMoney);
  seasonEarnings = capped(s.getDouble(key("TotalSeasonEarning_"), seasonEarnings) * 10);
  s.setDouble(key("TotalSeasonEarning_"), seasonEarnings);
  lifeTimeEarnings = capped(s.getDouble(key("TotalLifeTimeEarning_"), lifeTimeEarnings) * 10);
  s.setDouble(key("TotalLifeTimeEarning_"), lifeTimeEarnings);
}

void MoneyManager::TempAddGold() {
  TotalGold = capped(TotalGold + 100);
  save().setDouble("TotalGold", TotalGold);
}

// ---- formatters

std::string MoneyManager::GetStringForValue(double value) const {
  return NumberWords::withWords(culture(), prefix1, value);
}

std::string MoneyManager::GetStringForValueTemp(double value) const { return GetStringForValue(value); }

std::string MoneyManager::GetStringForValueNumbers(double value) const {
  return NumberWords::fromTable(culture(), millionsNumbers, numberCounter, moneyUnit, value, 2);
}

std::string MoneyManager::GetStringFormat(double value) const { return GetStringForValueNumbers(value); }

std::string MoneyManager::GEtNumberNoDecimal(double value) const {
  return NumberWords::fromTable(culture(), millionsNumbers, numberCounter, moneyUnit, value, 0);
}

std::string MoneyManager::cashCounterText(double value, bool portrait) const {
  value = NumberWords::finiteForDisplay(value);
  std::string number, word;
  if (value > 999999.0) {
    NumberWords::WordForm p = NumberWords::wordParts(culture(), prefix1, value);
    number = std::move(p.number);
    word = " " + p.word;
  } else {
    // Unlike GetStringForValue the counter keeps two decimals of any fraction: 5.999 shows 6.00.
    number = culture().formatN(value, value == std::trunc(value) ? 0 : 2);
  }
  // The size tag stays open so the word shows at its size.
  return "$" + number + (portrait ? "<size=25>" : "<size=18>") + word;
}

void MoneyManager::drawCash() {
  vh::ui::setText(TotalMoneyText, cashCounterText(totalMoney, false));
  vh::ui::setText(TotalMoneyTextPort, cashCounterText(totalMoney, true));
}

void MoneyManager::drawChips() {
  const std::string chips = GetStringForValueNumbers(TotalGold);
  vh::ui::setText({TotalGoldText, TotalGoldTextPort}, chips);
}
