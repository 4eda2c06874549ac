/*
 * Moves a player's progress between the local save store and a JSON document. fillDocument reads
 * the saved keys into the document; validate checks a copy without writing anything; restore
 * writes a copy back and, relying on that check, unwraps its numbers and booleans without testing
 * them again. The tables textEntries and listEntries pair document keys with saved keys and serve
 * all three, so a key changed there changes for writing, checking and reading together.
 */
#include "services/CloudSaveRules.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/culture.h"
#include "platform/log.h"
#include "platform/save_store.h"

namespace CloudSaveRules {

// The position is part of the document format: Generator_1 is Miner and Generator_10 is ICO.
// Reordering the table would restore the levels of existing documents onto other businesses.
const std::array<const char*, 10> kCodes = {"Miner",   "ETH", "DodgeCoin",      "BTCCash",    "LiteCoin",
                                            "Ripple",  "NEO", "SmartContracts", "BlockChain", "ICO"};

namespace {

using vh::Json;

std::string worldKey(std::string_view prefix) { return std::string(prefix) + std::string(kWorld); }
std::string tag(const char* code, const char* name) { return vh::SaveStore::tagKey(std::string("btnName_") + code, name); }

// The node's number-text entries: document key (after "Total"/"BonusPer" +
// Currency_2 where it says so) and the saved key of the main world.
struct TextEntry {
  std::string key;
  std::string saved;
};
// The order matters: fillDocument writes entries 0 to 4 before "TotalReset" and entries 5 and 6
// after it, and restore picks entries by index. A new entry in the middle would shift both.
std::vector<TextEntry> textEntries(const Names& n) {
  return {
      {"UserCash", worldKey("TotalMoney_")},
      {"Total" + n.Currency_2, worldKey("TotalAngel_")},
      {"Total" + n.Currency_2 + "Claim", worldKey("TotalAngelClaim_")},
      {"Total" + n.Currency_2 + "Sacrifice", worldKey("TotalAngelSacrifice_")},
      {"BonusPer" + n.Currency_2, worldKey("BonusPerAngel")},
      {"TotalSeasonEarning", worldKey("TotalSeasonEarning_")},
      {"TotalLifeTimeEarning", worldKey("TotalLifeTimeEarning_")},
  };
}

// The three optional lists: document key, item prefix, saved key.
struct ListEntry {
  std::string key, item, saved;
  // Points at the field of Limits that bounds the list, and also tells the kinds apart:
  // Limits::milestones marks the list saved as a plain count, while the other two are saved as
  // lists of booleans.
  std::size_t Limits::*limit;
};
std::vector<ListEntry> listEntries(const Names& n) {
  return {
      {n.Currency_3 + "Unlock", n.Currency_3 + "Unlock_", worldKey("GoldUnlock_"), &Limits::milestones},
      {n.Currency_2 + "UpgradeList", n.Currency_2 + "Upgrade_", worldKey("AngelUpgradeList_"),
       &Limits::programmerUpgrades},
      {"CashUpgradeList", "CashUpgrade_", worldKey("UpgradeList_"), &Limits::cashUpgrades},
  };
}

const Json* member(const Json& o, const std::string& key) {
  if (!o.is_object()) return nullptr;
  auto it = o.find(key);
  return it == o.end() ? nullptr : &*it;
}

// An object of `count` entries "PREFIX" + i, built in one pass: the keys are
// new, so none is looked up (a lookup walks the object's keys in order).
Json listObject(const std::string& prefix, std::size_t count, const std::function<bool(std::size_t)>& item) {
  Json list = Json::object();
  auto& entries = list.get_ref<Json::object_t&>();
  entries.reserve(count);
  for (std::size_t i = 0; i < count; ++i) entries.emplace_back(prefix + std::to_string(i), item(i));
  return list;
}

// Items "PREFIX" + i of a list object, i = 0 to its entry count - 1; a missing
// item reads false.
std::vector<bool> listItems(const Json& list, const std::string& prefix) {
  std::vector<bool> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Looked up by number, not by position, so the order of the entries in the document does not
    // matter: with item 1 written before item 0, item 0 still comes first in the result.
    const Json* v = member(list, prefix + std::to_string(i));
    out.push_back(v && v->is_boolean() && v->get<bool>());
  }
  return out;
}

// A float counts as whole when it has no fraction: 12.0 gives 12, while 12.5, a text or a boolean
// gives nullopt. The result stays a double, so a caller can test its range before narrowing it to
// int.
std::optional<double> wholeNumber(const Json& v) {
  if (v.is_number_integer()) return v.get<double>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (std::isfinite(d) && std::trunc(d) == d) return d;
  }
  return std::nullopt;
}

}  // namespace

