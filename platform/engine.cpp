#include "platform/engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/culture.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/scene_file.h"
#include "platform/tables.h"
#include "platform/wall_clock.h"

namespace vh {

std::string_view orientationName(DeviceOrientation o) {
  switch (o) {
    case DeviceOrientation::Unknown: return "unknown";
    case DeviceOrientation::Portrait: return "portrait";
    case DeviceOrientation::PortraitUpsideDown: return "portrait-upside-down";
    case DeviceOrientation::LandscapeLeft: return "landscape-left";
    case DeviceOrientation::LandscapeRight: return "landscape-right";
    case DeviceOrientation::FaceUp: return "face-up";
    case DeviceOrientation::FaceDown: return "face-down";
  }
  return "unknown";
}

Engine::Engine(EngineServices services) : services_(std::move(services)) {
  if (services_.assets.empty()) services_.assets = VARNHOLT_ASSETS_DIR;
  if (!services_.save) services_.save = std::make_unique<SaveStore>(SaveStore::inMemory([](std::string line) { logLine(line); }));
  if (!services_.clock) services_.clock = std::make_unique<FakeWallClock>();
  if (!services_.culture) services_.culture = std::make_unique<Culture>();
  if (!services_.random) services_.random = std::make_unique<SeededRandom>(1);
  if (!services_.files) {
    services_.files = std::make_unique<DataFolder>(std::filesystem::temp_directory_path() / "varnholt-engine");
  }
}

// Without a quit the objects still get their deactivation and destruction
// callbacks, in order, but no quit callbacks.
Tables& Engine::tables() {
  if (!tables_) tables_ = std::make_unique<Tables>(services_.assets);
  return *tables_;
}

namespace {
std::vector<std::function<void(Engine&)>>& sceneEndHooks() {
  static std::vector<std::function<void(Engine&)>> hooks;
  return hooks;
}
}  // namespace

void Engine::atEverySceneEnd(std::function<void(Engine&)> hook) { sceneEndHooks().push_back(std::move(hook)); }

void Engine::runSceneEndHooks() {
  for (const auto& hook : sceneEndHooks()) hook(*this);
}

Engine::~Engine() {
  if (!quit_) teardownEverything();
  bus_.clear();
}

void Engine::teardownEverything() {
  teardownScene();
  // A deactivation callback may add or move roots, so walk by position.
  forEachRoot(persistent_, [&](GameObject& root) {
    if (root.activeInHierarchy()) deactivateTree(root);
  });
  while (!persistent_.empty()) destroyNow(*persistent_.front());
  toDestroy_.clear();
}

// ---- frames ---------------------------------------------------------------

void Engine::frame(double deltaSeconds) {
  if (quit_ || paused_) return;
  // 1. game time
  time_.deltaTime = std::max(0.0, deltaSeconds);
  time_.time += time_.deltaTime;
  ++time_.frame;
  routines_.beginFrame(time_.time, time_.frame);
  inFrame_ = true;

  // 2. delayed messages
  bus_.deliverDue(time_.time, time_.frame);

  // 3. first-frame steps: walked only when something was activated since.
  if (firstFramesPending_) {
    firstFramesPending_ = false;
    forEachRoot(persistent_, [&](GameObject& o) { runFirstFrames(o); });
    forEachRoot(roots_, [&](GameObject& o) { runFirstFrames(o); });
  }

  // 4. per-frame steps
  runFrames();

  // 5. routines
  if (!quit_) routines_.resume();

  // 6. add-ons
  for (std::size_t i = 0; i < addOns_.size() && !quit_; ++i) addOns_[i].tick();
  inFrame_ = false;

  // A quit asked for during the frame tears down here, once nothing walks the tree.
  if (quit_) {
    finishQuit();
    return;
  }

  // 7. destruction. It can ask for more destruction (a destroyed component's
  // callback); a few rounds settle it.
  for (int round = 0; round < 8 && !toDestroy_.empty(); ++round) {
    std::vector<GameObject*> batch;
    batch.swap(toDestroy_);
    // An object whose ancestor also goes is destroyed with it.
    std::vector<GameObject*> tops;
    for (GameObject* o : batch) {
      bool underAnother = false;
      for (GameObject* p = o->parent(); p; p = p->parent()) {
        if (p->pendingDestroy()) underAnother = true;
      }
      if (!underAnother && std::find(tops.begin(), tops.end(), o) == tops.end()) tops.push_back(o);
    }
    for (GameObject* o : tops) destroyNow(*o);
  }

  // 8. a scene load
  if (asyncLoad_) {
    advanceAsyncLoad();
  } else if (!pendingLoad_.empty()) {
    std::string name;
    name.swap(pendingLoad_);
    buildScene(name);
  }

  // 9. the save
  save().commit();
}

void Engine::refuseSecondAddOn(const char* type) {
  logLine(std::string("Engine: an add-on of type ") + type + " is installed already; the second is dropped");
}

void Engine::setPaused(bool paused) {
  if (paused_ == paused || quit_) return;
  paused_ = paused;
  forEachActive([&](Component& c) { c.onPause(paused); });
  save().commit();
}

void Engine::quit() {
  if (quit_) return;
  forEachActive([](Component& c) { c.onQuit(); });
  save().commit();
  quit_ = true;
  // Inside a frame (a button, a routine, a per-frame step) the objects under the
  // frame's walk must outlive it; the frame finishes the quit at its end.
  if (!inFrame_) finishQuit();
}

void Engine::finishQuit() {
  teardownEverything();
  save().commit();
}

// Runs fn on each root of `list`. A root that leaves the list during its own
// callback (kept across loads, destroyed at once) must not make its neighbour
// lose its turn, and roots added meanwhile get theirs; a quit stops the walk.
void Engine::forEachRoot(std::vector<std::unique_ptr<GameObject>>& list, const std::function<void(GameObject&)>& fn) {
  for (std::size_t i = 0; i < list.size() && !(quit_ && inFrame_);) {
    GameObject* o = list[i].get();
    fn(*o);
    if (i < list.size() && list[i].get() == o) ++i;
  }
}

void Engine::forEachActive(const std::function<void(Component&)>& fn) {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.active_) fn(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) walk(*o.children_[i]);
  };
  for (std::size_t i = 0; i < persistent_.size(); ++i) walk(*persistent_[i]);
  for (std::size_t i = 0; i < roots_.size(); ++i) walk(*roots_[i]);
}

