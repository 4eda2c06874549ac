/*
 * Keeps networkState current with an endless routine that waits for each probe's answer before it
 * pauses and starts another.
 */
#include "services/NetWorkCheck.h"

#include <atomic>

#include "platform/engine.h"
#include "platform/net.h"

VH_COMPONENT(NetWorkCheck);

// What one probe answered; shared with the callback, which may outlive us.
struct NetWorkCheck::Probe {
  std::atomic<bool> done{false};
  std::atomic<bool> reachable{false};
};

void NetWorkCheck::fields(vh::Fields<NetWorkCheck>& f) { f("networkState", &NetWorkCheck::networkState); }

void NetWorkCheck::onFirstFrame() { startRoutine(OnCheckNetwork()); }

void NetWorkCheck::startProbe() {
  probe_ = std::make_shared<Probe>();
  vh::Net::of(engine()).connectivity().probe([probe = probe_](bool reachable) {
    // The result is stored before done is raised, so the routine, which reads reachable only after
    // done, cannot pick up the initial false.
    probe->reachable = reachable;
    probe->done = true;
  });
}

vh::Routine NetWorkCheck::OnCheckNetwork() {
  while (true) {
    startProbe();
    co_await vh::waitUntil([this] { return probe_->done.load(); });
    networkState = probe_->reachable.load();
    co_await vh::waitSeconds(3);
  }
}
