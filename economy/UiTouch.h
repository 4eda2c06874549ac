// The few things the economy does to its UI objects, in one place: write a
// label, fill a bar, colour an image, put a sprite, switch a button, show or
// hide an object. Every call takes a scene reference that may be empty or name
// an object without the matching UI part; such a call does nothing.
#pragma once

#include <functional>
#include <string>

#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/types.h"

namespace UiTouch {

void setText(const vh::ObjectRef& label, const std::string& text);
void setFill(const vh::ObjectRef& image, float amount);
void setColor(const vh::ObjectRef& image, vh::Color color);
void setSprite(const vh::ObjectRef& image, const vh::SpriteRef& sprite);
// The button component on or off (an off button ignores taps and shows disabled).
void setButtonOn(const vh::ObjectRef& button, bool on);
// Taps can reach the button and its image looks interactable.
void setInteractable(const vh::ObjectRef& button, bool on);
void setShown(const vh::ObjectRef& object, bool shown);
vh::Vec3 positionOf(const vh::ObjectRef& object);
// Runs `onTap` at each tap of the button.
void onClick(const vh::ObjectRef& button, std::function<void()> onTap);

// The first text label among the object and its children (the badge).
void setTextInChildren(vh::GameObject* object, const std::string& text);

}  // namespace UiTouch