void Engine::runFirstFrames(GameObject& o) {
  if (!o.activeInHierarchy()) return;
  for (std::size_t i = 0; i < o.components_.size() && !quit_; ++i) {
    Component& c = *o.components_[i];
    if (c.active_ && !c.started_) {
      c.started_ = true;
      c.onFirstFrame();
    }
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) runFirstFrames(*o.children_[i]);
}

// The components with a per-frame step, in scene order, are listed again only
// after something was activated, deactivated or moved between the lists of roots;
// a frame where nothing changed walks no tree.
void Engine::runFrames() {
  if (steppedDirty_) {
    steppedDirty_ = false;
    stepped_.clear();
    for (const auto& root : persistent_) listStepped(*root);
    for (const auto& root : roots_) listStepped(*root);
  }
  for (std::size_t i = 0; i < stepped_.size() && !quit_; ++i) {
    Component& c = *stepped_[i];
    if (c.active_ && c.started_) c.onFrame();
  }
}

void Engine::listStepped(GameObject& o) {
  if (!o.live_ || !o.activeSelf_) return;
  for (const auto& c : o.components_) {
    if (c->active_ && (!c->facts_ || c->facts_->hasFrame)) stepped_.push_back(c.get());
  }
  for (const auto& child : o.children_) listStepped(*child);
}

// ---- activation -------------------------------------------------------------

void Engine::createAndActivate(Component& c) {
  GameObject& o = *c.object_;
  if (!c.created_) {
    c.created_ = true;
    c.onCreate();
  }
  if (c.enabled_ && !c.active_ && o.activeInHierarchy() && !o.pendingDestroy_) {
    c.active_ = true;
    noteActivityChange(c);
    c.onActivate();
  }
}

void Engine::deactivate(Component& c) {
  if (!c.active_) return;
  c.active_ = false;
  noteActivityChange(c);
  c.onDeactivate();
}

// Each component of the object in order, then each active child: parent before children.
void Engine::activateTree(GameObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    if (!o.activeInHierarchy()) return;  // a callback deactivated us again
    createAndActivate(*o.components_[i]);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    GameObject& child = *o.children_[i];
    if (child.activeSelf_ && o.activeInHierarchy()) activateTree(child);
  }
}

void Engine::deactivateTree(GameObject& o) {
  for (std::size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    deactivate(c);
    routines_.stopAll(&c);
  }
  for (std::size_t i = 0; i < o.children_.size(); ++i) {
    if (o.children_[i]->activeSelf_) deactivateTree(*o.children_[i]);
  }
}

void Engine::noteActivityChange(const Component& c) {
  const bool steps = !c.facts_ || c.facts_->hasFrame;
  if (steps) steppedDirty_ = true;
  if (c.active_ && !c.started_ && (steps || c.facts_->hasFirstFrame)) firstFramesPending_ = true;
}

void Engine::forget(Component& c) {
  bus_.removeOwner(&c);
  routines_.stopAll(&c);
  for (auto& [type, instance] : singletons_) {
    if (instance == static_cast<void*>(&c)) instance = nullptr;
  }
}

void Engine::destroyNow(GameObject& o) {
  runDestruction(o);
  auto drop = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &o; });
    if (it == list.end()) return false;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    // Anything in the subtree still queued for destruction goes with it.
    std::erase_if(toDestroy_, [&](GameObject* q) { return q->isDescendantOf(o); });
    return true;
  };
  if (o.parent_) {
    drop(o.parent_->children_);
  } else if (!drop(roots_)) {
    drop(persistent_);
  }
}

