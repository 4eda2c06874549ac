// The cloud database over HTTP: JSON nodes at BASE/PATH.json.
//
// - A watch GETs the node at once (its value is the first report), then keeps a
//   server-sent-event stream of it open ("Accept: text/event-stream"). Events
//   "put" and "patch" carry {"path": "/...", "data": ...}: a put replaces what
//   is at its path, a patch merges into it; after each the whole node is
//   reported, unless its text is what was reported last. "keep-alive" only
//   shows the stream is alive; "cancel" and "auth_revoked" end it.
// - Connected (".info/connected") turns true at a stream's first event and
//   false when a stream drops or stays silent for `idleSeconds`; a dropped or
//   idle stream reconnects after a back-off that doubles from `firstBackOff` up
//   to `maxBackOff`, and returns to the first once an event arrives.
// - setRawJson PUTs the node; its outcome is logged only when it failed, and
//   never reported.
// - Bad input, each one log line, the rest goes on: an event over 1 MiB (its
//   data is thrown away as it arrives), event data that is not JSON or not
//   {"path", "data"}, a stream line that is no field of an event, a GET body
//   that is not JSON (the watch reports nothing until the stream does).
// - The token is the "auth" parameter of every request, given to the HTTP
//   client as its secret part: it is in no log line and no traffic record.
//   Neither is a path (it names the user).
// Threads: main thread only (the client is polled in the network add-on; the
// pieces of a stream arrive there). Reports still go through the bus.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/cloud_database.h"
#include "platform/http.h"

namespace vh {

class HttpCloudDatabase final : public CloudDatabase {
 public:
  struct Tuning {
    double requestTimeout = 10;
    double idleSeconds = 60;
    double firstBackOff = 1;
    double maxBackOff = 60;
  };

  HttpCloudDatabase(HttpClient& client, std::string baseUrl);
  HttpCloudDatabase(HttpClient& client, std::string baseUrl, Tuning tuning);
  ~HttpCloudDatabase() override;

  std::string_view kind() const override { return "http"; }
  void setToken(std::string token) { token_ = std::move(token); }

  void watch(WatchId id, const std::string& path) override;
  void unwatch(WatchId id) override;
  void setRawJson(const std::string& path, std::string json) override;
  void frame() override;

  bool connected() const { return connected_; }
  // Streams opened so far, counting reconnections (tests).
  int streamsOpened() const { return streamsOpened_; }

 private:
  using Clock = std::chrono::steady_clock;
  struct Watch;

  std::string address(const std::string& path) const;
  std::string secret() const;
  void open(Watch& w);
  void onChunk(WatchId id, std::string_view chunk);
  void onLine(Watch& w, std::string_view line);
  void dispatch(Watch& w);
  void setConnected(bool connected);

  HttpClient* client_;
  std::string base_;
  Tuning tuning_;
  std::string token_;
  bool connected_ = false;
  int streamsOpened_ = 0;
  std::unordered_map<WatchId, std::unique_ptr<Watch>> watches_;
  std::vector<WatchId> connectedWatches_;
  std::vector<std::shared_ptr<const HttpResponse>> writes_;
};

}  // namespace vh
