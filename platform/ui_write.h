// Writing to the UI from game code, for both layouts at once.
//
// Every screen exists twice, a landscape and a portrait copy, and game code always
// writes both: `ui::setText({textTime, textTimePort}, "00:01")`. A target is any
// scene reference (Ref<UiText>, Ref<UiImage>, Ref<UiButton>, any other Ref<T> for
// its object, an ObjectRef), an object or a UI component pointer. An empty target,
// or an object without the part a call needs, is skipped: nothing happens and
// nothing is logged, since scenes leave copies out on purpose.
//
// Typed references reach their component directly; an object reference looks its
// part up at each call (an exact-type lookup, no string compares).
// Writes that change nothing (the same text, the same shown state) leave the
// element untouched, so a still screen stays still.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/types.h"
#include "platform/ui_button.h"
#include "platform/ui_group.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace vh::ui {

// One UI copy to write to.
class Target {
 public:
  Target() = default;
  Target(std::nullptr_t) {}
  Target(GameObject* object) : object_(object) {}
  Target(GameObject& object) : object_(&object) {}
  Target(const ObjectRef& ref) : object_(ref.get()) {}
  Target(UiText* text) : object_(text ? &text->gameObject() : nullptr), text_(text) {}
  Target(UiImage* image) : object_(image ? &image->gameObject() : nullptr), image_(image) {}
  Target(UiButton* button) : object_(button ? &button->gameObject() : nullptr), button_(button) {}
  template <class T>
  Target(const Ref<T>& ref) {
    if (!ref) return;
    object_ = &ref->gameObject();
    if constexpr (std::is_same_v<T, UiText>) text_ = ref.get();
    if constexpr (std::is_same_v<T, UiImage>) image_ = ref.get();
    if constexpr (std::is_same_v<T, UiButton>) button_ = ref.get();
  }

  explicit operator bool() const { return object_ != nullptr; }
  GameObject* object() const { return object_; }
  UiText* text() const { return text_ ? text_ : object_ ? object_->getComponent<UiText>() : nullptr; }
  UiImage* image() const { return image_ ? image_ : object_ ? object_->getComponent<UiImage>() : nullptr; }
  UiButton* button() const { return button_ ? button_ : object_ ? object_->getComponent<UiButton>() : nullptr; }
  UiGroup* group() const { return object_ ? object_->getComponent<UiGroup>() : nullptr; }
  // What a colour or sprite goes to: the image itself, or a button's own image.
  UiImage* paintable() const {
    if (image_) return image_;
    if (button_) return button_->targetImage();
    if (UiImage* i = image()) return i;
    UiButton* b = button();
    return b ? b->targetImage() : nullptr;
  }

 private:
  GameObject* object_ = nullptr;
  UiText* text_ = nullptr;
  UiImage* image_ = nullptr;
  UiButton* button_ = nullptr;
};

// Both copies (or any number of them) in one call.
using Targets = std::initializer_list<Target>;

// ---- labels
inline void setText(const Target& t, std::string_view text) {
  if (UiText* label = t.text(); label && label->text != text) label->setText(std::string(text));
}
inline void setText(Targets ts, std::string_view text) {
  for (const Target& t : ts) setText(t, text);
}
// The text of the first copy that has a label ("" when none has).
inline std::string textOf(const Target& t) {
  UiText* label = t.text();
  return label ? label->text : std::string();
}
// The colour a label writes in.
inline void setTextColor(const Target& t, Color color) {
  if (UiText* label = t.text()) label->color = color;
}
inline void setTextColor(Targets ts, Color color) {
  for (const Target& t : ts) setTextColor(t, color);
}
// The first label on the object or anywhere below it, inactive ones included (badges, cards).
inline UiText* labelIn(const Target& t) {
  if (UiText* label = t.text()) return label;
  return t.object() ? t.object()->getComponentInChildren<UiText>(true) : nullptr;
}
inline void setLabelIn(const Target& t, std::string_view text) {
  if (UiText* label = labelIn(t); label && label->text != text) label->setText(std::string(text));
}
inline void setLabelIn(Targets ts, std::string_view text) {
  for (const Target& t : ts) setLabelIn(t, text);
}

// ---- images
inline void setFill(const Target& t, float amount) {
  if (UiImage* i = t.image()) i->setFillAmount(amount);
}
inline void setFill(Targets ts, float amount) {
  for (const Target& t : ts) setFill(t, amount);
}
inline void setColor(const Target& t, Color color) {
  if (UiImage* i = t.paintable()) i->color = color;
}
inline void setColor(Targets ts, Color color) {
  for (const Target& t : ts) setColor(t, color);
}
inline void setSprite(const Target& t, const SpriteRef& sprite) {
  if (UiImage* i = t.paintable()) i->sprite = sprite;
}
inline void setSprite(Targets ts, const SpriteRef& sprite) {
  for (const Target& t : ts) setSprite(t, sprite);
}
// The image drawn or not (its object stays as it is).
inline void setImageEnabled(const Target& t, bool on) {
  if (UiImage* i = t.image(); i && i->enabled() != on) i->setEnabled(on);
}
inline void setImageEnabled(Targets ts, bool on) {
  for (const Target& t : ts) setImageEnabled(t, on);
}

// ---- buttons
// The button component on or off (an off button ignores taps).
inline void setButtonOn(const Target& t, bool on) {
  if (UiButton* b = t.button(); b && b->enabled() != on) b->setEnabled(on);
}
inline void setButtonOn(Targets ts, bool on) {
  for (const Target& t : ts) setButtonOn(t, on);
}
// Taps can reach the button, and it looks interactable.
inline void setInteractable(const Target& t, bool on) {
  if (UiButton* b = t.button()) b->interactable = on;
}
inline void setInteractable(Targets ts, bool on) {
  for (const Target& t : ts) setInteractable(t, on);
}
// Runs `onTap` at each tap of the button (nothing when the target has none).
inline void onClick(const Target& t, std::function<void()> onTap) {
  if (UiButton* b = t.button()) b->addListener(std::move(onTap));
}

// ---- objects
inline void setShown(const Target& t, bool shown) {
  if (GameObject* o = t.object(); o && o->activeSelf() != shown) o->setActive(shown);
}
inline void setShown(Targets ts, bool shown) {
  for (const Target& t : ts) setShown(t, shown);
}
// The alpha of the group on the object; one is added when it has none.
inline void setAlpha(const Target& t, float alpha) {
  GameObject* o = t.object();
  if (!o) return;
  UiGroup* g = t.group();
  if (!g) g = o->addComponent<UiGroup>();
  g->alpha = alpha;
}
inline void setAlpha(Targets ts, float alpha) {
  for (const Target& t : ts) setAlpha(t, alpha);
}
inline float alphaOf(const Target& t) {
  UiGroup* g = t.group();
  return g ? g->alpha : 1.0f;
}
inline Vec3 positionOf(const Target& t) { return t.object() ? t.object()->worldPosition() : Vec3{}; }
// The image of a child of the target ("Icon_Anim", "Gray").
inline UiImage* childImage(const Target& t, std::string_view child) {
  GameObject* c = t.object() ? t.object()->findChild(child) : nullptr;
  return c ? c->getComponent<UiImage>() : nullptr;
}
// The child at an index, or null.
inline GameObject* childAt(const Target& t, std::size_t index) {
  GameObject* o = t.object();
  return o && index < o->childCount() ? o->child(index) : nullptr;
}

}  // namespace vh::ui
