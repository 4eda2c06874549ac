// Web requests: one client for the whole game, moved on once a frame.
//
// - Threads: main thread only. get() never blocks and poll() never waits for the
//   network: each poll moves every transfer as far as it can go at that instant
//   and returns. A poll with nothing in flight does nothing at all.
// - Answers: a request's HttpResponse turns done() during a poll, never inside
//   get(), except a request refused outright (a scheme other than http, https or
//   file), which is done, with its error text, when get() returns.
// - Outcome: error() empty means success. Every failure is one error text: a time-
//   out, a body over its cap ("over cap"), a transfer cut short, a status of 400 or
//   more ("HTTP 404"), a missing file, a refused scheme or redirect.
// - Cancelling: the client keeps only a weak reference to each response. When the
//   last handle is dropped, the next poll removes the transfer and frees it; it is
//   never reported.
// - Streams: a request with onChunk hands its body over piece by piece during
//   poll, never inside get(); its time-out is the whole stream's life.
// - Rules every request follows: schemes http, https and file; at most 3 redirects,
//   only to http or https; TLS peer and host verified; its own time-out covering
//   the whole transfer; no signals.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

struct HttpRequest {
  std::string url;
  double timeoutSeconds = 10;
  // A body longer than this fails the request ("over cap") and nothing of it is kept.
  std::size_t maxBodyBytes = 1 << 20;
  // The body is read and thrown away as it arrives (no cap: nothing is kept).
  bool discardBody = false;
  // Set: the request is a POST with this body; unset: a GET.
  std::optional<std::string> postBody;
  // Extra header lines, "Name: value".
  std::vector<std::string> headers;
  // "PUT" sends `postBody` with that method; empty: a POST with a body, else a GET.
  std::string method;
  // Appended to the address for the transfer only ("auth=..."): never kept in
  // the traffic record or an error text, so a credential it carries stays out.
  std::string secretQuery;
  // Set: a stream. What arrives is handed here during poll (main thread), in
  // order, and not kept (no cap: the receiver limits what it holds); the
  // response is done when the stream ends.
  std::function<void(std::string_view chunk)> onChunk;
};

class HttpResponse {
 public:
  bool done() const { return done_; }
  // Empty on success (only once done).
  const std::string& error() const { return error_; }
  bool ok() const { return done_ && error_.empty(); }
  // The last HTTP status seen (0 for a file, or when nothing was answered).
  long status() const { return status_; }
  // The body of a finished request (kept also with a status error); empty when
  // the body was discarded or the transfer failed.
  const std::string& body() const { return body_; }

 private:
  friend class HttpClient;
  bool done_ = false;
  long status_ = 0;
  std::string error_;
  std::string body_;
};

// One line of the client's record of traffic: a request that finished, was
// refused or was cancelled, and how ("ok 200", "HTTP 404", "cancelled", the error).
struct HttpTraffic {
  std::string url;
  std::string outcome;
};

// The scheme of an address, lower case ("https"), or "" when it has none.
std::string urlScheme(const std::string& url);

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a request (a POST when it carries a body); the transfer begins at the next poll.
  std::shared_ptr<const HttpResponse> get(HttpRequest request);

  // Once a frame, main thread: moves the transfers on, reports the finished ones
  // and cancels the ones whose handles were dropped.
  void poll();

  // Transfers started and not yet finished or cancelled.
  std::size_t inFlight() const { return transfers_.size(); }

  // The latest traffic, oldest first (the last 256 lines).
  const std::deque<HttpTraffic>& traffic() const { return traffic_; }

 private:
  struct Transfer;
  struct Multi;

  std::shared_ptr<const HttpResponse> refuse(const std::string& url, std::string error);
  void finish(Transfer& t, int curlCode);
  void handOverStreams();
  void remove(std::size_t index);
  void record(const std::string& url, std::string outcome);

  std::unique_ptr<Multi> multi_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::deque<HttpTraffic> traffic_;
};

}  // namespace vh
