#include "platform/scene_file.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/engine.h"
#include "platform/log.h"

namespace vh {

namespace {

constexpr int kMaxPrefabDepth = 16;
// Our deepest file nests 18 levels; anything far deeper is a broken file, and the
// loader (and the object tree it builds) walks it recursively.
constexpr int kMaxJsonDepth = 64;

// How deeply a value nests, counted without recursion so that a hostile file
// cannot exhaust the stack before it is refused.
int nestingDepth(const Json& root) {
  int deepest = 0;
  std::vector<std::pair<const Json*, int>> todo{{&root, 1}};
  while (!todo.empty()) {
    auto [j, d] = todo.back();
    todo.pop_back();
    if (!j->is_structured()) continue;
    deepest = std::max(deepest, d);
    if (deepest > kMaxJsonDepth) break;
    for (const Json& v : *j) todo.push_back({&v, d + 1});
  }
  return deepest;
}

// The entry's name for messages; a missing or non-text name shows as "?".
std::string shownName(const Json& j) {
  auto it = j.find("name");
  return it != j.end() && it->is_string() ? it->get<std::string>() : "?";
}

std::string_view jsonKind(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    default: return "an unreadable value";
  }
}

// The list a "${p}" entry of a list stands for, or nullptr when it is not one.
const Json* spreadParameter(const Json& entry, const Json& params) {
  if (!entry.is_string()) return nullptr;
  const std::string& s = entry.get_ref<const std::string&>();
  if (s.size() <= 3 || !s.starts_with("${") || s.back() != '}' || s.find('}') != s.size() - 1) return nullptr;
  auto it = params.find(s.substr(2, s.size() - 3));
  return it != params.end() && it->is_array() ? &*it : nullptr;
}

std::string joinPath(const GameObject* parent, const std::string& name) {
  return parent ? parent->path() + "/" + name : name;
}

// Resolves a reference path for the scene being built: relative to the holder,
// or from the new scene's roots (inactive objects included), then the persistent
// objects.
// The roots are looked up by name through an index, so a scene of many roots
// with references between them resolves in time proportional to its size.
class BuildResolver : public RefResolver {
 public:
  // `forScene`: the roots are a scene about to replace the loaded one, so a path
  // they do not hold may name only a persistent object; an object of the loaded
  // scene would be gone by the time the new scene runs.
  BuildResolver(const std::vector<std::unique_ptr<GameObject>>& roots, const Engine& engine, bool& reachedScene,
                bool forScene)
      : engine_(engine), reachedScene_(reachedScene), forScene_(forScene) {
    for (const auto& r : roots) byName_.emplace(r->name(), r.get());
  }
  GameObject* resolve(const GameObject& from, std::string_view path) const override {
    if (path == "." || path.starts_with("./") || path.starts_with("..")) return from.findChild(path);
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Roots of one name in scene order (a multimap keeps equal keys in insertion order).
    auto [first, last] = byName_.equal_range(head);
    for (auto it = first; it != last; ++it) {
      GameObject* r = it->second;
      GameObject* found = slash == std::string_view::npos ? r : r->findChild(path.substr(slash + 1));
      if (found) return found;
    }
    if (forScene_) {
      for (const auto& kept : engine_.persistentRoots()) {
        if (kept->name() != head) continue;
        if (GameObject* found = slash == std::string_view::npos ? kept.get() : kept->findChild(path.substr(slash + 1))) {
          return found;
        }
      }
      return nullptr;
    }
    GameObject* found = engine_.findAny(path);
    if (found) {
      const GameObject* root = found;
      while (root->parent()) root = root->parent();
      const auto& kept = engine_.persistentRoots();
      if (std::none_of(kept.begin(), kept.end(), [&](const auto& p) { return p.get() == root; })) {
        reachedScene_ = true;
      }
    }
    return found;
  }

 private:
  std::multimap<std::string, GameObject*, std::less<>> byName_;
  const Engine& engine_;
  bool& reachedScene_;
  bool forScene_;
};

}  // namespace

bool isSafeAssetName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    const std::size_t slash = name.find('/', start);
    const std::string_view part = name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
      if (!ok) return false;
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

bool SceneBuilder::fail(const std::string& file, const std::string& where, const std::string& what) {
  if (error_.empty()) error_ = file + ": " + (where.empty() ? "" : where + ": ") + what;
  return false;
}

