// A delivery wrapper for a rewarded-video network: every event of the wrapped
// network arrives on one worker thread of the wrapper's own, in the order the
// network gave them, through one queue: the road of a service whose callbacks
// come from its own thread (AdNetwork allows events on any thread).
//
// - Calls (initialise, load, ready, show, frame) go straight to the wrapped
//   network on the caller's thread.
// - The worker ends with the wrapper: events still queued then run first, so
//   none is lost and none arrives after the wrapper is gone.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/ads.h"

namespace vh {

class WorkerThreadAdNetwork final : public AdNetwork {
 public:
  explicit WorkerThreadAdNetwork(std::unique_ptr<AdNetwork> inner);
  ~WorkerThreadAdNetwork() override;

  std::string_view kind() const override { return inner_->kind(); }
  void initialise(const std::string& appId, bool testMode) override { inner_->initialise(appId, testMode); }
  void load(const std::string& placement) override { inner_->load(placement); }
  bool ready(const std::string& placement) const override { return inner_->ready(placement); }
  void show(const std::string& placement) override { inner_->show(placement); }
  void frame(double deltaSeconds) override { inner_->frame(deltaSeconds); }

  AdNetwork& inner() { return *inner_; }

 private:
  void queue(std::function<void()> event);
  void work();

  std::unique_ptr<AdNetwork> inner_;
  std::mutex mutex_;  // guards queue_ and stopping_
  std::condition_variable wake_;
  std::deque<std::function<void()>> queue_;
  bool stopping_ = false;
  std::thread worker_;  // last: started once everything above exists
};

}  // namespace vh
