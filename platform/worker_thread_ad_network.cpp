/*
 * Turns each event of the wrapped network into a closure on a queue, which one worker thread
 * empties in order by calling this object's emit functions. The constructor installs the events
 * before it starts the worker. The destructor sets the stop flag, joins the worker and then
 * destroys the wrapped network.
 */
#include "platform/worker_thread_ad_network.h"

namespace vh {

WorkerThreadAdNetwork::WorkerThreadAdNetwork(std::unique_ptr<AdNetwork> inner) : inner_(std::move(inner)) {
  AdEvents e;
  // The closures copy their arguments, because the strings arrive by reference and the closure
  // runs after the network's call may have returned.
  e.initialised = [this](bool ok, const std::string& error) { queue([=, this] { emitInitialised(ok, error); }); };
  e.loaded = [this](const std::string& p) { queue([=, this] { emitLoaded(p); }); };
  e.loadFailed = [this](const std::string& p, const std::string& error) {
    queue([=, this] { emitLoadFailed(p, error); });
  };
  e.opened = [this](const std::string& p) { queue([=, this] { emitOpened(p); }); };
  e.rewarded = [this](const std::string& p) { queue([=, this] { emitRewarded(p); }); };
  e.showFailed = [this](const std::string& p, const std::string& error) {
    queue([=, this] { emitShowFailed(p, error); });
  };
  e.closed = [this](const std::string& p, AdCompletion how) { queue([=, this] { emitClosed(p, how); }); };
  inner_->setEvents(std::move(e));
  worker_ = std::thread([this] { work(); });
}

WorkerThreadAdNetwork::~WorkerThreadAdNetwork() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  worker_.join();
  // The wrapped network may still hold events that point here; it goes first.
  inner_.reset();
}

void WorkerThreadAdNetwork::queue(std::function<void()> event) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(event));
  }
  wake_.notify_one();
}

void WorkerThreadAdNetwork::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to tell
    std::function<void()> event = std::move(queue_.front());
    queue_.pop_front();
    // The event runs without the lock, so a handler that makes the network report again can enter
    // queue() without deadlocking.
    lock.unlock();
    event();
    lock.lock();
  }
}

}  // namespace vh
