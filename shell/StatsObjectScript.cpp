/*
 * Fills the statistics rows and the wealth title from saved values. Activation forms the save
 * keys, notes the current title and starts a routine that refreshes title and rows at intervals.
 * The titles come from a table that is read on first use and shared through Tables; the component
 * keeps only a pointer to it.
 */
#include "shell/StatsObjectScript.h"

#include <algorithm>

#include "economy/MoneyManager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/tables.h"
#include "platform/ui_write.h"

VH_COMPONENT(StatsObjectScript);

namespace {

using Titles = StatsObjectScript::Titles;

// The table read once per engine. A file that is missing or does not parse, or
// thresholds out of order, leave no titles: every value is then "Hundredaire".
Titles readTitles(vh::Tables& tables) {
  vh::DataError error;
  const vh::Table* table = tables.table("wealth_titles.tsv", {"threshold", "word"}, &error);
  Titles titles;
  if (!table) {
    vh::logLine("Statistics: " + error.text() + "; every wealth title is \"Hundredaire\"");
    return titles;
  }
  for (const vh::Table::Row& row : table->rows()) {
    const auto threshold = table->number(row, 0, &error);
    // Equal neighbours pass, a fall does not: 1000 after 1000 is accepted, 999 after 1000 is
    // refused.
    if (!threshold || (!titles.empty() && *threshold < titles.back().first)) {
      vh::logLine("Statistics: " + (threshold ? table->errorAt(row, 0, "thresholds must rise").text() : error.text()) +
                  "; every wealth title is \"Hundredaire\"");
      // Titles already read are dropped too, since a partial list would give large values too low
      // a title.
      return {};
    }
    titles.emplace_back(*threshold, row.cells[1]);
  }
  return titles;
}

}  // namespace

void StatsObjectScript::fields(vh::Fields<StatsObjectScript>& f) {
  f("getMoneyUnit", &StatsObjectScript::getMoneyUnit);
  f("TextProfileMoneyName", &StatsObjectScript::TextProfileMoneyName);
  f("TextProfileMoneyNamePort", &StatsObjectScript::TextProfileMoneyNamePort);
  f("statsObj", &StatsObjectScript::statsObj)("statsObjPort", &StatsObjectScript::statsObjPort);
  f("nameString", &StatsObjectScript::nameString)("namedata", &StatsObjectScript::namedata);
  f("numType", &StatsObjectScript::numType);
}

// Set at creation and not at activation, so the short first wait is not repeated once refresh has
// raised it to 3.
void StatsObjectScript::onCreate() { timeRefresh_ = 1.5f; }

const Titles& StatsObjectScript::titles() const {
  // Read on first use: the title may be asked for before the panel ever shows.
  if (!titles_) {
    vh::Tables& tables = vh::Tables::of(engine());
    titles_ = &tables.derived<Titles>("StatsObjectScript.titles", [&tables] { return readTitles(tables); });
  }
  return *titles_;
}

std::string StatsObjectScript::GetStringForProfileName(double value) const {
  // Strictly greater: exactly 10^18 is still a quadrillionaire.
  for (auto it = titles().rbegin(); it != titles().rend(); ++it) {
    // The search runs from the largest threshold down, so the first hit is the right one: with
    // 10^15 and 10^18, a value of 5 × 10^15 fails the second and takes the word of the first. An
    // empty list falls through to the default.
    if (value > it->first) return " " + it->second;
  }
  return "Hundredaire";
}

void StatsObjectScript::onActivate() {
  // The keys are formed afresh at each activation, from the bases and the
  // world's name.
  const std::string world = getMoneyUnit ? getMoneyUnit->worldName : "";
  keys_.clear();
  // Base "TotalMoney" in a world named "A" gives "TotalMoney_A"; without a wallet the key ends in
  // the underscore.
  for (const std::string& base : namedata) keys_.push_back(base + "_" + world);
  // The baseline for the badge: the first refresh sends the message only if the title has changed
  // since this activation.
  profileName_ = GetStringForProfileName(getMoneyUnit ? getMoneyUnit->lifeTimeEarnings : 0);
  startRoutine(refresh());
}

vh::Routine StatsObjectScript::refresh() {
  for (;;) {
    co_await vh::waitSeconds(timeRefresh_);
    timeRefresh_ = 3;
    // Worked out anew each time, as earnings may have crossed a threshold during the wait.
    const std::string title = GetStringForProfileName(getMoneyUnit ? getMoneyUnit->lifeTimeEarnings : 0);
    vh::ui::setText({TextProfileMoneyName, TextProfileMoneyNamePort}, title);
    if (title != profileName_) {
      bus().send("OnTriggerMenuNotifyOn", 5, 0, this);
      // Remembered so that one change lights the badge once and not at every later refresh.
      profileName_ = title;
    }
    refreshRows();
    co_await vh::nextFrame();
  }
}

// The row must lie within both keys_ and numType; refreshRows sees to that through its
// shortest-length limit.
std::string StatsObjectScript::valueText(std::size_t row) const {
  const std::string& key = keys_[row];
  const std::string& type = numType[row];
  const auto kind = save().kindOf(key);
  using Kind = vh::SaveStore::Kind;
  if (type == "money") {
    // kind is empty for a missing key and so differs from Double, which lets one test cover both a
    // missing key and a wrong type.
    if (kind != Kind::Double) return "$0";
    return "$" + (getMoneyUnit ? getMoneyUnit->GetStringForValue(save().getDouble(key)) : std::string("0"));
  }
  if (type == "double") {
    if (kind != Kind::Double) return "0";
    return getMoneyUnit ? getMoneyUnit->GetStringForValueNumbers(save().getDouble(key)) : std::string("0");
  }
  if (type == "number") return kind == Kind::Int ? std::to_string(save().getInt(key)) : "0";
  return {};
}

void StatsObjectScript::refreshRows() {
  // Rows run to the shortest of the objects and the three arrays.
  const std::size_t rows = std::min({statsObj.size(), nameString.size(), namedata.size(), numType.size(), keys_.size()});
  // keys_ counts towards the limit, so before the first activation there are no rows to fill.
  for (std::size_t i = 0; i < rows; ++i) {
    vh::GameObject* land = statsObj[i].get();
    // The portrait list is left out of the limit: if it is shorter, the remaining rows are still
    // written in the landscape copy.
    vh::GameObject* port = i < statsObjPort.size() ? statsObjPort[i].get() : nullptr;
    // Passes a null object through as a null child, so an empty reference is not dereferenced
    // here.
    const auto child = [](vh::GameObject* o, const char* path) { return o ? o->findChild(path) : nullptr; };
    vh::ui::setText({child(land, "Text"), child(port, "Text")}, nameString[i]);
    const std::string& type = numType[i];
    // Any other type leaves the value as it is.
    if (type != "money" && type != "double" && type != "number") continue;
    vh::ui::setText({child(land, "Black/Text"), child(port, "Black/Text")}, valueText(i));
  }
}
