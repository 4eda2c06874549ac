/*
 * Keeps nodes of a remote JSON database in step with their watchers, with one GET and one lasting
 * event stream for each node watched. The HTTP client feeds stream pieces to onChunk, which cuts
 * lines; onLine gathers an event from them, and dispatch applies it to the watch's copy of the
 * node and reports the text. frame() must be called regularly: it takes in finished GETs, ends
 * silent streams, reopens lost ones and clears finished writes. The connected flag is shared, so
 * one stream's event or drop sets it for the whole database.
 */
#include "platform/cloud_http.h"

#include <algorithm>

#include "platform/log.h"

namespace vh {

struct HttpCloudDatabase::Watch {
  WatchId id = 0;
  std::string path;
  std::shared_ptr<const HttpResponse> fetch;   // the first GET
  std::shared_ptr<const HttpResponse> stream;  // the event stream, while open
  Json node;                                   // the node as the stream built it
  std::string lastReported;
  bool reportedOnce = false;
  // The event being read.
  std::string line, event, data;
  bool oversized = false;
  // When the stream last said anything; when to open it again after a drop.
  Clock::time_point lastHeard{};
  // The default value means that no reopening is scheduled.
  Clock::time_point reopenAt{};
  double backOff = 0;
};

namespace {

std::chrono::steady_clock::duration secondsOf(double s) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(s));
}

// The value at a slash path of an event inside the node, made on the way.
Json* at(Json& node, std::string_view path) {
  Json* here = &node;
  std::size_t from = 0;
  while (from < path.size()) {
    if (path[from] == '/') {
      ++from;
      continue;
    }
    const std::size_t slash = std::min(path.find('/', from), path.size());
    if (!here->is_object()) *here = Json::object();
    here = &(*here)[std::string(path.substr(from, slash - from))];
    from = slash;
  }
  return here;
}

}  // namespace

HttpCloudDatabase::HttpCloudDatabase(HttpClient& client, std::string baseUrl)
    : HttpCloudDatabase(client, std::move(baseUrl), Tuning{}) {}

