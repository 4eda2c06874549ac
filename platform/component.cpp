/*
 * Links a component to the engine: most methods here pass the call on to a service of the engine
 * that its object belongs to, so they need the component to be on an object. Listeners and
 * routines are registered with the component as their owner, which lets them be ended together.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace vh {

// Hands out 0, 1, 2 and so on without gaps, since isA() uses a key as an index into its table.
std::size_t nextTypeKey() {
  static std::size_t next = 0;
  return next++;
}

Engine& Component::engine() const { return object_->engine(); }

const std::string& Component::typeName() const {
  // Static because the name is returned by reference.
  static const std::string unregistered = "(unregistered)";
  return type_ ? type_->name : unregistered;
}

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  // The flag changes before the engine is called, so callbacks already see the new state. On an
  // inactive or dying object nothing but the flag changes.
  enabled_ = on;
  if (!object_ || !object_->activeInHierarchy() || object_->pendingDestroy()) return;
  if (on) {
    engine().createAndActivate(*this);
  } else {
    // Disabling deactivates, and a deactivated component's routines end with it.
    engine().deactivate(*this);
    engine().routines().stopAll(this);
  }
}

Bus& Component::bus() const { return engine().bus(); }
SaveStore& Component::save() const { return engine().save(); }
WallClock& Component::clock() const { return engine().clock(); }
Culture& Component::culture() const { return engine().culture(); }
Random& Component::random() const { return engine().random(); }
DataFolder& Component::files() const { return engine().files(); }
Device& Component::device() const { return engine().device(); }
const FrameTime& Component::time() const { return engine().time(); }

GameObject* Component::find(std::string_view path) const { return engine().find(path); }

Bus::ListenerId Component::listen(std::string name, Bus::Listener fn) {
  return bus().listen(std::move(name), std::move(fn), this);
}

void Component::stopListening(std::string_view name) { bus().removeOne(name, this); }

void Component::stopListeningAll() { bus().removeOwner(this); }

RoutineId Component::startRoutine(Routine routine) {
  // Checked first, as the engine is reached through the object; 0 means that nothing was started.
  if (!object_) {
    logLine("Routine not started: the " + typeName() + " is on no object");
    return 0;
  }
  if (!object_->activeInHierarchy()) {
    logLine("Routine not started: " + object_->path() + " is inactive (" + typeName() + ")");
    return 0;
  }
  return engine().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) { engine().routines().stop(id); }

void Component::stopAllRoutines() { engine().routines().stopAll(this); }

}  // namespace vh
