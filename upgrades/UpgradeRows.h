// What the cash and the programmer upgrade lists share: the row cards of both
// layouts (made from a prefab when the scene gives none), the bought flags with
// their old per-row keys, the ten slots of shown rows, and the two looks of a
// buy button. The lists write their cards through platform/ui_write.h.
#pragma once

#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/types.h"

namespace vh {
class Engine;
class SaveStore;
class UiButton;
class UiImage;
class UiText;
}  // namespace vh

namespace UpgradeRows {

// The parts of one card a list touches; any of them may be missing.
struct Card {
  vh::GameObject* object = nullptr;
  vh::UiImage* icon = nullptr;     // Icon/Icon
  vh::UiText* title = nullptr;     // Black/Text01
  vh::UiText* text02 = nullptr;    // Black/Text02
  vh::UiButton* buy = nullptr;     // BuyBtn
  vh::UiImage* base = nullptr;     // BuyBtn/Base
  vh::UiImage* border = nullptr;   // BuyBtn/Border
  vh::UiText* buyText = nullptr;   // BuyBtn/Text01
  vh::GameObject* borderObject = nullptr;
};
Card cardOf(vh::GameObject* object);

// The scene's card references, or, when it gives none, `count` copies of the
// prefab under `parent` named "Row0", "Row1", ... (nothing without a parent).
std::vector<vh::ObjectRef> cardsFor(vh::Engine& engine, std::vector<vh::ObjectRef> fromScene,
                                    const std::string& prefab, const vh::ObjectRef& parent, std::size_t count);

// The bought flags of a list, as the list's activation loads them:
//  - rows whose old key (legacyPrefix + target + "-upNum:" + row + "_" + world)
//    exists start bought; the keys are deleted and the flags saved at once;
//  - a saved list takes the place of those flags; none saved, a fresh list of
//    2n false entries is stored;
//  - the list in memory holds exactly one flag a row: a saved list that is
//    shorter (an old save, a cloud copy) is padded with false, a longer one cut.
std::vector<bool> loadBoughtFlags(vh::SaveStore& save, const std::string& listKey, const std::string& legacyPrefix,
                                  const std::vector<std::string>& targets, const std::string& world);

// The first (up to ten) unbought rows in catalogue order.
std::vector<int> slotsOf(const std::vector<bool>& bought);

struct Look {
  vh::Color base, border, text;
};
// The buy button of a card in one of the two looks (a part the card lacks is skipped).
void setLook(const Card& card, const Look& look);

// The portrait layout is on screen (GameManager.portraitcheck on
// "Managers/GameScreenManager"; landscape in a world without it).
bool portraitOnScreen(const vh::Engine& engine);
// Where a list's particles go after a buy: the buy button's border of the copy
// in the layout on screen.
vh::Vec3 particleAt(const vh::Engine& engine, const Card& land, const Card& port);

// Shows the cards of the rows in `slots` (ascending row indices), in both
// layouts, and hides every other card.
void showOnly(const std::vector<Card>& land, const std::vector<Card>& port, const std::vector<int>& slots);

}  // namespace UpgradeRows
