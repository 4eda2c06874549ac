/*
 * Turns the text bound to a button into a call. runUiAction() splits it into place, method and
 * argument, then either sends a bus message or looks up the object, the registered function and
 * the component in turn, stopping at the first that is lacking with a reason in *error.
 * Registrations live in one map for the whole process, shared by all engines.
 */
#include "platform/ui_actions.h"

#include <charconv>
#include <map>

#include "platform/engine.h"
#include "platform/game_object.h"

namespace vh {

namespace {
std::map<std::string, UiActionFn, std::less<>>& actions() {
  // Made at first use, so a registration from another file's static initialiser finds it ready.
  // std::less<> lets a string_view be looked up without building a std::string.
  static std::map<std::string, UiActionFn, std::less<>> a;
  return a;
}

Payload argumentPayload(const std::string& arg) {
  if (arg.empty()) return NoPayload{};
  int i = 0;
  auto [pi, ei] = std::from_chars(arg.data(), arg.data() + arg.size(), i);
  // The whole text must be used up: "3" is an int, "3.5" stops the int at the dot and becomes a
  // double, "12a" stays text. A whole number too large for an int is sent as a double.
  if (ei == std::errc() && pi == arg.data() + arg.size()) return i;
  double d = 0;
  auto [pd, ed] = std::from_chars(arg.data(), arg.data() + arg.size(), d);
  if (ed == std::errc() && pd == arg.data() + arg.size()) return d;
  return arg;
}
}  // namespace

void registerUiAction(std::string typeDotMethod, UiActionFn fn) { actions()[std::move(typeDotMethod)] = std::move(fn); }

bool hasUiAction(std::string_view typeDotMethod) { return actions().find(typeDotMethod) != actions().end(); }

GameObject* resolveUiPath(GameObject& from, std::string_view path) {
  if (path == ".") return &from;
  if (path.starts_with("./")) return from.findChild(path.substr(2));
  // Each "../" climbs one level: "../../Shop" looks for Shop under the parent's parent. Climbing
  // past a root gives nullptr.
  if (path.starts_with("../")) {
    GameObject* up = from.parent();
    path.remove_prefix(3);
    while (up && path.starts_with("../")) {
      up = up->parent();
      path.remove_prefix(3);
    }
    if (!up) return nullptr;
    return path.empty() ? up : up->findChild(path);
  }
  return from.engine().findAny(path);
}

bool runUiAction(GameObject& from, std::string_view action, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  // The first '(' and the last ')' are taken, so an argument may hold brackets itself. Colons in
  // it do no harm either, as the colon is looked for in head alone.
  const auto open = action.find('(');
  const auto close = action.rfind(')');
  std::string arg;
  std::string_view head = action;
  if (open != std::string_view::npos) {
    if (close == std::string_view::npos || close < open) return fail("action \"" + std::string(action) + "\" lacks ')'");
    arg = std::string(action.substr(open + 1, close - open - 1));
    head = action.substr(0, open);
  }
  const auto colon = head.rfind(':');
  if (colon == std::string_view::npos) return fail("action \"" + std::string(action) + "\" lacks ':'");
  const std::string_view where = head.substr(0, colon);
  const std::string_view what = head.substr(colon + 1);
  if (where == "send") {
    from.engine().bus().send(what, argumentPayload(arg), 0, &from);
    return true;
  }
  GameObject* target = resolveUiPath(from, where);
  if (!target) return fail("no object \"" + std::string(where) + "\"");
  const auto dot = what.find('.');
  if (dot == std::string_view::npos) return fail("action \"" + std::string(action) + "\" lacks Type.Method");
  const std::string_view type = what.substr(0, dot);
  auto it = actions().find(what);
  if (it == actions().end()) return fail("no registered action \"" + std::string(what) + "\"");
  Component* c = target->getComponent(type);
  if (!c) return fail("no " + std::string(type) + " on " + target->path());
  it->second(*c, arg);
  return true;
}

}  // namespace vh