std::optional<Json> SceneBuilder::readFile(const std::filesystem::path& path, const std::string& shown) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fail(shown, "", "file not found");
    return std::nullopt;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json j = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  if (j.is_discarded()) {
    fail(shown, "", "not valid JSON");
    return std::nullopt;
  }
  if (nestingDepth(j) > kMaxJsonDepth) {
    fail(shown, "", "nests more than " + std::to_string(kMaxJsonDepth) + " levels deep");
    return std::nullopt;
  }
  return j;
}

// Replaces parameters in every string of a prefab's JSON.
bool SceneBuilder::substitute(Json& j, const Json& params, const std::string& file) {
  if (j.is_object()) {
    for (auto& [key, value] : j.items()) {
      if (!substitute(value, params, file)) return false;
    }
    return true;
  }
  if (j.is_array()) {
    // An entry that is only a parameter holding a list is spread into the list, so
    // a prefab can leave a place for its user's own entries among its own.
    Json out = Json::array();
    for (auto& value : j) {
      if (const Json* spread = spreadParameter(value, params)) {
        for (const Json& v : *spread) out.push_back(v);
        continue;
      }
      if (!substitute(value, params, file)) return false;
      out.push_back(std::move(value));
    }
    j = std::move(out);
    return true;
  }
  if (!j.is_string()) return true;
  const std::string s = j.get<std::string>();
  if (s.find("${") == std::string::npos) return true;
  if (s.size() > 3 && s.starts_with("${") && s.back() == '}' && s.find('}') == s.size() - 1) {
    const std::string name = s.substr(2, s.size() - 3);
    if (!params.contains(name)) return fail(file, "", "unknown parameter ${" + name + "}");
    j = params[name];
    return true;
  }
  std::string out;
  std::size_t at = 0;
  while (at < s.size()) {
    const std::size_t open = s.find("${", at);
    if (open == std::string::npos) {
      out += s.substr(at);
      break;
    }
    const std::size_t close = s.find('}', open);
    if (close == std::string::npos) return fail(file, "", "unclosed parameter in \"" + s + "\"");
    out += s.substr(at, open - at);
    const std::string name = s.substr(open + 2, close - open - 2);
    if (!params.contains(name)) return fail(file, "", "unknown parameter ${" + name + "}");
    const Json& v = params[name];
    out += v.is_string() ? v.get<std::string>() : v.dump();
    at = close + 1;
  }
  j = out;
  return true;
}

std::optional<Json> SceneBuilder::loadPrefab(const std::string& name, const Json& with, const std::string& fromFile,
                                             const std::string& where, std::string& prefabFile) {
  if (!isSafeAssetName(name)) {
    fail(fromFile, where, "prefab name \"" + name + "\" is not a plain name");
    return std::nullopt;
  }
  prefabFile = "prefabs/" + name + ".json";
  // Each prefab file is read and parsed once per build; its instances start
  // from copies.
  auto read = prefabFiles_.find(name);
  if (read == prefabFiles_.end()) {
    std::optional<Json> parsed = readFile(engine_.assets() / "prefabs" / (name + ".json"), prefabFile);
    if (!parsed) return std::nullopt;
    read = prefabFiles_.emplace(name, std::move(*parsed)).first;
  }
  std::optional<Json> j = read->second;
  if (!j->is_object()) {
    fail(prefabFile, "", "a prefab is one object");
    return std::nullopt;
  }
  Json params = Json::object();
  if (j->contains("params")) {
    if (!(*j)["params"].is_object()) {
      fail(prefabFile, "", "\"params\" must be an object");
      return std::nullopt;
    }
    params = (*j)["params"];
    j->erase("params");
  }
  if (!with.is_null()) {
    // A list of tables is read in order, a later value overriding an earlier one.
    const Json tables = with.is_array() ? with : Json::array({with});
    for (const Json& table : tables) {
      if (!table.is_object()) {
        fail(fromFile, where, "\"with\" must be an object or a list of objects");
        return std::nullopt;
      }
      for (auto& [k, v] : table.items()) {
        // A misspelt parameter would otherwise leave its default in place unseen.
        if (!params.contains(k)) {
          fail(fromFile, where, "prefab " + name + " has no parameter \"" + k + "\"");
          return std::nullopt;
        }
        params[k] = v;
      }
    }
  }
  if (!substitute(*j, params, prefabFile)) return std::nullopt;
  return j;
}

