/*
 * Builds and drives the row cards that upgrade lists show in two layouts. Scene objects or prefab
 * copies are resolved into cards of typed parts, the bought flags are loaded from the save, and
 * the first unbought rows picked from those flags decide which cards are visible. The functions
 * keep no state: the lists hold the cards and flags, and an index means the same row in each of
 * them.
 */
#include "upgrades/UpgradeRows.h"

#include "economy/GameManager.h"
#include "platform/engine.h"
#include "platform/save_store.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "platform/ui_write.h"

namespace UpgradeRows {

namespace {
template <class T>
T* partOf(vh::GameObject* o, std::string_view path) {
  // A missing object, child or component all end as null, so a card with an incomplete layout can
  // still be built.
  vh::GameObject* c = o ? o->findChild(path) : nullptr;
  return c ? c->getComponent<T>() : nullptr;
}
}  // namespace

Card cardOf(vh::GameObject* object) {
  Card c;
  c.object = object;
  if (!object) return c;
  c.icon = partOf<vh::UiImage>(object, "Icon/Icon");
  c.title = partOf<vh::UiText>(object, "Black/Text01");
  c.text02 = partOf<vh::UiText>(object, "Black/Text02");
  c.buy = partOf<vh::UiButton>(object, "BuyBtn");
  c.base = partOf<vh::UiImage>(object, "BuyBtn/Base");
  c.border = partOf<vh::UiImage>(object, "BuyBtn/Border");
  c.buyText = partOf<vh::UiText>(object, "BuyBtn/Text01");
  c.borderObject = object->findChild("BuyBtn/Border");
  return c;
}

std::vector<vh::ObjectRef> cardsFor(vh::Engine& engine, std::vector<vh::ObjectRef> fromScene,
                                    const std::string& prefab, const vh::ObjectRef& parent, std::size_t count) {
  // Any references from the scene win as they are, even when their number differs from `count`; an
  // unknown prefab likewise returns the empty list.
  if (!fromScene.empty() || !parent || prefab.empty()) return fromScene;
  const vh::GameObject* tpl = engine.prefab(prefab);
  if (!tpl) return fromScene;
  std::vector<vh::ObjectRef> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    vh::GameObject* row = engine.instantiate(*tpl, parent.get());
    row->setName("Row" + std::to_string(i));
    out[i].path = row->path();
    out[i].object = row;
  }
  return out;
}

std::vector<bool> loadBoughtFlags(vh::SaveStore& save, const std::string& listKey, const std::string& legacyPrefix,
                                  const std::vector<std::string>& targets, const std::string& world) {
  const std::size_t n = targets.size();
  std::vector<bool> flags(n, false);
  bool legacy = false;
  for (std::size_t a = 0; a < n; ++a) {
    // The row index is part of the key, so two rows with the same target stay apart: target "All"
    // in row 4 of world "W" gives the prefix followed by "All-upNum:4_W".
    const std::string key = legacyPrefix + targets[a] + "-upNum:" + std::to_string(a) + "_" + world;
    if (save.exists(key)) {
      // Deleting the key as it is read makes the conversion happen once.
      save.remove(key);
      flags[a] = true;
      legacy = true;
    }
  }
  if (legacy) save.setBoolList(listKey, flags);
  if (save.exists(listKey)) {
    flags = save.getBoolList(listKey);
  } else {
    flags.resize(2 * n, false);
    save.setBoolList(listKey, flags);
  }
  // A fresh list for 30 rows is stored with 60 entries, yet the caller gets 30.
  flags.resize(n, false);
  return flags;
}

std::vector<int> slotsOf(const std::vector<bool>& bought) {
  std::vector<int> slots;
  // Bought flags {true, false, true, false} give {1, 3}. The result is ascending, which showOnly
  // depends on.
  for (std::size_t i = 0; i < bought.size() && slots.size() < 10; ++i) {
    if (!bought[i]) slots.push_back(static_cast<int>(i));
  }
  return slots;
}

void setLook(const Card& card, const Look& look) {
  vh::ui::setColor(card.base, look.base);
  vh::ui::setColor(card.border, look.border);
  vh::ui::setTextColor(card.buyText, look.text);
}

bool portraitOnScreen(const vh::Engine& engine) {
  const vh::GameObject* o = engine.find("Managers/GameScreenManager");
  const GameManager* gm = o ? o->getComponent<GameManager>() : nullptr;
  return gm && gm->portraitcheck;
}

vh::Vec3 particleAt(const vh::Engine& engine, const Card& land, const Card& port) {
  // Falls back to the landscape card when the portrait copy does not exist.
  const Card& shown = portraitOnScreen(engine) && port.object ? port : land;
  return shown.borderObject ? shown.borderObject->worldPosition() : vh::Vec3{};
}

void showOnly(const std::vector<Card>& land, const std::vector<Card>& port, const std::vector<int>& slots) {
  std::size_t s = 0;
  for (std::size_t i = 0; i < land.size() && i < port.size(); ++i) {
    // One pass suffices because `slots` ascends: s moves on only after a match. With {3, 1} it
    // would wait for row 3 and never show row 1.
    const bool shown = s < slots.size() && slots[s] == static_cast<int>(i);
    if (shown) ++s;
    vh::ui::setShown({land[i].object, port[i].object}, shown);
  }
}

}  // namespace UpgradeRows
