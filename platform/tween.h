// Tweens: values that move over game time.
//
// - A tween runs on game time (it stands still while the game is paused). Its
//   clock starts at the game time of the frame it is made in and it is stepped
//   once per frame, after the routines: made during frame N, it shows its start
//   value at frame N and its end value at the first frame whose game time has
//   reached start + delay + duration.
// - The start value is taken when the tween is made, or when its delay ends if it
//   has one.
// - Eases: Linear, InOutQuad, and Ease::Default, which is out-quadratic
//   (1 - (1 - t)^2: quick at first, settling gently at the end).
// - Loops: a count (-1 for ever); Alternate plays every second loop backwards,
//   Restart jumps back to the start. The end value of a finished tween is that of
//   its last loop.
// - onComplete runs once, at the frame the tween ends (or at kill(true)); a killed
//   tween never completes otherwise. A tween dies with the object it moves.
// - Rotation: Shortest turns the short way round (at most 180 degrees);
//   FullAngle travels the whole difference, past any number of whole turns.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/types.h"

namespace vh {

class Engine;
class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, Default = OutQuad };
enum class LoopMode { Restart, Alternate };
enum class RotateMode { Shortest, FullAngle };

float applyEase(Ease e, float t);

namespace detail {
struct TweenState;
}

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<detail::TweenState> s) : s_(std::move(s)) {}

  TweenHandle& setEase(Ease e);
  TweenHandle& setDelay(float seconds);
  TweenHandle& setLoops(int count, LoopMode mode = LoopMode::Alternate);
  TweenHandle& onComplete(std::function<void()> fn);
  // Stops the tween where it is; with complete, jumps to its end and completes it.
  void kill(bool complete = false);
  bool alive() const;

 private:
  std::weak_ptr<detail::TweenState> s_;
};

class Tweens {
 public:
  explicit Tweens(Engine& engine);
  ~Tweens();
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  TweenHandle moveLocal(GameObject& o, Vec3 to, float seconds);
  TweenHandle moveLocalX(GameObject& o, float to, float seconds);
  TweenHandle moveLocalY(GameObject& o, float to, float seconds);
  TweenHandle moveWorld(GameObject& o, Vec3 to, float seconds);
  TweenHandle moveWorldX(GameObject& o, float to, float seconds);
  TweenHandle moveWorldY(GameObject& o, float to, float seconds);
  TweenHandle rotate(GameObject& o, float toDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
  TweenHandle scale(GameObject& o, Vec3 to, float seconds);
  TweenHandle scale(GameObject& o, float to, float seconds) { return scale(o, Vec3{to, to, to}, seconds); }
  // Any float; `owner`, when given, ends the tween when it is destroyed.
  TweenHandle value(float from, float to, float seconds, std::function<void(float)> apply,
                    GameObject* owner = nullptr);

  // Kills every tween of an object; returns how many.
  int kill(GameObject& o, bool complete = false);
  std::size_t running() const;
  std::size_t runningOn(const GameObject& o) const;

  // Advances every tween to this game time (the engine's frame hook).
  void step(double gameTime);
  // The object is going away: its tweens end without completing.
  void forget(const GameObject* o);

 private:
  TweenHandle add(std::shared_ptr<detail::TweenState> s, GameObject* target);
  Engine* engine_;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
};

// Put on an object the first time it is tweened; ends the object's tweens when it
// is destroyed. It has no fields and nothing else to do.
class TweenLink final : public Component {
 public:
  ~TweenLink() override;

 private:
  friend class Tweens;
  const Engine* engine_ = nullptr;
  const GameObject* target_ = nullptr;
};

}  // namespace vh
