/*
 * Plays make-believe ads inside the game's own interface, driven by frame(). A placement passed to
 * load() counts down in loading_, moves to loaded_, and is taken out again by show(), which opens
 * a full-screen overlay. When the play time runs out, frame() reports a reward and then a
 * completed close; the close button ends the ad as skipped, with no reward. A non-null overlay_
 * means that an ad is playing.
 */
#include "platform/local_ad_network.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_rect.h"
#include "platform/ui_text.h"

namespace vh {

LocalAdNetwork::LocalAdNetwork(Engine& engine, Timing timing) : engine_(&engine), timing_(timing) {}

LocalAdNetwork::~LocalAdNetwork() = default;

// Rounds up, so 4.2 seconds left reads "Reward in 5 s" and 0 appears only once the time is used
// up. Negative input also gives 0.
std::string LocalAdNetwork::countdownText(double secondsLeft) {
  const long long whole = std::max(0LL, static_cast<long long>(std::ceil(secondsLeft)));
  return "Reward in " + std::to_string(whole) + " s";
}

// Both arguments are ignored; the next frame() reports success.
void LocalAdNetwork::initialise(const std::string& /*appId*/, bool /*testMode*/) { initialising_ = true; }

void LocalAdNetwork::load(const std::string& placement) {
  {
    std::lock_guard lock(mutex_);
    if (loaded_.count(placement)) return;
  }
  // loading_ is used without the lock here and in frame(), so both must run on the same thread;
  // mutex_ covers loaded_.
  loading_.emplace(placement, timing_.loadSeconds);
}

bool LocalAdNetwork::ready(const std::string& placement) const {
  std::lock_guard lock(mutex_);
  return loaded_.count(placement) > 0;
}

void LocalAdNetwork::show(const std::string& placement) {
  bool had = false;
  {
    std::lock_guard lock(mutex_);
    // Erasing spends the loaded ad, so another show() needs a new load().
    had = loaded_.erase(placement) > 0;
  }
  if (!had || overlay_) {
    emitShowFailed(placement, had ? "an ad is already playing" : "no ad loaded");
    return;
  }
  playingPlacement_ = placement;
  // Set before buildOverlay(), which puts this time into the first countdown text.
  playLeft_ = timing_.playSeconds;
  buildOverlay();
  emitOpened(placement);
}

void LocalAdNetwork::frame(double deltaSeconds) {
  if (initialising_) {
    initialising_ = false;
    emitInitialised(true, "");
  }
  for (auto it = loading_.begin(); it != loading_.end();) {
    it->second -= deltaSeconds;
    // Reaching exactly zero counts as loaded: 1.0 second at 0.5 a frame is done on the second
    // frame.
    if (it->second > 0) {
      ++it;
      continue;
    }
    // Copied because the erase below destroys the key.
    const std::string placement = it->first;
    it = loading_.erase(it);
    {
      std::lock_guard lock(mutex_);
      // Inserted before the report, so ready() is already true when emitLoaded() is called.
      loaded_.insert(placement);
    }
    emitLoaded(placement);
  }
  if (!overlay_) return;
  playLeft_ -= deltaSeconds;
  if (playLeft_ > 0) {
    if (countdown_) countdown_->setText(countdownText(playLeft_));
    return;
  }
  // closeOverlay() clears playingPlacement_, so the name is saved for the two reports. Closing
  // first also means that overlay_ no longer blocks a show() by then.
  const std::string placement = playingPlacement_;
  closeOverlay();
  emitRewarded(placement);
  emitClosed(placement, AdCompletion::Completed);
}

void LocalAdNetwork::endEarly() {
  if (!overlay_) return;
  const std::string placement = playingPlacement_;
  closeOverlay();
  emitClosed(placement, AdCompletion::Skipped);
}

void LocalAdNetwork::closeOverlay() {
  engine_->destroy(overlay_);
  overlay_ = nullptr;
  // The text belongs to a child of the overlay, so this pointer must go along with it.
  countdown_ = nullptr;
  playingPlacement_.clear();
}

namespace {

GameObject* element(Engine& engine, GameObject* parent, const char* name, Vec3 anchorMin, Vec3 anchorMax, Vec3 size,
                    Vec3 position) {
  GameObject* o = engine.createObject(name, parent);
  o->transform().position = position;
  auto* rect = o->addComponent<UiRect>();
  rect->anchorMin = anchorMin;
  rect->anchorMax = anchorMax;
  rect->size = size;
  // Comes last, once position, anchors and size have their final values.
  rect->updateLayoutOffset();
  return o;
}

UiText* label(GameObject* o, std::string text, float size, Color color) {
  auto* t = o->addComponent<UiText>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = color;
  t->richText = false;
  return t;
}

}  // namespace

void LocalAdNetwork::buildOverlay() {
  Engine& e = *engine_;
  // A full-screen panel that swallows every tap meant for the game below it.
  overlay_ = element(e, nullptr, "AdOverlay", {0, 0, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, 0});
  auto* shade = overlay_->addComponent<UiImage>();
  shade->color = Color{0.05f, 0.05f, 0.08f, 0.96f};
  e.keepAcrossLoads(overlay_);

  GameObject* title = element(e, overlay_, "Title", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {640, 80, 0}, {0, 60, 0});
  label(title, "Advertisement", 48, Color{1, 1, 1, 1});
  GameObject* count = element(e, overlay_, "Countdown", {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {640, 60, 0}, {0, -20, 0});
  countdown_ = label(count, countdownText(playLeft_), 32, Color{1, 0.84f, 0, 1});

  GameObject* close = element(e, overlay_, "Close", {1, 1, 0}, {1, 1, 0}, {72, 72, 0}, {-56, -56, 0});
  auto* face = close->addComponent<UiImage>();
  face->color = Color{0.3f, 0.3f, 0.35f, 1};
  face->shape = "circle";
  auto* button = close->addComponent<UiButton>();
  // The listener holds a raw this, so the network must outlive the button.
  button->addListener([this] { endEarly(); });
  GameObject* x = element(e, close, "Label", {0, 0, 0}, {1, 1, 0}, {0, 0, 0}, {0, 0, 0});
  label(x, "X", 36, Color{1, 1, 1, 1});
}

}  // namespace vh