bool SceneBuilder::setFields(Component& c, const Json& fields, const std::string& file, bool allowType) {
  const std::string where = c.gameObject().path();
  const ComponentType* type = c.type_;
  for (auto& [key, value] : fields.items()) {
    if (allowType && key == "type") continue;
    if (key == "enabled") {
      if (!value.is_boolean()) return fail(file, where, type->name + ".enabled: expected a boolean, got " +
                                                            std::string(jsonKind(value)));
      c.enabled_ = value.get<bool>();
      continue;
    }
    const FieldInfo* f = type->field(key);
    if (!f) return fail(file, where, type->name + "." + key + ": unknown field");
    if (!f->read(c, value)) {
      return fail(file, where, type->name + "." + key + ": expected " + f->kind + ", got " +
                                   std::string(jsonKind(value)));
    }
  }
  return true;
}

bool SceneBuilder::buildComponents(const Json& list, GameObject& o, const std::string& file) {
  if (!list.is_array()) return fail(file, o.path(), "\"components\" must be an array");
  for (const Json& entry : list) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      return fail(file, o.path(), "each component needs a \"type\" name");
    }
    const std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = ComponentRegistry::instance().find(typeName);
    if (!type) return fail(file, o.path(), "unknown component type " + typeName);
    Component* c = o.addComponent(type->make());
    built_.push_back({c, file});
    if (!setFields(*c, entry, file, true)) return false;
  }
  return true;
}

bool SceneBuilder::applySet(const Json& set, const std::function<GameObject*(const std::string&)>& find,
                            const std::string& where, const std::string& file) {
  if (!set.is_object()) return fail(file, where, "\"set\" must be an object");
  for (auto& [path, changes] : set.items()) {
    // "set" reaches below the instance only; a ".." would let a prefab's user
    // rewrite objects around it.
    const std::string wrapped = "/" + path + "/";
    if (wrapped.find("/../") != std::string::npos) {
      return fail(file, where, "\"set\" path \"" + path + "\" leaves the instance");
    }
    GameObject* target = find(path);
    if (!target) return fail(file, where, "\"set\" names no child \"" + path + "\"");
    if (!changes.is_object()) return fail(file, target->path(), "\"set\" entries must be objects");
    for (auto& [key, value] : changes.items()) {
      if (key == "active") {
        if (!value.is_boolean()) return fail(file, target->path(), "\"active\" must be a boolean");
        target->activeSelf_ = value.get<bool>();
        continue;
      }
      if (key == "position") {
        if (!FieldCodec<Vec3>::read(value, target->transform_.position)) {
          return fail(file, target->path(), "\"position\" must be [x, y] or [x, y, z]");
        }
        continue;
      }
      Component* c = target->getComponent(key);
      if (!c) return fail(file, target->path(), "\"set\" names component " + key + ", which the object lacks");
      if (!value.is_object()) return fail(file, target->path(), key + ": field values must be an object");
      if (!setFields(*c, value, file, false)) return false;
    }
  }
  return true;
}

