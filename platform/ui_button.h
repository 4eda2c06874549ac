// UiButton: something to tap.
//
// - Click listeners are added and removed at run time; each gets an id. A click
//   runs the listeners present when it starts, in the order they were added; one
//   removed during the click does not run if it had not yet.
// - onClick holds actions bound in the scene (see ui_actions.h), run after the
//   listeners.
// - A tap reaches a button only while its object is active, the component enabled,
//   it is interactable (and so are the groups above it), and nothing that catches
//   taps is drawn over the point (see UiSystem).
// - target is the image tinted by the button's state; when the scene names none,
//   the image on the button's own object serves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui_image.h"

namespace vh {

class UiButton final : public Component {
 public:
  using ListenerId = std::uint64_t;
  using Listener = std::function<void()>;

  bool interactable = true;
  Ref<UiImage> target;
  std::vector<std::string> onClick;
  // Multiplied into the target's colour while not interactable.
  Color disabledTint{0.78f, 0.78f, 0.78f, 0.6f};

  static void fields(Fields<UiButton>& f) {
    f("interactable", &UiButton::interactable)("target", &UiButton::target)("onClick", &UiButton::onClick)(
        "disabledTint", &UiButton::disabledTint);
  }

  void onCreate() override;

  ListenerId addListener(Listener fn);
  // False when no listener has this id (already removed, or never added here).
  bool removeListener(ListenerId id);
  void removeAllListeners();
  std::size_t listenerCount() const;

  // Runs the listeners and the scene's actions, as a tap does. It does not check
  // whether a tap could reach the button (UiSystem::tap does).
  void click();
  // The number of clicks so far.
  int clicks() const { return clicks_; }

  UiImage* targetImage() const;

 private:
  struct Entry {
    ListenerId id;
    std::shared_ptr<Listener> fn;
    bool alive = true;
  };
  std::vector<Entry> listeners_;
  ListenerId nextId_ = 1;
  int clicks_ = 0;
};

}  // namespace vh
