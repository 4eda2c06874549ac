// The engine: owns the services (bus, routines, save store, clocks, culture,
// random, files, device) and the scenes, and runs frames.
//
// One frame, in order (Engine::frame):
//   1. game time advances by the frame's duration (not while paused);
//   2. the bus delivers the delayed messages that are due;
//   3. first-frame steps of components activated since the last frame;
//   4. per-frame steps, in scene order (persistent objects first, then the scene);
//   5. timed routines whose waits are over, in the order they were started;
//   6. the add-ons tick, in the order they were installed (platform/add_ons.h
//      states that order: the network, the UI, the ads, the identity, analytics);
//   7. objects destroyed during the frame go (deactivation first);
//   8. a scene load asked for during the frame replaces the scene (the old one
//      goes first, then the scene-end hooks run: atEverySceneEnd);
//   9. the save store commits what changed during the frame.
// Steps 3 and 4 visit only what has them: a frame in which nothing was activated
// runs no first-frame walk, and only components with a per-frame step are stepped.
// A quit asked for during a frame ends its steps where it is asked for; the
// teardown then follows, once nothing walks the objects any more.
// Everything runs on the calling (main) thread; only Bus::post is thread-safe.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/bus.h"
#include "platform/culture.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/wall_clock.h"
#include "platform/fields.h"
#include "platform/game_object.h"
#include "platform/routine.h"

