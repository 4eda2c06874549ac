/*
 * Keeps a button's run-time listeners and runs them on click(), followed by the scene's actions.
 * Removing a listener only marks its entry dead; the next click() erases dead entries before it
 * runs anything.
 */
#include "platform/ui_button.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui_actions.h"

namespace vh {

VH_COMPONENT(UiButton);

void UiButton::onCreate() {
  if (!target) target.ptr = gameObject().getComponent<UiImage>();
}

UiImage* UiButton::targetImage() const {
  if (target) return target.get();
  return gameObject().getComponent<UiImage>();
}

UiButton::ListenerId UiButton::addListener(Listener fn) {
  const ListenerId id = nextId_++;
  // The function sits behind a shared_ptr so that a click's snapshot shares it: a listener that
  // removes itself and clicks again, which erases its entry, still finishes running.
  listeners_.push_back({id, std::make_shared<Listener>(std::move(fn)), true});
  return id;
}

bool UiButton::removeListener(ListenerId id) {
  for (auto& e : listeners_) {
    if (e.id == id && e.alive) {
      e.alive = false;
      return true;
    }
  }
  return false;
}

void UiButton::removeAllListeners() {
  for (auto& e : listeners_) e.alive = false;
}

std::size_t UiButton::listenerCount() const {
  return static_cast<std::size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return e.alive; }));
}

void UiButton::click() {
  ++clicks_;
  // Drop removed entries first, then run a snapshot so listeners may add and
  // remove others safely.
  std::erase_if(listeners_, [](const Entry& e) { return !e.alive; });
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> snapshot;
  snapshot.reserve(listeners_.size());
  for (const auto& e : listeners_) snapshot.emplace_back(e.id, e.fn);
  for (const auto& [id, fn] : snapshot) {
    // Looked up by id each time, since an earlier listener may have added entries and moved the
    // vector's storage.
    const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                        [id = id](const Entry& e) { return e.id == id && e.alive; });
    if (stillThere) (*fn)();
  }
  for (const std::string& action : onClick) {
    std::string error;
    // A failing action is logged and the ones after it still run.
    if (!runUiAction(gameObject(), action, &error)) logLine("UiButton " + gameObject().path() + ": " + error);
  }
}

}  // namespace vh