// Trailing slashes are dropped because address() puts in its own: base "B//" and path "a" give
// "B/a.json".
HttpCloudDatabase::HttpCloudDatabase(HttpClient& client, std::string baseUrl, Tuning tuning)
    : client_(&client), base_(std::move(baseUrl)), tuning_(tuning) {
  while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

// Defined here, where Watch is complete, since destroying watches_ needs the whole type.
HttpCloudDatabase::~HttpCloudDatabase() = default;

std::string HttpCloudDatabase::address(const std::string& path) const { return base_ + "/" + path + ".json"; }

// Built anew for each request, so a token set later serves later requests, reopened streams
// included, while those under way keep the old one.
std::string HttpCloudDatabase::secret() const { return token_.empty() ? "" : "auth=" + token_; }

void HttpCloudDatabase::watch(WatchId id, const std::string& path) {
  if (path == kCloudConnectedPath) {
    connectedWatches_.push_back(id);
    report(id, connected_ ? "true" : "false");
    return;
  }
  auto w = std::make_unique<Watch>();
  w->id = id;
  w->path = path;
  w->backOff = tuning_.firstBackOff;
  HttpRequest get;
  get.url = address(path);
  get.secretQuery = secret();
  get.timeoutSeconds = tuning_.requestTimeout;
  get.maxBodyBytes = kCloudMaxValueBytes;
  // The GET and the stream run side by side; frame() uses the GET's answer only if the stream has
  // not reported first.
  w->fetch = client_->get(std::move(get));
  open(*w);
  watches_[id] = std::move(w);
}

void HttpCloudDatabase::unwatch(WatchId id) {
  // Dropping the handles cancels the transfers at the next poll.
  watches_.erase(id);
  std::erase(connectedWatches_, id);
}

void HttpCloudDatabase::open(Watch& w) {
  HttpRequest stream;
  stream.url = address(w.path);
  stream.secretQuery = secret();
  stream.headers = {"Accept: text/event-stream"};
  // A stream lives as long as it keeps talking; the idle check ends a silent one.
  stream.timeoutSeconds = 24 * 3600;
  const WatchId id = w.id;
  // The callback holds the id, not the Watch, so a piece that comes after unwatch() finds no entry
  // and is dropped.
  stream.onChunk = [this, id](std::string_view chunk) { onChunk(id, chunk); };
  // A half-read line or event of the last stream must not run into the new one. The node and
  // lastReported stay, so a reconnection that brings the same node reports nothing.
  w.line.clear();
  w.event.clear();
  w.data.clear();
  w.oversized = false;
  // Counts silence from the opening; with the old time, frame() could end the new stream at once.
  w.lastHeard = Clock::now();
  w.stream = client_->get(std::move(stream));
  ++streamsOpened_;
}

void HttpCloudDatabase::setRawJson(const std::string& path, std::string json) {
  HttpRequest put;
  put.url = address(path);
  put.secretQuery = secret();
  put.method = "PUT";
  put.postBody = std::move(json);
  put.headers = {"Content-Type: application/json"};
  put.timeoutSeconds = tuning_.requestTimeout;
  put.maxBodyBytes = kCloudMaxValueBytes;
  // The handle is kept until frame() sees it done, since dropping it would cancel the write.
  writes_.push_back(client_->get(std::move(put)));
}

void HttpCloudDatabase::setConnected(bool connected) {
  if (connected_ == connected) return;
  connected_ = connected;
  for (WatchId id : connectedWatches_) report(id, connected ? "true" : "false");
}

void HttpCloudDatabase::onChunk(WatchId id, std::string_view chunk) {
  auto it = watches_.find(id);
  if (it == watches_.end()) return;
  Watch& w = *it->second;
  w.lastHeard = Clock::now();
  for (char c : chunk) {
    if (c == '\n') {
      // Lines may end in CR LF; without this the blank line that ends an event would hold a CR and
      // not look empty.
      if (!w.line.empty() && w.line.back() == '\r') w.line.pop_back();
      onLine(w, w.line);
      w.line.clear();
    } else if (w.line.size() <= kCloudMaxValueBytes) {
      w.line.push_back(c);
    } else {
      // A line longer than any event may be is not kept; its event is skipped.
      w.oversized = true;
    }
  }
}

void HttpCloudDatabase::onLine(Watch& w, std::string_view line) {
  if (line.empty()) {
    dispatch(w);
    return;
  }
  if (line.front() == ':') return;  // a comment
  const std::size_t colon = line.find(':');
  // "data: x" gives the field "data" and the value "x", with just one space after the colon
  // removed; a line with no colon is all field.
  const std::string_view field = line.substr(0, colon);
  std::string_view value = colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
  if (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  if (field == "event") {
    w.event = value;
  } else if (field == "data") {
    if (w.data.size() + value.size() + 1 > kCloudMaxValueBytes) {
      w.oversized = true;
      return;
    }
    if (!w.data.empty()) w.data.push_back('\n');
    w.data.append(value);
  } else if (field == "id" || field == "retry") {
    // Nothing the database needs.
  } else {
    logLine("CloudHttp: a stream line that is no field of an event was skipped");
  }
}

void HttpCloudDatabase::dispatch(Watch& w) {
  // Taken out and cleared before any return, so a skipped event leaves nothing for the next;
  // clear() is needed as a moved-from string has no certain content.
  const std::string event = std::move(w.event);
  const std::string data = std::move(w.data);
  const bool oversized = w.oversized;
  w.event.clear();
  w.data.clear();
  w.oversized = false;
  // A blank line with nothing gathered, as after a comment, is no event and does not mark the
  // database connected.
  if (event.empty() && data.empty() && !oversized) return;
  // Any event, even one we skip, shows the stream is up.
  setConnected(true);
  w.backOff = tuning_.firstBackOff;
  if (oversized) {
    logLine("CloudHttp: an event over " + std::to_string(kCloudMaxValueBytes) + " bytes was skipped");
    return;
  }
  if (event == "keep-alive") return;
  if (event == "cancel" || event == "auth_revoked") {
    logLine("CloudHttp: the stream was ended by the database (" + event + ")");
    w.stream.reset();
    return;
  }
  if (event != "put" && event != "patch") {
    logLine("CloudHttp: an event of an unknown kind was skipped");
    return;
  }
  std::string error;
  std::optional<Json> parsed = parseJson(data, &error);
  if (!parsed || !parsed->is_object() || !parsed->contains("path") || !(*parsed)["path"].is_string() ||
      !parsed->contains("data")) {
    logLine("CloudHttp: a " + event + " event whose data is not {\"path\", \"data\"} was skipped" +
            (parsed ? std::string() : " (" + error + ")"));
    return;
  }
  const std::string path = (*parsed)["path"].get<std::string>();
  Json& data2 = (*parsed)["data"];
  Json* target = at(w.node, path);
  if (event == "put") {
    *target = std::move(data2);
  } else if (data2.is_object()) {
    if (!target->is_object()) *target = Json::object();
    for (auto& [key, value] : data2.items()) (*target)[key] = value;
  }
  // Emptied children go, as the database holds no nulls.
  std::string raw = jsonText(w.node);
  if (w.reportedOnce && raw == w.lastReported) return;
  w.reportedOnce = true;
  w.lastReported = raw;
  report(w.id, std::move(raw));
}

void HttpCloudDatabase::frame() {
  const Clock::time_point now = Clock::now();
  for (auto& [id, wp] : watches_) {
    Watch& w = *wp;
    if (w.fetch && w.fetch->done()) {
      if (!w.fetch->ok()) {
        logLine("CloudHttp: a read failed (" + w.fetch->error() + ")");
      } else if (!parseJson(w.fetch->body())) {
        logLine("CloudHttp: a read answered with a body that is not JSON; skipped");
      } else if (!w.reportedOnce) {
        // Reached only while the stream has reported nothing, so a late GET answer cannot
        // overwrite what events have built.
        w.node = *parseJson(w.fetch->body());
        w.reportedOnce = true;
        w.lastReported = jsonText(w.node);
        report(w.id, w.lastReported);
      }
      w.fetch.reset();
    }
    const bool dropped = w.stream && w.stream->done();
    const bool idle = w.stream && !dropped && now - w.lastHeard > secondsOf(tuning_.idleSeconds);
    if (dropped || idle) {
      logLine(std::string("CloudHttp: the stream ") + (idle ? "went silent" : "dropped") +
              (dropped && !w.stream->error().empty() ? " (" + w.stream->error() + ")" : "") + "; it reconnects");
      w.stream.reset();
      setConnected(false);
    }
    if (!w.stream) {
      // The first frame without a stream sets the time, and a later one opens it. With the default
      // tuning the waits run 1, 2, 4, 8, 16, 32, then 60 seconds, as 64 is cut to the maximum.
      if (w.reopenAt == Clock::time_point{}) {
        w.reopenAt = now + secondsOf(w.backOff);
        w.backOff = std::min(w.backOff * 2, tuning_.maxBackOff);
      } else if (now >= w.reopenAt) {
        w.reopenAt = Clock::time_point{};
        open(w);
      }
    }
  }
  std::erase_if(writes_, [](const std::shared_ptr<const HttpResponse>& r) {
    if (!r->done()) return false;
    if (!r->ok()) logLine("CloudHttp: a write failed (" + r->error() + "); the next one makes it good");
    return true;
  });
}

}  // namespace vh
