/*
 * Runs coroutines in step with game frames. start() takes over a Routine's frame, links its
 * promise to a heap-allocated state and runs it to its first wait; the awaitables record in that
 * state what to wait for, and resume() runs those that are due. A chain of nested routines shares
 * one state, whose `current` moves down to a child as it is awaited and back up as it ends.
 * beginFrame() must come before resume(), because waits are judged by its time and frame. Ended
 * entries leave the list only in sweep(), when no routine is being resumed.
 */
#include "platform/routine.h"

#include <algorithm>

namespace vh {

// Game times are compared with a small tolerance so that a wait of exactly n frames
// of 1/60 s is not pushed one frame late by rounding.
static constexpr double kTimeEpsilon = 1e-7;

// An awaited routine hands control straight to its parent, and `current` follows so that the
// parent's next wait wakes the right coroutine. The outermost one only marks itself done; run()
// destroys its frame.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  if (p.continuation) {
    if (p.state) p.state->current = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(o.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// The child borrows the parent's state, so a wait inside it suspends the whole chain. Returning
// the handle starts the child at once.
std::coroutine_handle<> Routine::Awaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  promise_type& c = child.promise();
  c.state = parent.promise().state;
  c.continuation = parent;
  if (c.state) c.state->current = child;
  return child;
}

void Routine::Awaiter::await_resume() noexcept {}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  detail::RoutineState* s = h.promise().state;
  s->wait = detail::WaitKind::Seconds;
  // Begun at game time 10, a wait of 0.5 is due at 10.5. The frame bound makes even a wait of 0
  // last until the next frame.
  s->wakeTime = s->scheduler->now() + static_cast<double>(seconds);
  s->wakeFrame = s->scheduler->frame() + 1;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  detail::RoutineState* s = h.promise().state;
  s->wait = detail::WaitKind::NextFrame;
  s->wakeFrame = s->scheduler->frame() + 1;
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  detail::RoutineState* s = h.promise().state;
  s->wait = detail::WaitKind::Until;
  s->until = std::move(condition);
  s->wakeFrame = s->scheduler->frame() + 1;
}

// Destroying the roots is enough: an awaited child belongs to a Routine object inside its parent's
// frame and goes with it.
RoutineScheduler::~RoutineScheduler() {
  for (auto& s : routines_) {
    if (s->root) s->root.destroy();
  }
}

RoutineId RoutineScheduler::start(Component* owner, Routine routine) {
  auto handle = routine.release();
  if (!handle) return 0;
  auto state = std::make_unique<detail::RoutineState>();
  state->id = nextId_++;
  state->scheduler = this;
  state->owner = owner;
  state->root = handle;
  state->current = handle;
  // Must be set before run(), since the first wait in the body reads the state through the
  // promise.
  handle.promise().state = state.get();
  detail::RoutineState& s = *state;
  routines_.push_back(std::move(state));
  ++entriesOf_[owner];
  run(s);
  // Read before sweep(), which may free the state that `s` refers to.
  const RoutineId id = s.id;
  const bool finished = s.done || s.cancelled;
  if (resumeDepth_ == 0) sweep();
  return finished ? 0 : id;
}

void RoutineScheduler::run(detail::RoutineState& s) {
  // The old wait is cleared before resuming, because the body sets its next one during resume().
  s.wait = detail::WaitKind::None;
  s.until = nullptr;
  s.running = true;
  ++resumeDepth_;
  s.current.resume();
  --resumeDepth_;
  s.running = false;
  // Also handles a routine cancelled while it was running: cancel() could not destroy the frame
  // then, so it goes here.
  if ((s.done || s.cancelled) && s.root) {
    s.root.destroy();
    s.root = {};
    s.done = true;
  }
}

// A suspended routine's frame goes at once; one that is running (it stopped
// itself, or deactivated its own object) goes as soon as it suspends.
void RoutineScheduler::cancel(detail::RoutineState& s) {
  if (s.done || s.cancelled) return;
  s.cancelled = true;
  if (!s.running && s.root) {
    s.root.destroy();
    s.root = {};
  }
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& s : routines_) {
    if (s->id == id) cancel(*s);
  }
  // Inside a resume the entry stays, marked as cancelled, because callers up the stack still hold
  // indexes and references into routines_.
  if (resumeDepth_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Component* owner) {
  if (!entriesOf_.contains(owner)) return;
  for (auto& s : routines_) {
    if (s->owner == owner) cancel(*s);
  }
  if (resumeDepth_ == 0) sweep();
}

void RoutineScheduler::beginFrame(double gameTime, std::uint64_t frame) {
  now_ = gameTime;
  frame_ = frame;
}

void RoutineScheduler::resume() {
  ++resumeDepth_;
  // Routines started during this pass are appended beyond `count` and wait for the next one.
  // Nothing is erased while resumeDepth_ is above 0, so the indexes hold.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::RoutineState& s = *routines_[i];
    if (s.done || s.cancelled || s.running) continue;
    if (frame_ < s.wakeFrame) continue;
    bool due = false;
    switch (s.wait) {
      case detail::WaitKind::Seconds: due = now_ + kTimeEpsilon >= s.wakeTime; break;
      case detail::WaitKind::NextFrame: due = true; break;
      case detail::WaitKind::Until: due = s.until && s.until(); break;
      case detail::WaitKind::None: due = true; break;
    }
    // The condition of a wait may itself stop this routine.
    if (due && !s.cancelled) run(s);
  }
  --resumeDepth_;
  if (resumeDepth_ == 0) sweep();
}

void RoutineScheduler::sweep() {
  std::erase_if(routines_, [this](const std::unique_ptr<detail::RoutineState>& s) {
    const bool gone = (s->done || s->cancelled) && !s->running && !s->root;
    if (gone) {
      // Dropping the owner at zero is what lets stopAll() return early for components without
      // routines.
      auto it = entriesOf_.find(s->owner);
      if (it != entriesOf_.end() && --it->second == 0) entriesOf_.erase(it);
    }
    return gone;
  });
}

// Ended entries may still await a sweep, so the size of routines_ would count too many.
std::size_t RoutineScheduler::running() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) {
    return !s->done && !s->cancelled;
  }));
}

std::size_t RoutineScheduler::runningFor(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [&](const auto& s) {
    return s->owner == owner && !s->done && !s->cancelled;
  }));
}

}  // namespace vh