std::string numberText(double value) { return vh::Culture::invariant().toText(value); }

std::optional<double> readNumber(const Json& value, const vh::Culture& device) {
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;
  const std::string& text = value.get_ref<const std::string&>();
  // Invariant text holds only digits, a point, a sign and an exponent; anything
  // else (a decimal comma) was written in the device's culture.
  const bool plain = text.find_first_not_of("0123456789.+-Ee ") == std::string::npos;
  // "1.5E+20" gets the invariant reading; "1,5" holds a comma and goes straight to the device's
  // culture. A plain text that the invariant parser refuses falls through to the device's culture
  // too.
  if (plain) {
    if (auto v = vh::Culture::invariant().parseNumber(text)) return v;
  }
  return device.parseNumber(text);
}

// Amounts are texts and counts are numbers, the types validate asks for: a bare number under
// "UserCash" would be refused there. The optional lists and the top-level keys are left for
// fillDocument to add.
Json templateDocument(const Names& names) {
  Json node = Json::object();
  node["UserCash"] = "0";
  node["Total" + names.Currency_2] = "0";
  node["Total" + names.Currency_2 + "Claim"] = "0";
  node["Total" + names.Currency_2 + "Sacrifice"] = "0";
  node["BonusPer" + names.Currency_2] = "0";
  node["TotalReset"] = 0;
  node["TotalSeasonEarning"] = "0";
  node["TotalLifeTimeEarning"] = "0";
  Json generators = Json::object();
  for (std::size_t n = 1; n <= kCodes.size(); ++n) {
    Json g = Json::object();
    g["Manager"] = false;
    g["Accountant"] = false;
    g["Level"] = 0;
    generators["Generator_" + std::to_string(n)] = std::move(g);
  }
  node["Generators"] = std::move(generators);
  Json doc = Json::object();
  doc[names.mainsceneName] = std::move(node);
  return doc;
}

// Presence is tested first because an absent key and a stored 0 mean different things: the first
// gives "0", the second, being no longer above 0, gives "2".
std::string openingText(const vh::SaveStore& save, std::string_view key) {
  if (!save.exists(key)) return "0";
  return save.getFloat(key, 0) > 0 ? "" : "2";
}

void fillDocument(Json& doc, vh::SaveStore& save, const Names& names, const Who& who) {
  // Anything but an object is replaced, because indexing an array, a number or a text by key
  // throws. An object keeps whatever keys are not written here.
  if (!doc.is_object()) doc = Json::object();
  if (!save.exists("TotalGold")) save.setDouble("TotalGold", 10);
  if (!save.exists(worldKey("TotalMoney_"))) save.setDouble(worldKey("TotalMoney_"), 100);
  doc["UserId"] = who.userId;
  doc["UserName"] = who.userName;
  doc[names.Currency_3] = save.getDouble("TotalGold", 10);
  doc["DateSave"] = who.dateSave;
  doc["OpenResort"] = openingText(save, "OpenResort");
  doc["OpenOldSchool"] = openingText(save, "OpenOldSchool");

  // Taken after the top-level keys are in: an object keeps its entries in one growing block, as
  // the reserve in listObject shows, so adding a key to doc could move the node and leave this
  // reference dangling. For the same reason the lists join the node only when the generators are
  // finished.
  Json& node = doc[names.mainsceneName];
  if (!node.is_object()) node = Json::object();
  const std::vector<TextEntry> texts = textEntries(names);
  // In the node's order: the five totals, the claims count, then the earnings.
  for (std::size_t i = 0; i < 5; ++i) node[texts[i].key] = numberText(save.getDouble(texts[i].saved, 0));
  node["TotalReset"] = save.getInt(worldKey("TotalReset"), 0);
  for (std::size_t i = 5; i < texts.size(); ++i) node[texts[i].key] = numberText(save.getDouble(texts[i].saved, 0));

  Json& generators = node["Generators"];
  if (!generators.is_object()) generators = Json::object();
  for (std::size_t n = 1; n <= kCodes.size(); ++n) {
    Json g = Json::object();
    g["Manager"] = save.getBool(tag(kCodes[n - 1], "HasManager"), false);
    g["Accountant"] = save.getBool(tag(kCodes[n - 1], "HasAccountant"), false);
    g["Level"] = save.getInt(tag(kCodes[n - 1], "Level"), 0);
    generators["Generator_" + std::to_string(n)] = std::move(g);
  }

  for (const ListEntry& l : listEntries(names)) {
    // Without the saved key, a list already in the mirror stays as it is; a saved but empty list
    // replaces it with an empty object.
    if (!save.exists(l.saved)) continue;
    if (l.limit == &Limits::milestones) {
      // The milestones reached are a count: that many entries, all true.
      const int count = std::max(0, save.getInt(l.saved, 0));
      // A count of 3 gives items 0 to 2. The clamp to 0 above matters for this cast, since a
      // negative count would turn into a huge size.
      node[l.key] = listObject(l.item, static_cast<std::size_t>(count), [](std::size_t) { return true; });
    } else {
      const std::vector<bool> flags = save.getBoolList(l.saved);
      node[l.key] = listObject(l.item, flags.size(), [&flags](std::size_t i) { return static_cast<bool>(flags[i]); });
    }
  }

  if (save.exists("TotalTutorial")) {
    const std::vector<bool> flags = save.getBoolArray("TotalTutorial");
    doc["TutorialTrigger"] =
        listObject("Tutorial_", flags.size(), [&flags](std::size_t i) { return static_cast<bool>(flags[i]); });
  } else if (!doc.contains("TutorialTrigger")) {
    doc["TutorialTrigger"] = Json::object();
  }
}