GameObject* SceneBuilder::buildObject(const Json& j, GameObject* parent,
                                      std::vector<std::unique_ptr<GameObject>>* roots, const std::string& file,
                                      int depth) {
  if (!j.is_object()) {
    fail(file, parent ? parent->path() : "", "an object entry must be a JSON object");
    return nullptr;
  }
  static const std::vector<std::string> keys = {"name",     "active", "position", "rotation", "scale", "components",
                                                "children", "prefab", "with",     "set"};
  for (auto& [key, value] : j.items()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      fail(file, joinPath(parent, shownName(j)), "unknown key \"" + key + "\"");
      return nullptr;
    }
  }

  GameObject* o = nullptr;
  if (j.contains("prefab")) {
    if (!j["prefab"].is_string()) {
      fail(file, parent ? parent->path() : "", "\"prefab\" must be a name");
      return nullptr;
    }
    if (depth > kMaxPrefabDepth) {
      fail(file, parent ? parent->path() : "", "prefabs nest too deeply (a prefab includes itself?)");
      return nullptr;
    }
    std::string prefabFile;
    const std::string prefabName = j["prefab"].get<std::string>();
    const std::string where = joinPath(parent, shownName(j));
    // A prefab that includes itself, however far down, would expand without end
    // (and with two such children, exponentially before any depth limit bites).
    if (std::find(prefabChain_.begin(), prefabChain_.end(), prefabName) != prefabChain_.end()) {
      fail(file, where, "prefab " + prefabName + " includes itself");
      return nullptr;
    }
    std::optional<Json> base =
        loadPrefab(prefabName, j.contains("with") ? j["with"] : Json(), file, where, prefabFile);
    if (!base) return nullptr;
    if (base->contains("objects")) return buildRoots(j, *base, roots, file, prefabName, prefabFile, depth);
    if (j.contains("name")) (*base)["name"] = j["name"];
    prefabChain_.push_back(prefabName);
    o = buildObject(*base, parent, roots, prefabFile, depth + 1);
    prefabChain_.pop_back();
    if (!o) return nullptr;
  } else {
    if (j.contains("with") || j.contains("set")) {
      fail(file, joinPath(parent, shownName(j)), "\"with\" and \"set\" go with a \"prefab\"");
      return nullptr;
    }
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
      fail(file, parent ? parent->path() : "", "every object needs a \"name\"");
      return nullptr;
    }
    const std::string name = j["name"].get<std::string>();
    if (name.find('/') != std::string::npos) {
      fail(file, joinPath(parent, name), "object names cannot hold '/'");
      return nullptr;
    }
    // Prefabs of prefabs multiply: ten rows of ten cards of ten labels is a
    // thousand objects. A file that expands past the budget stops here, named.
    if (++objectsBuilt_ > kMaxObjects) {
      fail(file, joinPath(parent, name),
           "expands past " + std::to_string(kMaxObjects) + " objects (prefabs within prefabs multiplying?)");
      return nullptr;
    }
    auto owned = std::make_unique<GameObject>(engine_, name);
    o = owned.get();
    if (parent) {
      parent->adopt(std::move(owned));
    } else {
      roots->push_back(std::move(owned));
    }
  }

  // What this entry says on top of (or instead of) its prefab.
  if (j.contains("active")) {
    if (!j["active"].is_boolean()) {
      fail(file, o->path(), "\"active\" must be a boolean");
      return nullptr;
    }
    o->activeSelf_ = j["active"].get<bool>();
  }
  if (j.contains("position") && !FieldCodec<Vec3>::read(j["position"], o->transform_.position)) {
    fail(file, o->path(), "\"position\" must be [x, y] or [x, y, z]");
    return nullptr;
  }
  if (j.contains("rotation")) {
    if (!fitsFloat(j["rotation"])) {
      fail(file, o->path(), "\"rotation\" must be a number of degrees");
      return nullptr;
    }
    o->transform_.rotation = j["rotation"].get<float>();
  }
  if (j.contains("scale") && !FieldCodec<Vec3>::read(j["scale"], o->transform_.scale)) {
    fail(file, o->path(), "\"scale\" must be [x, y] or [x, y, z]");
    return nullptr;
  }
  if (j.contains("scale") && j["scale"].size() == 2) o->transform_.scale.z = 1;
  // A prefab instance's own entry was merged above for the name; its components
  // and children come after the prefab's.
  if (j.contains("components") && !buildComponents(j["components"], *o, file)) return nullptr;
  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      fail(file, o->path(), "\"children\" must be an array");
      return nullptr;
    }
    for (const Json& child : j["children"]) {
      if (!buildObject(child, o, nullptr, file, depth)) return nullptr;
    }
  }
  if (j.contains("set")) {
    auto below = [o](const std::string& path) { return path.empty() ? o : o->findChild(path); };
    if (!applySet(j["set"], below, o->path(), file)) return nullptr;
  }
  return o;
}

