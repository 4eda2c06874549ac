/*
 * Moves values over game time. Each factory method builds a shared state with functions that read
 * and write the value, and add() stores it; step() then computes the eased fraction for every live
 * tween and applies it. Handles refer to the state weakly, so they go quiet once the list lets go
 * of it. Ending a tween only marks it dead, and step() removes the dead at its end, so callbacks
 * may add or kill tweens while the list is being walked. A TweenLink on the target drops its
 * tweens when the object goes.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui.h"

namespace vh {

VH_COMPONENT(TweenLink);

namespace detail {

// Shared by the runner's list, which owns it, and by handles, which only watch it.
struct TweenState {
  GameObject* target = nullptr;
  double start = 0;
  float delay = 0;
  float duration = 0;
  Ease ease = Ease::Default;
  int loops = 1;
  LoopMode loopMode = LoopMode::Alternate;
  std::function<void()> onComplete;
  bool dead = false;
  bool begun = false;   // the delay is over and the start value taken
  // The value is up to four floats; `capture` reads them, `apply` writes them.
  float from[3] = {0, 0, 0};
  float to[3] = {0, 0, 0};
  // Empty for value tweens, whose given start is then kept.
  std::function<void(float*)> capture;
  std::function<void(const float*)> apply;
  // Called after capture (turns a rotation target the short way).
  std::function<void(TweenState&)> adjust;

  // The order matters: adjust works out the target from the start value just captured.
  void takeStart() {
    if (capture) capture(from);
    if (adjust) adjust(*this);
  }
  void applyAt(float t) {
    // All three components are computed even for a single-axis tween; its apply function reads
    // just the one it needs.
    float v[3];
    for (int i = 0; i < 3; ++i) v[i] = from[i] + (to[i] - from[i]) * t;
    if (apply) apply(v);
  }
  // The eased fraction at `elapsed` seconds past the delay, and whether it is over.
  float fraction(double elapsed, bool& over) const {
    over = false;
    // Ends at the first step whatever the loop count, and keeps the divisions below from dividing
    // by zero.
    if (duration <= 0) {
      over = true;
      return endFraction();
    }
    // A negative loop count skips this test, so the tween runs until killed.
    if (loops >= 0 && elapsed >= static_cast<double>(duration) * loops) {
      over = true;
      return endFraction();
    }
    // With duration 2 and alternating loops, elapsed 2.5 is loop 1 at t = 0.25; odd loops run
    // backwards, so the eased input is 0.75.
    const double loopIndex = std::floor(elapsed / duration);
    float t = static_cast<float>((elapsed - loopIndex * duration) / duration);
    const bool backwards = loopMode == LoopMode::Alternate && static_cast<long long>(loopIndex) % 2 == 1;
    if (backwards) t = 1 - t;
    return applyEase(ease, t);
  }
  // An even number of alternating loops ends back at the start, so two loops give 0 and three give
  // 1. An endless tween counts as one loop here, so completing it by hand lands on the target.
  float endFraction() const {
    const int n = loops < 1 ? 1 : loops;
    return (loopMode == LoopMode::Alternate && n % 2 == 0) ? 0.0f : 1.0f;
  }
};

}  // namespace detail

using detail::TweenState;

float applyEase(Ease e, float t) {
  // The curves below keep 0 at 0 and 1 at 1, so end values are exact whatever the ease. InOutQuad
  // maps 0.25 to 0.125 and 0.75 to 0.875.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
  }
  return t;
}

// ---- handle

TweenHandle& TweenHandle::setEase(Ease e) {
  // Once the state is gone the lock fails and the setter does nothing, so an old handle can still
  // be called.
  if (auto s = s_.lock()) s->ease = e;
  return *this;
}
TweenHandle& TweenHandle::setDelay(float seconds) {
  if (auto s = s_.lock()) {
    s->delay = std::max(0.0f, seconds);
    // add() has already taken the start value. Clearing the flag makes step() take it again when
    // the delay ends, so the tween starts from wherever the object is by then.
    if (s->delay > 0) s->begun = false;
  }
  return *this;
}
TweenHandle& TweenHandle::setLoops(int count, LoopMode mode) {
  if (auto s = s_.lock()) {
    // Any negative count means endless; 0 is raised to 1.
    s->loops = count < 0 ? -1 : std::max(1, count);
    s->loopMode = mode;
  }
  return *this;
}
TweenHandle& TweenHandle::onComplete(std::function<void()> fn) {
  // Holds one callback; setting another replaces it.
  if (auto s = s_.lock()) s->onComplete = std::move(fn);
  return *this;
}
void TweenHandle::kill(bool complete) {
  auto s = s_.lock();
  if (!s || s->dead) return;
  // Marked before anything is called, so a callback that kills this tween again returns at the
  // check above.
  s->dead = true;
  if (complete) {
    // A tween still in its delay has a stale start value, which a shortest-way rotation needs
    // fresh to find its target.
    if (!s->begun) s->takeStart();
    s->applyAt(applyEase(s->ease, s->endFraction()));
    if (s->onComplete) {
      // Moved out first, so the callback runs once and the state no longer holds it.
      auto fn = std::move(s->onComplete);
      fn();
    }
  }
}
bool TweenHandle::alive() const {
  auto s = s_.lock();
  return s && !s->dead;
}

// ---- runner

Tweens::Tweens(Engine& engine) : engine_(&engine) {}
Tweens::~Tweens() = default;

TweenHandle Tweens::add(std::shared_ptr<TweenState> s, GameObject* target) {
  s->target = target;
  s->start = engine_->time().time;
  // Taken at once, for tweens without a delay. Nothing is applied until the next step.
  s->takeStart();
  s->begun = true;
  if (target) {
    // One link per object is enough, since forget() drops every tween of that target; later tweens
    // reuse it.
    auto* link = target->getComponent<TweenLink>();
    if (!link) link = target->addComponent<TweenLink>();
    link->engine_ = engine_;
    link->target_ = target;
  }
  tweens_.push_back(s);
  return TweenHandle(s);
}

namespace {
std::shared_ptr<TweenState> vecTween(GameObject& o, Vec3 to, float seconds, std::function<void(float*)> cap,
                                     std::function<void(const float*)> app) {
  auto s = std::make_shared<TweenState>();
  s->duration = seconds;
  s->to[0] = to.x;
  s->to[1] = to.y;
  s->to[2] = to.z;
  s->capture = std::move(cap);
  s->apply = std::move(app);
  (void)o;
  return s;
}
}  // namespace

// The functions keep a bare pointer to the object. It stays usable because forget() clears them
// when the object's link is destroyed; the other object tweens rely on this too.
TweenHandle Tweens::moveLocal(GameObject& o, Vec3 to, float seconds) {
  GameObject* g = &o;
  return add(vecTween(
                 o, to, seconds,
                 [g](float* v) {
                   const Vec3& p = g->transform().position;
                   v[0] = p.x, v[1] = p.y, v[2] = p.z;
                 },
                 [g](const float* v) { g->transform().position = {v[0], v[1], v[2]}; }),
             g);
}

// Writes x alone, so y and z can be changed by other tweens or code meanwhile.
TweenHandle Tweens::moveLocalX(GameObject& o, float to, float seconds) {
  GameObject* g = &o;
  return add(vecTween(
                 o, {to, 0, 0}, seconds, [g](float* v) { v[0] = g->transform().position.x; },
                 [g](const float* v) { g->transform().position.x = v[0]; }),
             g);
}

TweenHandle Tweens::moveLocalY(GameObject& o, float to, float seconds) {
  GameObject* g = &o;
  return add(vecTween(
                 o, {0, to, 0}, seconds, [g](float* v) { v[1] = g->transform().position.y; },
                 [g](const float* v) { g->transform().position.y = v[1]; }),
             g);
}

TweenHandle Tweens::moveWorld(GameObject& o, Vec3 to, float seconds) {
  GameObject* g = &o;
  return add(vecTween(
                 o, to, seconds,
                 [g](float* v) {
                   const Vec3 p = g->worldPosition();
                   v[0] = p.x, v[1] = p.y, v[2] = p.z;
                 },
                 [g](const float* v) { g->setWorldPosition({v[0], v[1], v[2]}); }),
             g);
}

// Reads the world position again at each step and replaces only x, so movement on the other axes
// is kept.
TweenHandle Tweens::moveWorldX(GameObject& o, float to, float seconds) {
  GameObject* g = &o;
  return add(vecTween(
                 o, {to, 0, 0}, seconds, [g](float* v) { v[0] = g->worldPosition().x; },
                 [g](const float* v) {
                   Vec3 p = g->worldPosition();
                   p.x = v[0];
                   g->setWorldPosition(p);
                 }),
             g);
}

TweenHandle Tweens::moveWorldY(GameObject& o, float to, float seconds) {
  GameObject* g = &o;
  return add(vecTween(
                 o, {0, to, 0}, seconds, [g](float* v) { v[1] = g->worldPosition().y; },
                 [g](const float* v) {
                   Vec3 p = g->worldPosition();
                   p.y = v[1];
                   g->setWorldPosition(p);
                 }),
             g);
}

TweenHandle Tweens::rotate(GameObject& o, float toDegrees, float seconds, RotateMode mode) {
  GameObject* g = &o;
  auto s = vecTween(
      o, {toDegrees, 0, 0}, seconds, [g](float* v) { v[0] = g->transform().rotation; },
      [g](const float* v) { g->transform().rotation = v[0]; });
  if (mode == RotateMode::Shortest) {
    const float target = toDegrees;
    s->adjust = [target](TweenState& t) {
      // From 350 to 10 the difference is -340, which becomes 20, so the rotation runs to 370
      // instead of back through 180. The result lies above -180 and up to 180, so an exact half
      // turn always goes the positive way.
      float d = std::fmod(target - t.from[0], 360.0f);
      if (d > 180) d -= 360;
      if (d <= -180) d += 360;
      t.to[0] = t.from[0] + d;
    };
  }
  return add(std::move(s), g);
}

TweenHandle Tweens::scale(GameObject& o, Vec3 to, float seconds) {
  GameObject* g = &o;
  return add(vecTween(
                 o, to, seconds,
                 [g](float* v) {
                   const Vec3& p = g->transform().scale;
                   v[0] = p.x, v[1] = p.y, v[2] = p.z;
                 },
                 [g](const float* v) { g->transform().scale = {v[0], v[1], v[2]}; }),
             g);
}

// Has no capture, so the start stays as given even after a delay. Without an owner, no object's
// end stops it: it runs until it finishes or its handle kills it.
TweenHandle Tweens::value(float from, float to, float seconds, std::function<void(float)> apply, GameObject* owner) {
  auto s = std::make_shared<TweenState>();
  s->duration = seconds;
  s->from[0] = from;
  s->to[0] = to;
  s->apply = [fn = std::move(apply)](const float* v) {
    if (fn) fn(v[0]);
  };
  return add(std::move(s), owner);
}

int Tweens::kill(GameObject& o, bool complete) {
  int n = 0;
  // Completion callbacks may add tweens: walk a copy.
  auto list = tweens_;
  for (auto& s : list) {
    // The dead check is made per tween because an earlier callback may have killed a later one.
    // Tweens added by callbacks are not in the copy and survive.
    if (s->target == &o && !s->dead) {
      TweenHandle(s).kill(complete);
      ++n;
    }
  }
  return n;
}

std::size_t Tweens::running() const {
  // Dead tweens stay in the list until the end of a step, so its size alone would count too many.
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->dead; }));
}

std::size_t Tweens::runningOn(const GameObject& o) const {
  return static_cast<std::size_t>(std::count_if(
      tweens_.begin(), tweens_.end(), [&](const auto& s) { return !s->dead && s->target == &o; }));
}

// Drops the functions without calling onComplete, as they may point at the vanishing object.
// Entries are not erased here, since step() may be walking the list.
void Tweens::forget(const GameObject* o) {
  for (auto& s : tweens_) {
    if (s->target == o) {
      s->dead = true;
      s->target = nullptr;
      s->apply = nullptr;
      s->capture = nullptr;
      s->onComplete = nullptr;
    }
  }
}

void Tweens::step(double gameTime) {
  const std::size_t count = tweens_.size();  // tweens made during the step wait for the next frame
  for (std::size_t i = 0; i < count; ++i) {
    // A copy, not a reference: a callback that adds a tween can reallocate the list, and the state
    // must outlive the call.
    std::shared_ptr<TweenState> s = tweens_[i];
    if (s->dead) continue;
    // Negative while the delay runs: started at 10 with delay 2, a tween first moves at time 12.
    const double elapsed = gameTime - s->start - s->delay;
    if (elapsed < 0) continue;
    if (!s->begun) {
      s->takeStart();
      s->begun = true;
    }
    bool over = false;
    const float f = s->fraction(elapsed, over);
    s->applyAt(f);
    if (over) {
      // Marked before the callback, so the handle already reports it as not alive there.
      s->dead = true;
      if (s->onComplete) {
        auto fn = std::move(s->onComplete);
        fn();
      }
    }
  }
  // Done after the walk, so the indexes above stay valid; it also clears tweens killed since the
  // last step.
  std::erase_if(tweens_, [](const auto& s) { return s->dead; });
}

TweenLink::~TweenLink() {
  // A link that add() never filled in has nothing to drop.
  if (!engine_) return;
  if (UiSystem* ui = UiSystem::find(engine_)) ui->tweens().forget(target_);
}

}  // namespace vh