// Deactivation (if active) and destruction callbacks of a subtree, which stays
// where it is.
void Engine::runDestruction(GameObject& o) {
  steppedDirty_ = true;
  o.pendingDestroy_ = true;
  if (o.activeInHierarchy()) {
    // Deactivation callbacks first, while the whole subtree still stands.
    o.pendingDestroy_ = false;
    deactivateTree(o);
    o.pendingDestroy_ = true;
  }
  std::function<void(GameObject&)> callbacks = [&](GameObject& x) {
    for (std::size_t i = 0; i < x.components_.size(); ++i) {
      Component& c = *x.components_[i];
      if (c.created_) c.onDestroy();
      forget(c);
    }
    for (std::size_t i = 0; i < x.children_.size(); ++i) callbacks(*x.children_[i]);
  };
  callbacks(o);
  std::erase(toDestroy_, &o);
}

void Engine::destroy(GameObject* object) {
  if (!object || object->pendingDestroy_) return;
  object->pendingDestroy_ = true;
  toDestroy_.push_back(object);
}

void Engine::keepAcrossLoads(GameObject* object) {
  if (!object) return;
  while (object->parent_) object = object->parent_;
  if (object->persistent_) return;
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == object; });
  if (it == roots_.end()) return;
  std::unique_ptr<GameObject> owned = std::move(*it);
  roots_.erase(it);
  owned->persistent_ = true;
  persistent_.push_back(std::move(owned));
  steppedDirty_ = true;  // the per-frame order puts persistent objects first
}

// ---- lookups ----------------------------------------------------------------

GameObject* Engine::findIn(const std::vector<std::unique_ptr<GameObject>>& roots, std::string_view path,
                           bool activeOnly) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& root : roots) {
    if (!root->live_ || root->name() != head) continue;
    if (activeOnly && !root->activeInHierarchy()) continue;
    GameObject* found = slash == std::string_view::npos ? root.get() : root->findChild(path.substr(slash + 1));
    if (found && (!activeOnly || found->activeInHierarchy())) return found;
  }
  return nullptr;
}

GameObject* Engine::find(std::string_view path) const {
  if (GameObject* o = findIn(roots_, path, true)) return o;
  return findIn(persistent_, path, true);
}

GameObject* Engine::findAny(std::string_view path) const {
  if (GameObject* o = findIn(roots_, path, false)) return o;
  return findIn(persistent_, path, false);
}

// ---- objects ----------------------------------------------------------------

GameObject* Engine::createObject(std::string name, GameObject* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  owned->live_ = true;
  GameObject* raw = owned.get();
  if (parent) {
    parent->adopt(std::move(owned));
  } else {
    roots_.push_back(std::move(owned));
  }
  return raw;
}

std::unique_ptr<GameObject> Engine::cloneTree(const GameObject& original, ObjectMap& map,
                                             std::vector<std::pair<const Component*, Component*>>& pairs) {
  auto copy = std::make_unique<GameObject>(*this, original.name());
  map[&original] = copy.get();
  copy->transform_ = original.transform_;
  copy->activeSelf_ = original.activeSelf_;
  for (const auto& c : original.components_) {
    const ComponentType* type = c->type_;  // the registry's entry, found when it was added
    if (!type) {
      logLine("instantiate: component of an unregistered type on " + original.path() + " is not copied");
      continue;
    }
    Component* made = copy->addComponent(type->make());
    // A component switched off in the template stays off in the copy.
    made->enabled_ = c->enabled_;
    pairs.emplace_back(c.get(), made);
  }
  for (const auto& child : original.children_) copy->adopt(cloneTree(*child, map, pairs));
  return copy;
}

// Copies take the template's field values; references into the template point at
// the matching objects of the copy. The copy is placed before its callbacks run,
// so they see their position.
GameObject* Engine::spawn(const GameObject& original, GameObject* parent, const Vec3* worldPosition) {
  ObjectMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  std::unique_ptr<GameObject> copy = cloneTree(original, map, pairs);
  for (auto& [from, to] : pairs) {
    for (const FieldInfo& f : from->type_->fields) f.copy(*from, *to, map);
  }
  GameObject* raw = copy.get();
  if (parent) {
    parent->adopt(std::move(copy));
  } else {
    roots_.push_back(std::move(copy));
  }
  if (worldPosition) raw->setWorldPosition(*worldPosition);
  setLive(*raw);
  if (raw->activeInHierarchy()) activateTree(*raw);
  return raw;
}

void Engine::setLive(GameObject& o) {
  o.live_ = true;
  for (auto& c : o.children_) setLive(*c);
}

void Engine::unsetLive(GameObject& o) {
  o.live_ = false;
  for (auto& c : o.children_) unsetLive(*c);
}

GameObject* Engine::instantiate(const GameObject& original, GameObject* parent) {
  return spawn(original, parent, nullptr);
}

GameObject* Engine::instantiate(const GameObject& original, Vec3 worldPosition, GameObject* parent) {
  return spawn(original, parent, &worldPosition);
}

}  // namespace vh