// Stops at the first failure. Apart from "UserId", a member may be missing, and restore then
// leaves its saved key alone; a member that is present must have a type restore can read, because
// restore does not look again.
std::string validate(const Json& copy, const std::string& userId, const Names& names, const Limits& limits,
                     const vh::Culture& device) {
  if (!copy.is_object()) return "the cloud copy is not an object";
  const Json* id = member(copy, "UserId");
  if (!id || !id->is_string() || id->get_ref<const std::string&>() != userId) {
    return "the cloud copy is not the signed-in user's";
  }
  auto amount = [&](const Json& v, const std::string& what) -> std::string {
    const std::optional<double> d = readNumber(v, device);
    if (!d || !std::isfinite(*d) || *d < 0) return what + " is no finite amount of 0 or more";
    return "";
  };
  auto whole = [&](const Json& v, const std::string& what) -> std::string {
    const std::optional<double> d = wholeNumber(v);
    // The range is tested on the double, before any narrowing: with a cap of 1000, 1e12 is refused
    // here, so the int casts in restore meet only values that fit. The cap bounds "TotalReset" as
    // well as the levels.
    if (!d || *d < 0 || *d > limits.levelCap) return what + " is no whole number from 0 to " + std::to_string(limits.levelCap);
    return "";
  };
  if (const Json* gold = member(copy, names.Currency_3)) {
    if (!gold->is_number()) return names.Currency_3 + " is not a number";
    if (std::string why = amount(*gold, names.Currency_3); !why.empty()) return why;
  }
  if (const Json* trigger = member(copy, "TutorialTrigger")) {
    if (!trigger->is_object()) return "TutorialTrigger is not an object";
    // No entries is a document written before the tutorial began: it leaves the flags.
    if (trigger->size() > 14) return "TutorialTrigger has more than 14 entries";
    for (const auto& [k, v] : trigger->items()) {
      if (!v.is_boolean()) return "TutorialTrigger " + k + " is not a boolean";
    }
  }
  const Json* node = member(copy, names.mainsceneName);
  if (!node) return "";
  if (!node->is_object()) return names.mainsceneName + " is not an object";
  for (const TextEntry& t : textEntries(names)) {
    const Json* v = member(*node, t.key);
    if (!v) continue;
    if (!v->is_string()) return t.key + " is not a number text";
    if (std::string why = amount(*v, t.key); !why.empty()) return why;
  }
  if (const Json* resets = member(*node, "TotalReset")) {
    if (std::string why = whole(*resets, "TotalReset"); !why.empty()) return why;
  }
  if (const Json* generators = member(*node, "Generators")) {
    if (!generators->is_object()) return "Generators is not an object";
    for (std::size_t n = 1; n <= kCodes.size(); ++n) {
      const std::string name = "Generator_" + std::to_string(n);
      const Json* g = member(*generators, name);
      if (!g) continue;
      if (!g->is_object()) return name + " is not an object";
      for (const char* flag : {"Manager", "Accountant"}) {
        const Json* v = member(*g, flag);
        if (v && !v->is_boolean()) return name + " " + flag + " is not a boolean";
      }
      if (const Json* level = member(*g, "Level")) {
        if (std::string why = whole(*level, name + " Level"); !why.empty()) return why;
      }
    }
  }
  for (const ListEntry& l : listEntries(names)) {
    const Json* list = member(*node, l.key);
    if (!list) continue;
    if (!list->is_object()) return l.key + " is not an object";
    // Reads the field of limits this entry points at. The milestones list needs the bound too,
    // since its size alone becomes the saved count. With a default Limits every bound is 0, and a
    // single entry is refused.
    if (list->size() > limits.*l.limit) {
      return l.key + " has " + std::to_string(list->size()) + " entries, more than the " +
             std::to_string(limits.*l.limit) + " there are";
    }
    for (const auto& [k, v] : list->items()) {
      if (!v.is_boolean()) return l.key + " " + k + " is not a boolean";
    }
  }
  return "";
}

