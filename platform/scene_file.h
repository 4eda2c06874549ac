// Scene files: data/scenes/NAME.json, with reusable templates in data/prefabs/NAME.json.
//
//   {
//     // comments are allowed
//     "objects": [
//       { "name": "Managers", "children": [
//           { "name": "MoneyManager",
//             "components": [ { "type": "MoneyManager", "worldName": "Bitcoin" } ] } ] },
//       { "prefab": "BusinessRow", "name": "Miner", "with": { "code": "Miner", "price": 4 },
//         "set": { "Black/Title": { "active": false, "Text": { "text": "Hi" } } } }
//     ]
//   }
//
// An object has "name", optional "active" (default true), "position" [x, y(, z)],
// "rotation" (degrees), "scale" [x, y(, z)], "components" (each {"type": T,
// "enabled": bool, field: value...}) and "children". A prefab instance names its
// template with "prefab", gives its parameters with "with" and may add
// "components" and "children" and override fields below it with "set" (paths
// relative to the instance, "" for the instance itself). A prefab file is one
// object with an optional "params" table of default parameter values; "with" names
// only parameters of that table, and may be a list of tables, read in order. In a
// prefab, a string that is exactly "${p}" takes the parameter's value as it is (a
// number stays a number), and as an entry of a list a "${p}" holding a list is
// spread into that list; elsewhere "${p}" is replaced by the parameter's text.
//
// A prefab may instead hold several roots, {"params": ..., "objects": [...]} (a
// world's skeleton, data/prefabs/World.json). It stands among a scene's
// "objects" as {"prefab": NAME, "with": ..., "set": ...}, its roots joining the
// scene in its order; its "set" paths start at those roots ("Managers/MoneyManager").
//
// A file with an unknown key, component type or field, a value of the wrong type,
// an unknown parameter or a reference that names nothing fails to load as a whole
// with one message naming the file, the object path and the field.
// So does a file nested more than 64 levels deep, a prefab that includes itself,
// a "set" path that climbs out of its instance with "..", and a scene or prefab
// that expands past kMaxObjects objects in all (the message names the file being
// expanded when the budget ran out).
// Building takes time in proportion to the objects built and the references
// resolved, however many roots the scene has.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/fields.h"

namespace vh {

class Engine;

// Scene and prefab names are plain names (letters, digits, '_', '-', and '/' for
// folders); anything that could leave the data folder is refused.
bool isSafeAssetName(std::string_view name);

class SceneBuilder {
 public:
  // The most objects one scene (or one prefab template) may expand to.
  // (MainScene expands to about two thousand.)
  static constexpr int kMaxObjects = 50000;

  explicit SceneBuilder(Engine& engine) : engine_(engine) {}

  // The objects of data/scenes/NAME.json, built but not yet live; references are
  // resolved against them and the engine's persistent objects.
  bool buildScene(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out);
  // The template of data/prefabs/NAME.json (never live).
  std::unique_ptr<GameObject> buildPrefab(const std::string& name);

  const std::string& error() const { return error_; }
  // Whether a reference was resolved to an object of the current scene (not the
  // template itself, not a persistent object).
  bool referencesScene() const { return referencesScene_; }

 private:
  struct Context {
    std::string file;
    const Json* params = nullptr;
  };
  struct Built {
    Component* component;
    std::string file;
  };

  bool fail(const std::string& file, const std::string& where, const std::string& what);
  std::optional<Json> readFile(const std::filesystem::path& path, const std::string& shown);
  std::optional<Json> loadPrefab(const std::string& name, const Json& with, const std::string& fromFile,
                                 const std::string& where, std::string& prefabFile);
  bool substitute(Json& j, const Json& params, const std::string& file);
  GameObject* buildObject(const Json& j, GameObject* parent, std::vector<std::unique_ptr<GameObject>>* roots,
                          const std::string& file, int depth);
  bool buildComponents(const Json& list, GameObject& o, const std::string& file);
  GameObject* buildRoots(const Json& entry, const Json& prefab, std::vector<std::unique_ptr<GameObject>>* roots,
                         const std::string& file, const std::string& prefabName, const std::string& prefabFile,
                         int depth);
  // Applies "set" to the objects `find` names by path ("" for the instance).
  bool applySet(const Json& set, const std::function<GameObject*(const std::string&)>& find, const std::string& where,
                const std::string& file);
  bool setFields(Component& c, const Json& fields, const std::string& file, bool allowType);
  bool resolveAll(const std::vector<std::unique_ptr<GameObject>>& roots);

  Engine& engine_;
  std::string error_;
  std::vector<Built> built_;
  std::vector<std::string> prefabChain_;  // the prefabs being expanded, outermost first
  bool referencesScene_ = false;
  bool buildingScene_ = false;  // buildScene, not buildPrefab
  int objectsBuilt_ = 0;
  std::unordered_map<std::string, Json> prefabFiles_;  // as read, before parameters
};

}  // namespace vh