namespace vh {

class Tables;

struct FrameTime {
  double deltaTime = 0;  // seconds of this frame (0 while paused)
  double time = 0;       // game seconds since the engine started
  std::uint64_t frame = 0;
  float dt() const { return static_cast<float>(deltaTime); }
};

// An asynchronous scene load with activation held back. Progress rises over a few
// frames to exactly 0.9 and stays there until allowActivation is set; the scene is
// then built and activated at the end of that frame, progress becomes 1 and done
// is set.
// A newer async load replaces one still under way, which ends done and failed.
struct AsyncLoad {
  std::string scene;
  float progress = 0;
  bool allowActivation = true;
  bool done = false;
  bool failed = false;
};

struct EngineServices {
  std::filesystem::path assets;  // data/ with scenes/ and prefabs/
  std::unique_ptr<SaveStore> save;
  std::unique_ptr<WallClock> clock;
  std::unique_ptr<Culture> culture;
  std::unique_ptr<Random> random;
  std::unique_ptr<DataFolder> files;
};

class Engine {
 public:
  // Missing services get test-friendly defaults: an in-memory save store, a fake
  // wall clock, the en-US culture, a seeded random and a temporary data folder.
  explicit Engine(EngineServices services = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Bus& bus() { return bus_; }
  RoutineScheduler& routines() { return routines_; }
  SaveStore& save() { return *services_.save; }
  WallClock& clock() { return *services_.clock; }
  Culture& culture() { return *services_.culture; }
  Random& random() { return *services_.random; }
  DataFolder& files() { return *services_.files; }
  // The built-in tables of the assets folder, each file read once (made at first use).
  Tables& tables();
  Device& device() { return device_; }
  const FrameTime& time() const { return time_; }
  const std::filesystem::path& assets() const { return services_.assets; }

  // ---- frames and the app's life
  void frame(double deltaSeconds);
  // Going to the background (true) and back (false). Game time stands still while
  // paused; onPause reaches every active component and the save store commits.
  void setPaused(bool paused);
  bool paused() const { return paused_; }
  // onQuit to every active component, then the scene and persistent objects are torn
  // down and the save store commits. Frames do nothing afterwards. Asked for during a
  // frame, the rest of that frame's steps are skipped and the teardown comes at its end.
  void quit();
  bool quitting() const { return quit_; }

  // ---- scenes
  // Builds a scene from data/scenes/NAME.json at once (the first scene, tests).
  // Asked for inside a frame, the file is checked at once and the scene replaced
  // at the end of that frame.
  bool loadSceneNow(const std::string& name);
  // Replaces the current scene at the end of this frame (a load asked for inside a
  // bus handler lets that send finish first).
  void loadScene(const std::string& name);
  std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  // The last scene-file error ("" when the last load worked).
  const std::string& loadError() const { return loadError_; }

  // "Managers/MoneyManager": active objects only, in the loaded scene and then the
  // persistent objects.
  GameObject* find(std::string_view path) const;
  // The same, inactive objects included (scene references, the driver).
  GameObject* findAny(std::string_view path) const;
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  const std::vector<std::unique_ptr<GameObject>>& persistentRoots() const { return persistent_; }

  // A new empty root object of the current scene.
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  // A copy of `original` (its fields and children) at a world position, under
  // `parent` (a root when null); its callbacks run before this returns.
  GameObject* instantiate(const GameObject& original, Vec3 worldPosition, GameObject* parent = nullptr);
  GameObject* instantiate(const GameObject& original, GameObject* parent = nullptr);
  // A template read from data/prefabs/NAME.json, owned by the engine, never active.
  // One whose references reach objects of the scene lasts only as long as that
  // scene; the next load reads it again.
  const GameObject* prefab(const std::string& name);
  // Deferred to the end of the frame.
  void destroy(GameObject* object);
  // Moves a root object (or the root above it) into the objects that survive loads.
  void keepAcrossLoads(GameObject* object);
  // Runs `hook` at every scene end of every engine (a load replacing the scene, the
  // quit, the engine's end), once the scene's objects are gone, hooks in the order
  // added. For game state kept outside the scene that points into it; added from
  // static initialisers, before any engine runs.
  static void atEverySceneEnd(std::function<void(Engine&)> hook);

  // First-instance-wins helper for persistent singletons: true (and the object is
  // kept across loads) for the first T; later copies have their object destroyed.
  template <class T>
  bool claimSingleton(T* candidate) {
    auto& slot = singletons_[std::type_index(typeid(T))];
    if (slot == nullptr || slot == candidate) {
      slot = candidate;
      keepAcrossLoads(&candidate->gameObject());
      return true;
    }
    destroy(&candidate->gameObject());
    return false;
  }
  template <class T>
  T* singleton() const {
    auto it = singletons_.find(std::type_index(typeid(T)));
    return it == singletons_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  void setSingleton(T* instance) {
    singletons_[std::type_index(typeid(T))] = instance;
  }

  // ---- add-ons: the services built on the engine that tick once a frame (the UI,
  // the ads, ...). installAddOns (platform/add_ons.h) installs them, in the order
  // they tick; nothing installs one at first use. One add-on of a type; a second
  // install of the same type is refused with a log line. They go with the engine,
  // last installed first, after the scene and persistent objects are torn down.
  // The installed add-on of type T, nullptr when none is.
  template <class T>
  T* addOn() const {
    const std::size_t key = typeKey<T>();
    for (const AddOnSlot& a : addOns_) {
      if (a.key == key) return static_cast<T*>(a.object.get());
    }
    return nullptr;
  }
  template <class T>
  T& install(std::unique_ptr<T> made, std::function<void(T&)> tick) {
    if (T* have = addOn<T>()) {
      refuseSecondAddOn(typeid(T).name());
      return *have;
    }
    T* raw = made.get();
    addOns_.push_back(AddOnSlot{typeKey<T>(), std::shared_ptr<void>(std::move(made)),
                                [raw, tick = std::move(tick)] { tick(*raw); }});
    return *raw;
  }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneBuilder;

  void activateTree(GameObject& o);
  void deactivateTree(GameObject& o);
  void createAndActivate(Component& c);
  void deactivate(Component& c);
  void destroyNow(GameObject& o);
  void runFirstFrames(GameObject& o);
  void runFrames();
  void listStepped(GameObject& o);
  void noteActivityChange(const Component& c);
  void forEachActive(const std::function<void(Component&)>& fn);
  void teardownScene();
  void runSceneEndHooks();
  void teardownEverything();
  void finishQuit();
  void forEachRoot(std::vector<std::unique_ptr<GameObject>>& list, const std::function<void(GameObject&)>& fn);
  bool buildScene(const std::string& name);
  void advanceAsyncLoad();
  GameObject* findIn(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path,
                     bool activeOnly) const;
  void forget(Component& c);
  std::unique_ptr<GameObject> cloneTree(const GameObject& original, ObjectMap& map,
                                        std::vector<std::pair<const Component*, Component*>>& pairs);
  GameObject* spawn(const GameObject& original, GameObject* parent, const Vec3* worldPosition);
  static void setLive(GameObject& o);
  static void unsetLive(GameObject& o);
  void runDestruction(GameObject& o);

  struct AddOnSlot {
    std::size_t key;  // typeKey of the add-on's class
    std::shared_ptr<void> object;
    std::function<void()> tick;
  };
  // Drops the add-ons last installed first (a later one may use an earlier one).
  struct AddOnList : std::vector<AddOnSlot> {
    AddOnList() = default;
    AddOnList(const AddOnList&) = delete;
    AddOnList& operator=(const AddOnList&) = delete;
    ~AddOnList() {
      while (!empty()) pop_back();
    }
  };
  static void refuseSecondAddOn(const char* type);

  EngineServices services_;
  Bus bus_;
  RoutineScheduler routines_;
  Device device_;
  // Declared before the objects and templates, so it outlives them: a template's
  // parts may still ask for the UI as they go.
  AddOnList addOns_;
  FrameTime time_;
  bool paused_ = false;
  bool quit_ = false;
  bool inFrame_ = false;  // between the start of a frame's steps and its destruction pass
  bool firstFramesPending_ = false;  // a component was activated that has not had its first frame
  bool steppedDirty_ = true;         // stepped_ must be listed again
  std::vector<Component*> stepped_;  // active components with a per-frame step, in scene order

  std::string sceneName_;
  std::string loadError_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<std::unique_ptr<GameObject>> persistent_;
  std::vector<GameObject*> toDestroy_;
  std::string pendingLoad_;
  std::shared_ptr<AsyncLoad> asyncLoad_;
  int asyncFrames_ = 0;
  std::unordered_map<std::string, std::unique_ptr<GameObject>> prefabs_;
  std::vector<std::string> sceneBoundPrefabs_;  // templates whose references reach into the scene
  std::unordered_map<std::type_index, void*> singletons_;
  std::unique_ptr<Tables> tables_;
};

}  // namespace vh
