// The network add-on: the game's one HTTP client, its endpoints and whether the
// network can be reached.
//
// - Net::of(engine): installed first by installAddOns (platform/add_ons.h), so a
//   request's answer is in before the UI and the ads tick. Its tick polls the HTTP
//   client once a frame, on the main thread, and then hands finished probes to
//   their callers. It lives as long as the engine; Net::of aborts with a log line
//   on an engine without it.
// - Endpoints come from services.json in the assets folder; loadEndpoints reads
//   another file instead (the --services option).
// - Connectivity: by default a real probe, a GET of the endpoint "probe" with a
//   5 s time-out whose body is thrown away; reachable when it ends without an
//   error text, and a probe unanswered after 5 s has failed. Its answer arrives
//   in the tick (main thread), never inside probe(). useFakeConnectivity swaps in
//   a fake told by a test or the driver; probes already under way still answer.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/http.h"
#include "platform/services.h"

namespace vh {

class Engine;

class Connectivity {
 public:
  virtual ~Connectivity() = default;
  // Starts one probe; `done(reachable)` may run on any thread, even inside this
  // call. While the engine lives it is called once for every probe, also after
  // its caller has gone: a caller that may go first captures only what outlives
  // it (a shared flag).
  virtual void probe(std::function<void(bool reachable)> done) = 0;
};

// Answers every probe at once with the flag it is told (online by default).
class FakeConnectivity final : public Connectivity {
 public:
  void probe(std::function<void(bool reachable)> done) override { done(online_.load()); }
  void setOnline(bool online) { online_ = online; }
  bool online() const { return online_.load(); }

 private:
  std::atomic<bool> online_{true};
};

// The real probe: a GET of an address (asked for at each probe) through the
// client, answered from poll() on the main thread.
class HttpConnectivity final : public Connectivity {
 public:
  static constexpr double kTimeoutSeconds = 5;

  HttpConnectivity(HttpClient& client, std::function<std::string()> address);
  void probe(std::function<void(bool reachable)> done) override;
  // After the client's poll: calls back the probes that have finished.
  void poll();
  std::size_t waiting() const { return waiting_.size(); }

 private:
  struct Waiting {
    std::shared_ptr<const HttpResponse> response;
    std::function<void(bool)> done;
  };
  HttpClient* client_;
  std::function<std::string()> address_;
  std::vector<Waiting> waiting_;
};

class Net {
 public:
  static Net& of(Engine& engine);
  // nullptr when the engine has no network installed.
  static Net* find(const Engine* engine);

  // Reads the endpoints from the engine's assets folder (services.json).
  explicit Net(Engine& engine);
  Net(const Net&) = delete;
  Net& operator=(const Net&) = delete;

  HttpClient& http() { return http_; }

  Connectivity& connectivity() { return *connectivity_; }
  // Puts the fake in place (once; later calls return the same fake).
  FakeConnectivity& useFakeConnectivity();
  // The fake when it is in use, else nullptr.
  FakeConnectivity* fakeConnectivity() { return fake_.get(); }

  // The address of a known endpoint ("probe").
  const std::string& endpoint(std::string_view name) const { return endpoints_.url(name); }
  // Points one endpoint elsewhere (tests: a loopback server).
  bool setEndpoint(std::string_view name, std::string url) { return endpoints_.set(name, std::move(url)); }
  // Replaces the endpoints with those of another services file.
  void loadEndpoints(const std::filesystem::path& file) { endpoints_.load(file); }
  const Endpoints& endpoints() const { return endpoints_; }

  // The per-frame step (installAddOns ticks it).
  void frame();

 private:
  Endpoints endpoints_;
  HttpClient http_;
  HttpConnectivity probe_;
  std::unique_ptr<FakeConnectivity> fake_;
  Connectivity* connectivity_;
};

}  // namespace vh
