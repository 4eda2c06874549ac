// The cloud save document's rules, beside FirebaseDataBaseScript: the template,
// the keys a save cycle writes from the saved keys, the check a cloud copy
// passes before a restore, and the keys a restore writes. Pure functions of a
// document, the save store and a culture, so a table test needs no scene.
//
// Number text ("UserCash", the programmer totals, the earnings) is written in
// the invariant culture ("1.5E+20") and read invariant or in the device's
// culture, so a document survives a change of the device's language.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json_text.h"

namespace vh {
class Culture;
class SaveStore;
}  // namespace vh

namespace CloudSaveRules {

// The main world's name in its saved keys.
inline constexpr std::string_view kWorld = "Bitcoin";
// The main-world code table: "Generator_" + n is entry n - 1.
extern const std::array<const char*, 10> kCodes;

// The key names the settings give (FirebaseDataBaseScript's fields).
struct Names {
  std::string mainsceneName = "PalvexMainScene";
  std::string Currency_2 = "Programmers";
  std::string Currency_3 = "Gold";
};

// The longest lists and the highest level a restore accepts.
struct Limits {
  std::size_t programmerUpgrades = 0;
  std::size_t cashUpgrades = 0;
  std::size_t milestones = 0;
  int levelCap = 0;
};

std::string numberText(double value);
// A number text (or a JSON number); nullopt for anything else.
std::optional<double> readNumber(const vh::Json& value, const vh::Culture& device);

// The document a new install starts with (the mirror and the cloud copy).
vh::Json templateDocument(const Names& names);

// The state of a side business's opening from its saved key: "0" never bought,
// "" counting down, "2" open.
std::string openingText(const vh::SaveStore& save, std::string_view key);

// A save cycle's writes into the mirror `doc` (kept keys stay): the top level,
// the main world's node and "TutorialTrigger". Missing "TotalGold" and
// "TotalMoney_Bitcoin" are stored with their defaults first.
struct Who {
  std::string userId, userName, dateSave;
};
void fillDocument(vh::Json& doc, vh::SaveStore& save, const Names& names, const Who& who);

// "" when the copy may be restored for `userId`, else the first reason it may
// not (nothing is written then).
std::string validate(const vh::Json& copy, const std::string& userId, const Names& names, const Limits& limits,
                     const vh::Culture& device);

// The restore's writes (steps 1 and 3 to 8), for a copy that passed validate.
// Written again, unchanged, in the frame that opens the loading scene.
// `logSteps`: the first time only, the restore's log lines.
void restore(const vh::Json& copy, vh::SaveStore& save, const Names& names, const vh::Culture& device,
             bool logSteps = true);

}  // namespace CloudSaveRules