void restore(const Json& copy, vh::SaveStore& save, const Names& names, const vh::Culture& device, bool logSteps) {
  save.setInt("OnShowRestorDataPopup", 1);
  if (const Json* gold = member(copy, names.Currency_3)) save.setDouble("TotalGold", *readNumber(*gold, device));
  if (const Json* trigger = member(copy, "TutorialTrigger"); trigger && !trigger->empty()) {
    save.setBoolArray("TotalTutorial", listItems(*trigger, "Tutorial_"));
    if (logSteps) vh::logLine("TotalTutorial Done");
  }
  const Json* node = member(copy, names.mainsceneName);
  if (!node) return;
  const std::vector<TextEntry> texts = textEntries(names);
  auto restoreText = [&](const TextEntry& t) {
    if (const Json* v = member(*node, t.key)) save.setDouble(t.saved, *readNumber(*v, device));
  };
  restoreText(texts[0]);  // the cash first, then the lists and the rows

  for (const ListEntry& l : listEntries(names)) {
    const Json* list = member(*node, l.key);
    if (!list) continue;
    const std::vector<bool> items = listItems(*list, l.item);
    // Only the number of entries is stored here, not their flags: the reverse of fillDocument,
    // where a count of 3 becomes three true entries.
    if (l.limit == &Limits::milestones) {
      save.setInt(l.saved, static_cast<std::int32_t>(items.size()));
    } else {
      save.setBoolList(l.saved, items);
      if (logSteps && l.key == "CashUpgradeList") vh::logLine("Load CashUpgradeList");
    }
  }

  if (const Json* generators = member(*node, "Generators")) {
    for (std::size_t n = 1; n <= kCodes.size(); ++n) {
      const Json* g = member(*generators, "Generator_" + std::to_string(n));
      if (!g) continue;
      const char* code = kCodes[n - 1];
      if (const Json* v = member(*g, "Manager")) save.setBool(tag(code, "HasManager"), v->get<bool>());
      if (const Json* v = member(*g, "Accountant")) save.setBool(tag(code, "HasAccountant"), v->get<bool>());
      const Json* level = member(*g, "Level");
      // Without a level the row's open state stays as it was too, since "Unlocked" and "Status"
      // are written only along with a level.
      if (!level) continue;
      int written = static_cast<int>(*wholeNumber(*level));
      // The first business is always open: a level of 0 comes back as 1.
      if (n == 1 && written == 0) written = 1;
      save.setInt(tag(code, "Level"), written);
      save.setInt(tag(code, "Unlocked"), 0);
      // The status follows the level: Generator_3 is stored as false at level 0 and as true at
      // level 5, while Generator_1 is true at any level.
      save.setBool(tag(code, "Status"), n == 1 || written != 0);
    }
  }

  // The earnings, the programmers claimed, owned and spent, the claims and the bonus.
  restoreText(texts[5]);
  restoreText(texts[6]);
  restoreText(texts[2]);
  restoreText(texts[1]);
  restoreText(texts[3]);
  if (const Json* resets = member(*node, "TotalReset")) {
    save.setInt(worldKey("TotalReset"), static_cast<std::int32_t>(*wholeNumber(*resets)));
  }
  restoreText(texts[4]);
}

}  // namespace CloudSaveRules
