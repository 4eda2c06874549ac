// The store that sells the offers: the local test store, which charges nothing.
//
// - purchase(offerId, completingMessage) opens the test-purchase popup ("Test
//   purchase, nothing is charged", both layouts, over everything of the scene),
//   naming the offer. Buy sends `completingMessage` with int 0, delay 0, and
//   closes the popup; Close closes it and sends nothing. The game's grant listens
//   for that message, as it would for a real store's answer, so a script may tap
//   Buy ("StorePopup/Land/Box/Buy", "StorePopup/Port/Box/Buy") or `send` the
//   message itself.
// - One purchase at a time: a purchase asked for while the popup is open is
//   refused with a log line (the open one stays).
// - The popup belongs to the scene it was opened in: a scene change closes it
//   without buying, with a log line.
// - priceText(offerId) is the text a price label shows: "TEST" for every offer.
// - Store::of(engine): an engine add-on installed by installAddOns; main thread
//   only. The popup is built from data/prefabs/StorePopup.json; without it the
//   purchase is logged and nothing opens.
#pragma once

#include <string>
#include <string_view>

namespace vh {

class Engine;
class GameObject;

class Store {
 public:
  static constexpr std::string_view kNotice = "Test purchase, nothing is charged";
  static constexpr std::string_view kPrice = "TEST";

  static Store& of(Engine& engine);

  explicit Store(Engine& engine);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Opens the popup for `offerId`; false (and a log line) when it cannot.
  bool purchase(std::string offerId, std::string completingMessage);
  std::string priceText(std::string_view offerId) const;

  // The popup is open for an offer.
  bool open() const { return popup_ != nullptr; }
  const std::string& offer() const { return offer_; }
  const std::string& completingMessage() const { return message_; }

  // The popup's two buttons.
  void buy();
  void close();

  // The scene went: its popup went with it.
  void sceneEnded();

 private:
  void forget();

  Engine* engine_;
  GameObject* popup_ = nullptr;
  std::string offer_;
  std::string message_;
};

}  // namespace vh
