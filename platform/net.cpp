#include "platform/net.h"

#include "platform/add_ons.h"
#include "platform/engine.h"

namespace vh {

// ---- HttpConnectivity

HttpConnectivity::HttpConnectivity(HttpClient& client, std::function<std::string()> address)
    : client_(&client), address_(std::move(address)) {}

void HttpConnectivity::probe(std::function<void(bool reachable)> done) {
  HttpRequest request;
  request.url = address_();
  request.timeoutSeconds = kTimeoutSeconds;
  // Only whether the page answers counts; what it says is never read.
  request.discardBody = true;
  waiting_.push_back(Waiting{client_->get(std::move(request)), std::move(done)});
}

void HttpConnectivity::poll() {
  if (waiting_.empty()) return;
  // The answered ones leave the list before their callers run: a caller may
  // start its next probe from inside its callback.
  std::vector<Waiting> answered;
  for (std::size_t i = 0; i < waiting_.size();) {
    if (waiting_[i].response->done()) {
      answered.push_back(std::move(waiting_[i]));
      waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  for (Waiting& w : answered) w.done(w.response->ok());
}

// ---- Net

Net& Net::of(Engine& engine) {
  if (Net* net = engine.addOn<Net>()) return *net;
  missingAddOn("Net");
}

Net* Net::find(const Engine* engine) { return engine ? engine->addOn<Net>() : nullptr; }

Net::Net(Engine& engine)
    : endpoints_(engine.assets()),
      probe_(http_, [this] { return endpoints_.url("probe"); }),
      connectivity_(&probe_) {
  endpoints_.load(engine.assets() / "services.json");
}

FakeConnectivity& Net::useFakeConnectivity() {
  if (!fake_) fake_ = std::make_unique<FakeConnectivity>();
  connectivity_ = fake_.get();
  return *fake_;
}

void Net::frame() {
  http_.poll();
  // Probes sent before a switch to the fake still answer their callers.
  probe_.poll();
}

}  // namespace vh
