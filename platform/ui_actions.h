// Actions a scene binds to a button's onClick, as text:
//   "Managers/GameScreenManager:GameManager.OnShowScreen(3)"  a registered method
//   ".:SettingScript.BtnTapped(credits)"                      on a relative path
//   "send:OnShowTutorial(4)"                                  a bus message
// Paths are scene paths from the roots, or relative to the button's object ("."
// itself, "./Child", "../Sibling"). A message's argument is sent as an int when it
// is a whole number, a double when it is another number, a string otherwise, and
// as no payload when empty. Methods are registered by the component classes that
// offer them; the argument reaches them as text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vh {

class Component;
class GameObject;

using UiActionFn = std::function<void(Component& target, const std::string& argument)>;

// "GameManager.OnShowScreen"; a later registration of the same name replaces it.
void registerUiAction(std::string typeDotMethod, UiActionFn fn);
bool hasUiAction(std::string_view typeDotMethod);

// False (and the reason in *error) when the path, the component or the method is
// not there.
bool runUiAction(GameObject& from, std::string_view action, std::string* error);

// Relative ("." "./a" "../b") or root paths, inactive objects included.
GameObject* resolveUiPath(GameObject& from, std::string_view path);

}  // namespace vh
