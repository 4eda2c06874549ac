/*
 * Sells an offer through a popup made from a prefab, with no money involved. A non-null popup_
 * marks a purchase as open, and offer_ and message_ belong to it. Buying sends the stored message
 * on the engine's bus; closing the popup or ending the scene sends nothing. Each of these endings
 * clears all three fields, so another purchase can start.
 */
#include "platform/store.h"

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui_button.h"
#include "platform/ui_write.h"

namespace vh {

namespace {
// Registered once during static initialisation; the lookup at each scene end skips an engine that
// has no store.
[[maybe_unused]] const bool kSceneEndHook = [] {
  Engine::atEverySceneEnd([](Engine& e) {
    if (Store* s = e.addOn<Store>()) s->sceneEnded();
  });
  return true;
}();

constexpr const char* kLayouts[] = {"Land", "Port"};
}  // namespace

Store& Store::of(Engine& engine) {
  Store* s = engine.addOn<Store>();
  if (!s) missingAddOn("Store");
  return *s;
}

Store::Store(Engine& engine) : engine_(&engine) {}

Store::~Store() = default;

std::string Store::priceText(std::string_view /*offerId*/) const { return std::string(kPrice); }

bool Store::purchase(std::string offerId, std::string completingMessage) {
  if (popup_) {
    logLine("Store: the purchase of \"" + offer_ + "\" is open; \"" + offerId + "\" is not started");
    return false;
  }
  // Looked up before any field changes, so a failed start leaves no purchase open.
  const GameObject* tmpl = engine_->prefab("StorePopup");
  if (!tmpl) {
    logLine("Store: no popup to sell \"" + offerId + "\" in (prefabs/StorePopup.json); nothing is bought");
    return false;
  }
  popup_ = engine_->instantiate(*tmpl);
  offer_ = std::move(offerId);
  message_ = std::move(completingMessage);
  // Both layouts get the same texts and listeners, found under paths such as "Land/Box"; one the
  // prefab lacks is skipped.
  for (const char* layout : kLayouts) {
    GameObject* box = popup_->findChild(std::string(layout) + "/Box");
    if (!box) continue;
    ui::setText(box->findChild("Notice"), std::string(kNotice));
    ui::setText(box->findChild("Offer"), offer_);
    ui::setText(box->findChild("Buy/Price"), priceText(offer_));
    if (auto* b = ui::Target(box->findChild("Buy")).button()) b->addListener([this] { buy(); });
    if (auto* b = ui::Target(box->findChild("Close")).button()) b->addListener([this] { close(); });
  }
  logLine("Store: test purchase of \"" + offer_ + "\" offered");
  return true;
}

void Store::buy() {
  // A press after the purchase has ended does nothing, so its message goes out at most once.
  if (!popup_) return;
  // Copied because forget() clears both fields. It runs before the send so that a receiver
  // starting another purchase finds none open.
  const std::string offer = offer_, message = message_;
  forget();
  logLine("Store: \"" + offer + "\" bought in the test store (nothing charged)");
  engine_->bus().send(message, 0, 0, this);
}

void Store::close() {
  if (!popup_) return;
  logLine("Store: the purchase of \"" + offer_ + "\" closed; nothing bought");
  forget();
}

void Store::forget() {
  if (popup_) engine_->destroy(popup_);
  popup_ = nullptr;
  offer_.clear();
  message_.clear();
}

// Doesn't go through forget(), which would call destroy on the popup.
void Store::sceneEnded() {
  if (!popup_) return;
  logLine("Store: the world changed while \"" + offer_ + "\" was offered; nothing bought");
  // The popup was a root of the scene that went: it is gone already.
  popup_ = nullptr;
  offer_.clear();
  message_.clear();
}

}  // namespace vh
