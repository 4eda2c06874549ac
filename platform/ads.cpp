/*
 * Passes network events on to their subscribers, plays a scripted ad network, and holds the pair
 * of networks an engine uses. In the scripted network a load puts the placement into loaded_ and a
 * show takes it out again, so one load pays for one show. State changes come before the matching
 * event goes through run, because a receiver may react inside that very call or on another thread.
 * Queued events hold a plain pointer to their network, which has to outlive them.
 */
#include "platform/ads.h"

#include <unordered_map>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/worker_thread_ad_network.h"

namespace vh {

std::string_view adCompletionName(AdCompletion c) {
  switch (c) {
    case AdCompletion::Completed: return "completed";
    case AdCompletion::Skipped: return "skipped";
    case AdCompletion::Unknown: return "unknown";
  }
  return "unknown";
}

// ---- AdNetwork: an event that nobody subscribed to is simply not delivered.

void AdNetwork::emitInitialised(bool ok, const std::string& error) const {
  // Calling an empty std::function throws, hence the test here and in the other emitters.
  if (events_.initialised) events_.initialised(ok, error);
}
void AdNetwork::emitLoaded(const std::string& placement) const {
  if (events_.loaded) events_.loaded(placement);
}
void AdNetwork::emitLoadFailed(const std::string& placement, const std::string& error) const {
  if (events_.loadFailed) events_.loadFailed(placement, error);
}
void AdNetwork::emitOpened(const std::string& placement) const {
  if (events_.opened) events_.opened(placement);
}
void AdNetwork::emitRewarded(const std::string& placement) const {
  if (events_.rewarded) events_.rewarded(placement);
}
void AdNetwork::emitShowFailed(const std::string& placement, const std::string& error) const {
  if (events_.showFailed) events_.showFailed(placement, error);
}
void AdNetwork::emitClosed(const std::string& placement, AdCompletion how) const {
  if (events_.closed) events_.closed(placement, how);
}

// ---- FakeAdNetwork

std::string_view FakeAdNetwork::fillName(Fill f) {
  switch (f) {
    case Fill::Ready: return "ready";
    case Fill::None: return "none";
    case Fill::Fails: return "fails";
  }
  return "none";
}

std::string_view FakeAdNetwork::outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Rewarded: return "rewarded";
    case Outcome::Skipped: return "skipped";
    case Outcome::Fails: return "fails";
  }
  return "rewarded";
}

// Without `deliver` the receiver runs before the calling load, show or initialise has returned, so
// those methods must hold no lock when they get here.
void FakeAdNetwork::run(std::function<void()> event) {
  if (deliver) {
    deliver(std::move(event));
  } else {
    event();
  }
}

void FakeAdNetwork::initialise(const std::string& appId, bool /*testMode*/) {
  ++initialisations_;
  appId_ = appId;
  // Read now and captured by value: a later setInitialiseFails does not alter an event still on
  // its way.
  const bool ok = !initialiseFails_;
  run([this, ok] { emitInitialised(ok, ok ? "" : "initialisation refused"); });
}

void FakeAdNetwork::completeLoad(const std::string& placement) {
  {
    // The lock ends before the event goes out. An inline receiver may call ready or show, which
    // take the same non-recursive mutex and would deadlock.
    std::lock_guard lock(mutex_);
    loaded_.insert(placement);
  }
  run([this, placement] { emitLoaded(placement); });
}

void FakeAdNetwork::load(const std::string& placement) {
  ++loads_;
  switch (fill_) {
    case Fill::Ready: completeLoad(placement); break;
    // A set, so two waiting loads of one placement are answered by a single event, though loads_
    // counts both.
    case Fill::None: waiting_.insert(placement); break;
    case Fill::Fails: run([this, placement] { emitLoadFailed(placement, "no fill"); }); break;
  }
}

bool FakeAdNetwork::ready(const std::string& placement) const {
  std::lock_guard lock(mutex_);
  return loaded_.count(placement) > 0;
}

bool FakeAdNetwork::hasLoadedAd() const {
  std::lock_guard lock(mutex_);
  return !loaded_.empty();
}

void FakeAdNetwork::setFill(Fill fill) {
  fill_ = fill;
  if (fill == Fill::None) return;
  std::set<std::string> waiting;
  // The loop walks a private copy, since an inline receiver may set the fill back to None and load
  // again, which inserts into waiting_.
  waiting.swap(waiting_);
  for (const std::string& p : waiting) {
    if (fill == Fill::Ready) {
      completeLoad(p);
    } else {
      run([this, p] { emitLoadFailed(p, "no fill"); });
    }
  }
}

void FakeAdNetwork::show(const std::string& placement) {
  ++shows_;
  bool had = false;
  {
    std::lock_guard lock(mutex_);
    // The ad is used up before the outcome is looked at, so a show that fails by Outcome::Fails
    // also needs a new load.
    had = loaded_.erase(placement) > 0;
  }
  if (!had) {
    run([this, placement] { emitShowFailed(placement, "no ad loaded"); });
    return;
  }
  switch (outcome_) {
    case Outcome::Rewarded:
      // One closure for all three events, so `deliver` cannot reorder or split them.
      run([this, placement] {
        emitOpened(placement);
        emitRewarded(placement);
        emitClosed(placement, AdCompletion::Completed);
      });
      break;
    case Outcome::Skipped:
      run([this, placement] {
        emitOpened(placement);
        emitClosed(placement, AdCompletion::Skipped);
      });
      break;
    case Outcome::Fails: run([this, placement] { emitShowFailed(placement, "the ad would not play"); }); break;
  }
}

// ---- Ads

Ads& Ads::of(Engine& engine) {
  if (Ads* ads = engine.addOn<Ads>()) return *ads;
  missingAddOn("Ads");
}

Ads* Ads::find(const Engine* engine) { return engine ? engine->addOn<Ads>() : nullptr; }

Ads::Ads(Engine& engine) : engine_(&engine) {
  networks_[0] = std::make_unique<FakeAdNetwork>();
  networks_[1] = std::make_unique<FakeAdNetwork>();
}

Ads::~Ads() = default;

FakeAdNetwork* Ads::fake(int index) {
  AdNetwork* n = &network(index);
  // Only one wrapper is taken off; the second cast gives nullptr for any other kind of network.
  if (auto* worker = dynamic_cast<WorkerThreadAdNetwork*>(n)) n = &worker->inner();
  return dynamic_cast<FakeAdNetwork*>(n);
}

void Ads::setNetworks(std::unique_ptr<AdNetwork> first, std::unique_ptr<AdNetwork> second) {
  // A null argument keeps the network in that slot. Subscribers are stored in the network itself,
  // so those of a replaced one go with it.
  if (first) networks_[0] = std::move(first);
  if (second) networks_[1] = std::move(second);
}

void Ads::frame(double deltaSeconds) {
  for (auto& n : networks_) n->frame(deltaSeconds);
}

}  // namespace vh