// A prefab of several roots (a world's skeleton) stands for those roots, in its
// order, among the scene's own; "set" paths start at the roots it built.
GameObject* SceneBuilder::buildRoots(const Json& entry, const Json& prefab, std::vector<std::unique_ptr<GameObject>>* roots,
                                     const std::string& file, const std::string& prefabName,
                                     const std::string& prefabFile, int depth) {
  const std::string where = "prefab " + prefabName;
  if (!roots) {
    fail(file, where, "a prefab of several roots stands only among a scene's objects");
    return nullptr;
  }
  for (auto& [key, value] : entry.items()) {
    if (key != "prefab" && key != "with" && key != "set") {
      fail(file, where, "a prefab of several roots takes only \"with\" and \"set\", not \"" + key + "\"");
      return nullptr;
    }
  }
  for (auto& [key, value] : prefab.items()) {
    if (key != "objects") {
      fail(prefabFile, "", "unknown key \"" + key + "\" beside \"objects\"");
      return nullptr;
    }
  }
  if (!prefab["objects"].is_array() || prefab["objects"].empty()) {
    fail(prefabFile, "", "\"objects\" must be a list of objects");
    return nullptr;
  }
  const std::size_t first = roots->size();
  GameObject* last = nullptr;
  prefabChain_.push_back(prefabName);
  for (const Json& o : prefab["objects"]) {
    last = buildObject(o, nullptr, roots, prefabFile, depth + 1);
    if (!last) break;
  }
  prefabChain_.pop_back();
  if (!last) return nullptr;
  if (entry.contains("set")) {
    auto among = [roots, first](const std::string& path) -> GameObject* {
      const std::size_t slash = path.find('/');
      const std::string head = path.substr(0, slash);
      for (std::size_t i = first; i < roots->size(); ++i) {
        GameObject* r = (*roots)[i].get();
        if (r->name() != head) continue;
        return slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
      }
      return nullptr;
    };
    if (!applySet(entry["set"], among, where, file)) return nullptr;
  }
  return last;
}

bool SceneBuilder::resolveAll(const std::vector<std::unique_ptr<GameObject>>& roots) {
  BuildResolver resolver(roots, engine_, referencesScene_, buildingScene_);
  for (const Built& b : built_) {
    const ComponentType* type = b.component->type_;
    for (const FieldInfo& f : type->fields) {
      if (!f.resolve) continue;
      if (auto bad = f.resolve(*b.component, resolver)) {
        return fail(b.file, b.component->gameObject().path(),
                    type->name + "." + f.name + ": reference \"" + *bad + "\" names no object" +
                        (f.kind == "reference path" || f.kind == "array of reference paths"
                             ? " with the component it needs"
                             : ""));
      }
    }
    if (type->check) {
      if (auto bad = type->check(*b.component, engine_)) {
        return fail(b.file, b.component->gameObject().path(), type->name + "." + *bad);
      }
    }
  }
  return true;
}

bool SceneBuilder::buildScene(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out) {
  const std::string file = "scenes/" + name + ".json";
  buildingScene_ = true;
  if (!isSafeAssetName(name)) return fail(file, "", "scene name is not a plain name");
  std::optional<Json> j = readFile(engine_.assets() / "scenes" / (name + ".json"), file);
  if (!j) return false;
  if (!j->is_object() || !j->contains("objects") || !(*j)["objects"].is_array()) {
    return fail(file, "", "a scene file is an object with an \"objects\" array");
  }
  for (auto& [key, value] : j->items()) {
    if (key != "objects") return fail(file, "", "unknown key \"" + key + "\"");
  }
  for (const Json& o : (*j)["objects"]) {
    if (!buildObject(o, nullptr, &out, file, 0)) return false;
  }
  return resolveAll(out);
}

std::unique_ptr<GameObject> SceneBuilder::buildPrefab(const std::string& name) {
  std::vector<std::unique_ptr<GameObject>> roots;
  Json entry = {{"prefab", name}};
  if (!buildObject(entry, nullptr, &roots, "prefabs/" + name + ".json", 0)) return nullptr;
  if (roots.size() != 1) {
    fail("prefabs/" + name + ".json", "", "a prefab of several roots is built only into a scene");
    return nullptr;
  }
  if (!resolveAll(roots)) return nullptr;
  return std::move(roots.front());
}

// ---- the engine's scene loading ---------------------------------------------

bool Engine::buildScene(const std::string& name) {
  SceneBuilder builder(*this);
  std::vector<std::unique_ptr<GameObject>> objects;
  if (!builder.buildScene(name, objects)) {
    loadError_ = builder.error();
    logLine("Scene not loaded: " + loadError_);
    return false;
  }
  loadError_.clear();
  teardownScene();
  roots_ = std::move(objects);
  sceneName_ = name;
  for (auto& root : roots_) setLive(*root);
  // A root may move to the persistent objects while it activates (a singleton
  // claiming its object), so walk a copy of the list.
  std::vector<GameObject*> order;
  for (auto& root : roots_) order.push_back(root.get());
  for (GameObject* root : order) {
    if (root->activeSelf_ && !root->pendingDestroy_) activateTree(*root);
  }
  return true;
}

