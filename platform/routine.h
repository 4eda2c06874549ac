// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink::OnBlink() {
//     while (true) {
//       co_await waitSeconds(0.5f);
//       toggle();
//     }
//   }
//   ... startRoutine(OnBlink());
//
// - The body runs at once, inside startRoutine(), up to its first wait.
// - waitSeconds(s) ends at the first frame whose game time has reached the time of
//   the wait plus s; nextFrame() ends at the next frame; waitUntil(f) ends at the
//   first frame at which f() holds (at once when it already holds).
// - co_await on another Routine runs it as a part of this one and goes on when it ends.
// - Routines resume after the per-frame steps, in the order they were started.
// - Every routine of a component ends (its frame is destroyed, it never resumes)
//   when the component's object is deactivated or destroyed, or on stopRoutine /
//   stopAllRoutines. A routine may stop itself or deactivate its own object.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <unordered_map>
#include <vector>

namespace vh {

class Component;
class RoutineScheduler;

using RoutineId = std::uint64_t;

namespace detail {

enum class WaitKind { None, Seconds, NextFrame, Until };

// What one running routine (with all the routines it awaits) is waiting for.
struct RoutineState {
  RoutineId id = 0;
  RoutineScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  std::coroutine_handle<> root;     // the outermost coroutine (destroyed at the end)
  std::coroutine_handle<> current;  // the innermost one, resumed on wake-up
  WaitKind wait = WaitKind::None;
  double wakeTime = 0;
  std::uint64_t wakeFrame = 0;
  std::function<bool()> until;
  bool done = false;
  bool cancelled = false;
  bool running = false;
};

}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the routine that awaits this one, if any

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine runs it inside the awaiting one.
  struct Awaiter {
    std::coroutine_handle<promise_type> child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() noexcept;
  };
  Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

  std::coroutine_handle<promise_type> release() { return std::exchange(handle_, {}); }

 private:
  std::coroutine_handle<promise_type> handle_;
};

// The awaitables. Each finds its routine's state through the promise of the
// coroutine that awaits it, so only Routine bodies may co_await them.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float s) { return WaitSeconds{s}; }
inline NextFrame nextFrame() { return NextFrame{}; }
inline WaitUntil waitUntil(std::function<bool()> f) { return WaitUntil{std::move(f)}; }

// Owned by the engine; components reach it through startRoutine() and friends.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the body up to its first wait; returns 0 when it finished at once.
  RoutineId start(Component* owner, Routine routine);
  void stop(RoutineId id);
  void stopAll(const Component* owner);
  // The engine tells the frame's number and game time at its start, so that a wait
  // begun during the frame is measured from it and never ends in the same frame.
  void beginFrame(double gameTime, std::uint64_t frame);
  // Resumes every routine whose wait is over at this frame.
  void resume();

  std::size_t running() const;
  std::size_t runningFor(const Component* owner) const;

  // Used by the awaitables.
  double now() const { return now_; }
  std::uint64_t frame() const { return frame_; }

 private:
  void run(detail::RoutineState& s);
  void cancel(detail::RoutineState& s);
  void sweep();

  std::vector<std::unique_ptr<detail::RoutineState>> routines_;
  // How many entries of routines_ each owner has, so that stopping the routines
  // of a component that has none (most of a scene, as it goes) walks nothing.
  std::unordered_map<const Component*, std::size_t> entriesOf_;
  RoutineId nextId_ = 1;
  double now_ = 0;
  std::uint64_t frame_ = 0;
  int resumeDepth_ = 0;
};

}  // namespace vh
