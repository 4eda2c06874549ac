// The base of every component. A component lives on one GameObject; the engine
// calls its lifecycle callbacks, and nothing else of it is virtual.
//
// Lifecycle, for every component of an object:
//   onCreate      once, when the object is first active in the hierarchy
//                 (at scene build, instantiation, or a later activation);
//   onActivate    right after onCreate, and every time the object becomes active
//                 in the hierarchy again (and when the component is re-enabled);
//   onFirstFrame  once, at the start of the first frame after its activation,
//                 before any per-frame step of that frame;
//   onFrame       every frame while the object is active and the component enabled;
//   onDeactivate  when the object leaves the active hierarchy (or the component
//                 is disabled) and before onDestroy; its routines end then;
//   onDestroy     once, when the object is destroyed (only if onCreate ran);
//   onPause(bool) when the app goes to (true) or comes back from (false) the
//                 background, to active components;
//   onQuit        when the app quits, to active components, before the scene goes.
// Order: objects depth first in declaration order, parent before children, and an
// object's components in the order they were declared or added. When a scene is
// built, every component is created and activated before any first-frame step runs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bus.h"
#include "platform/routine.h"

namespace vh {

class GameObject;
class Engine;
class SaveStore;
class WallClock;
class Culture;
class Random;
class DataFolder;
class Device;
struct FrameTime;

// A small number for each C++ type, the same for the whole program, handed out at
// first use; lookups that run every frame compare these instead of type names.
std::size_t nextTypeKey();
template <class T>
std::size_t typeKey() {
  static const std::size_t key = nextTypeKey();
  return key;
}

// What the engine knows of a component class, so a frame visits only what has a
// step and a lookup by type compares no names. One per registered class.
struct ComponentFacts {
  std::size_t key = static_cast<std::size_t>(-1);  // typeKey of the class itself
  bool hasFrame = true;       // the class has a per-frame step of its own
  bool hasFirstFrame = true;  // ... and a first-frame step
  // By typeKey of a class asked for in getComponent: -1 not asked yet, 0 no, 1 yes.
  mutable std::vector<signed char> isA;
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void onCreate() {}
  virtual void onActivate() {}
  virtual void onFirstFrame() {}
  virtual void onFrame() {}
  virtual void onDeactivate() {}
  virtual void onDestroy() {}
  virtual void onPause(bool /*paused*/) {}
  virtual void onQuit() {}

  GameObject& gameObject() const { return *object_; }
  Engine& engine() const;
  // The registered type name ("MoneyManager").
  const std::string& typeName() const;

  // Enabled components take part in frames; disabling one deactivates it.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  // Active object and enabled component.
  bool isActiveAndEnabled() const;

  // Services, all owned by the engine.
  Bus& bus() const;
  SaveStore& save() const;
  WallClock& clock() const;
  Culture& culture() const;
  Random& random() const;
  DataFolder& files() const;
  Device& device() const;
  const FrameTime& time() const;

  // Scene lookups (see Engine::find).
  GameObject* find(std::string_view path) const;

  // Bus listeners owned by this component; removed when it is destroyed, and
  // by stopListening(). A listener of a destroyed component never runs.
  Bus::ListenerId listen(std::string name, Bus::Listener fn);
  template <class T>
  Bus::ListenerId listenFor(std::string name, std::function<void(const T&)> fn) {
    return bus().listenFor<T>(std::move(name), std::move(fn), this);
  }
  // Removes this component's oldest listener of `name` (one per call, as each
  // listen() adds one).
  void stopListening(std::string_view name);
  void stopListeningAll();

  // Routines (see routine.h). Starting one on an inactive object does nothing.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();

  // True when this component is a `key` (the typeKey of a class); `probe` answers
  // the first time this component's class is asked about that key.
  bool isA(std::size_t key, bool (*probe)(const Component&)) const {
    if (!facts_) return probe(*this);
    std::vector<signed char>& known = facts_->isA;
    if (key >= known.size()) known.resize(key + 1, -1);
    if (known[key] < 0) known[key] = probe(*this) ? 1 : 0;
    return known[key] == 1;
  }

 private:
  friend class GameObject;
  friend class Engine;
  friend class SceneBuilder;
  GameObject* object_ = nullptr;
  const struct ComponentType* type_ = nullptr;
  const ComponentFacts* facts_ = nullptr;  // null for a class that is not registered
  bool enabled_ = true;
  bool created_ = false;
  bool active_ = false;   // onActivate ran and onDeactivate has not
  bool started_ = false;  // onFirstFrame ran
};

}  // namespace vh