void Engine::teardownScene() {
  // A template that points into this scene would hand its copies pointers to
  // objects about to go; it is read again, against the next scene, when asked for.
  for (const std::string& name : sceneBoundPrefabs_) prefabs_.erase(name);
  sceneBoundPrefabs_.clear();
  // A deactivation callback may add or move roots, so walk by position.
  forEachRoot(roots_, [&](GameObject& root) {
    if (root.activeInHierarchy()) deactivateTree(root);
  });
  // The roots go in scene order. Each stays in the list, no longer live (found by
  // no lookup), until all have gone, so a scene of many roots goes in time
  // proportional to its size. A root made by a callback meanwhile goes too.
  for (std::size_t i = 0; i < roots_.size();) {
    GameObject* root = roots_[i].get();
    runDestruction(*root);
    unsetLive(*root);
    if (i < roots_.size() && roots_[i].get() == root) {
      ++i;
    } else {
      // Kept across loads by its own callbacks: it has gone all the same.
      std::erase_if(persistent_, [&](const auto& p) { return p.get() == root; });
    }
  }
  roots_.clear();
  // What is left on the queue belongs to the persistent objects, children
  // included: those still go at the end of the frame.
  std::erase_if(toDestroy_, [&](GameObject* o) {
    const GameObject* root = o;
    while (root->parent_) root = root->parent_;
    return !root->persistent_;
  });
  runSceneEndHooks();
}

bool Engine::loadSceneNow(const std::string& name) {
  if (!inFrame_) return buildScene(name);
  // Inside a frame the objects under the frame's walk must outlive it: the file is
  // checked now (so a bad one still fails here) and the scene replaced at the end
  // of the frame, as loadScene does.
  SceneBuilder check(*this);
  std::vector<std::unique_ptr<GameObject>> unused;
  if (!check.buildScene(name, unused)) {
    loadError_ = check.error();
    logLine("Scene not loaded: " + loadError_);
    return false;
  }
  pendingLoad_ = name;
  return true;
}

void Engine::loadScene(const std::string& name) { pendingLoad_ = name; }

std::shared_ptr<AsyncLoad> Engine::loadSceneAsync(const std::string& name) {
  auto load = std::make_shared<AsyncLoad>();
  load->scene = name;
  load->allowActivation = true;
  if (!isSafeAssetName(name) || !std::filesystem::exists(assets() / "scenes" / (name + ".json"))) {
    logLine("Scene not loaded: scenes/" + name + ".json: file not found");
    load->failed = true;
    load->done = true;
    return load;
  }
  // A newer load replaces one still under way; the older one ends as failed, so
  // that whoever waits for it being done is not left waiting forever.
  if (asyncLoad_) {
    asyncLoad_->failed = true;
    asyncLoad_->done = true;
  }
  asyncLoad_ = load;
  asyncFrames_ = 0;
  return load;
}

// Loading "takes" three frames, then waits at 0.9 for permission to activate.
void Engine::advanceAsyncLoad() {
  std::shared_ptr<AsyncLoad> load = asyncLoad_;
  ++asyncFrames_;
  load->progress = std::min(0.9f, 0.3f * static_cast<float>(asyncFrames_));
  if (asyncFrames_ < 3) return;
  load->progress = 0.9f;
  if (!load->allowActivation) return;
  asyncLoad_.reset();
  if (buildScene(load->scene)) {
    load->progress = 1.0f;
  } else {
    load->failed = true;
  }
  load->done = true;
}

const GameObject* Engine::prefab(const std::string& name) {
  auto it = prefabs_.find(name);
  if (it != prefabs_.end()) return it->second.get();
  SceneBuilder builder(*this);
  std::unique_ptr<GameObject> tmpl = builder.buildPrefab(name);
  if (!tmpl) {
    logLine("Prefab not loaded: " + builder.error());
    return nullptr;
  }
  if (builder.referencesScene()) sceneBoundPrefabs_.push_back(name);
  return (prefabs_[name] = std::move(tmpl)).get();
}

}  // namespace vh
