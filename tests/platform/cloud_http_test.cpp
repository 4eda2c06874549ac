// The cloud database over HTTP against a loopback server that plays the
// database: a node read and written as PATH.json, its changes as a stream of
// server-sent events. Reads and writes that work and that fail (401, 500, a
// time-out, a body that is not JSON), stream events, a stream that drops and
// comes back, an oversized event, and the token kept out of the log and the
// client's traffic record.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/cloud_http.h"
#include "platform/http.h"
#include "platform/log.h"

namespace {

using namespace std::chrono_literals;

// An unusual text, so that finding it in a log line or a traffic entry can only mean that the
// token got there.
constexpr const char* kToken = "tok-5ecret-77";
// The "/db" of base(), then the watched path, then ".json".
constexpr const char* kNodeFile = "/db/users/u1/android.json";

// A small HTTP server on a thread of its own. Its handlers run on the server's threads while the
// test changes the answers and reads what arrived, so the shared state is touched only under
// mutex_. Texts given to send wait in outgoing_ until an open stream takes them.
class FakeDatabaseServer {
 public:
  FakeDatabaseServer() {
    // One address serves both a plain read and the stream; the Accept header tells them apart.
    server_.Get(kNodeFile, [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The lock is kept to this inner block because the read below locks the same mutex again,
        // which the same thread must not do while holding it.
        std::lock_guard lock(mutex_);
        tokens_.push_back(req.get_param_value("auth"));
      }
      if (req.get_header_value("Accept") == "text/event-stream") return stream(res);
      std::unique_lock lock(mutex_);
      if (readDelay_ > 0ms) {
        // Copied and slept through without the lock, so a slow answer does not block the test or
        // other requests.
        const auto delay = readDelay_;
        lock.unlock();
        std::this_thread::sleep_for(delay);
        lock.lock();
      }
      res.status = readStatus_;
      res.set_content(readBody_, "application/json");
    });
    server_.Put(kNodeFile, [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      tokens_.push_back(req.get_param_value("auth"));
      res.status = writeStatus_;
      // Only accepted writes are kept; a refused one still leaves its token.
      if (writeStatus_ == 200) written_.push_back(req.body);
      res.set_content(req.body, "application/json");
    });
    // The system picks a free port, and binding before the thread starts means the port is known
    // when base() is called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(1ms);
  }
  ~FakeDatabaseServer() {
    {
      std::lock_guard lock(mutex_);
      // Set and announced before the server stops, so an open stream ends its provider instead of
      // waiting for text while the thread is joined.
      stopping_ = true;
    }
    wake_.notify_all();
    server_.stop();
    thread_.join();
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/db"; }

  void answerReads(int status, std::string body, std::chrono::milliseconds delay = 0ms) {
    std::lock_guard lock(mutex_);
    readStatus_ = status;
    readBody_ = std::move(body);
    readDelay_ = delay;
  }
  void answerWrites(int status) {
    std::lock_guard lock(mutex_);
    writeStatus_ = status;
  }
  // Text for the open stream (it waits for some), or the end of it.
  void send(std::string text) {
    std::lock_guard lock(mutex_);
    // Text sent while no stream is open stays queued and goes to the next one, so a test need not
    // wait for the connection first.
    outgoing_.push_back(std::move(text));
    wake_.notify_all();
  }
  // The empty text is the mark for the end of the stream, so it cannot be sent as data.
  void drop() { send(""); }
  std::vector<std::string> written() {
    std::lock_guard lock(mutex_);
    return written_;
  }
  std::vector<std::string> tokens() {
    std::lock_guard lock(mutex_);
    return tokens_;
  }

 private:
  void stream(httplib::Response& res) {
    res.set_chunked_content_provider("text/event-stream", [this](std::size_t, httplib::DataSink& sink) {
      std::unique_lock lock(mutex_);
      // Waits at most 50 ms. Returning true with nothing written keeps the stream open, and the
      // server calls the provider again.
      wake_.wait_for(lock, 50ms, [this] { return stopping_ || !outgoing_.empty(); });
      if (stopping_) return false;
      while (!outgoing_.empty()) {
        std::string text = std::move(outgoing_.front());
        outgoing_.pop_front();
        // An empty text ends the stream, as a server that goes away would.
        if (text.empty()) return false;
        // Released for the write, which may block on the socket, so that the test can go on
        // queueing.
        lock.unlock();
        if (!sink.write(text.data(), text.size())) return false;
        lock.lock();
      }
      return true;
    });
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  int readStatus_ = 200, writeStatus_ = 200;
  // Valid JSON, so a watch gets a first value even when a test sets no answer.
  std::string readBody_ = "null";
  std::chrono::milliseconds readDelay_{0};
  std::deque<std::string> outgoing_;
  std::vector<std::string> written_, tokens_;
};

class CloudHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    vh::HttpCloudDatabase::Tuning t;
    // Half a second is shorter than the 900 ms answer of the time-out case, and the back-offs are
    // short enough for a reconnect to fit into the 3 s of until.
    t.requestTimeout = 0.5;
    t.firstBackOff = 0.05;
    t.maxBackOff = 0.2;
    t.idleSeconds = 30;
    db_ = std::make_unique<vh::HttpCloudDatabase>(client_, server_.base(), t);
    db_->setToken(kToken);
    db_->setReport([this](vh::CloudDatabase::WatchId id, std::string raw) { reports_.push_back({id, raw}); });
  }
  // Runs after each test of the fixture, so failures, drops and skipped events are searched for
  // the token as well. The token travels as a parameter of the address, which is why the recorded
  // url is checked.
  void TearDown() override {
    for (const std::string& line : log_.lines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
    for (const vh::HttpTraffic& t : client_.traffic()) {
      EXPECT_EQ(t.url.find(kToken), std::string::npos) << t.url;
      EXPECT_EQ(t.outcome.find(kToken), std::string::npos) << t.outcome;
    }
  }
  // Moves the client and the database on until `done` holds (at most 3 s).
  bool until(const std::function<bool()>& done) {
    // Everything moves on by polling here, so a test has to wait through this function and not by
    // sleeping. The condition is checked after at least one round, and false means that time ran
    // out.
    const auto end = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < end) {
      client_.poll();
      db_->frame();
      if (done()) return true;
      std::this_thread::sleep_for(2ms);
    }
    return false;
  }
  // Filters by watch, since the connection and the node report into the same list; the order of
  // arrival is kept.
  std::vector<std::string> valuesOf(vh::CloudDatabase::WatchId id) const {
    std::vector<std::string> out;
    for (const auto& [i, raw] : reports_) {
      if (i == id) out.push_back(raw);
    }
    return out;
  }
  // A line with `text` among the log's lines from `from` on.
  bool logged(const std::string& text, std::size_t from = 0) const {
    const std::vector<std::string> lines = log_.lines();
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i].find(text) != std::string::npos) return true;
    }
    return false;
  }

  vh::LogCapture log_;
  FakeDatabaseServer server_;
  vh::HttpClient client_;
  // Declared after the client and the server, so it is destroyed before both.
  std::unique_ptr<vh::HttpCloudDatabase> db_;
  std::vector<std::pair<vh::CloudDatabase::WatchId, std::string>> reports_;
};

TEST_F(CloudHttp, ReadsAndWritesTheNodeWithTheTokenAsItsAuthParameter) {
  server_.answerReads(200, R"({"UserId":"u1","Gold":3})");
  db_->watch(1, "users/u1/android");
  ASSERT_TRUE(until([&] { return !valuesOf(1).empty(); }));
  EXPECT_EQ(valuesOf(1)[0], R"({"UserId":"u1","Gold":3})");
  db_->setRawJson("users/u1/android", R"({"UserId":"u1","Gold":4})");
  // setRawJson only starts the write; the body reaches the server while until keeps polling.
  ASSERT_TRUE(until([&] { return !server_.written().empty(); }));
  EXPECT_EQ(server_.written()[0], R"({"UserId":"u1","Gold":4})");
  // Covers reads, the write and the stream request alike, as the server notes the token of each.
  for (const std::string& t : server_.tokens()) EXPECT_EQ(t, kToken);
}

TEST_F(CloudHttp, FailedReadsAndWritesAreLoggedAndReportNothing) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    std::chrono::milliseconds delay;
    const char* line;
  };
  // The time-out has no HTTP status, so its line is only the common beginning. The last body comes
  // with status 200 but breaks off in the middle, so it fails at parsing.
  const std::vector<Case> cases = {
      {"unauthorised", 401, "{}", 0ms, "a read failed (HTTP 401)"},
      {"server error", 500, "{}", 0ms, "a read failed (HTTP 500)"},
      {"time-out", 200, "{}", 900ms, "a read failed"},
      {"malformed JSON", 200, "{\"UserId\": ", 0ms, "not JSON"},
  };
  vh::CloudDatabase::WatchId id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server_.answerReads(c.status, c.body, c.delay);
    // Marks the end of the log so far. Without it the time-out case would be satisfied by the "a
    // read failed" line of the 401 before it.
    const std::size_t from = log_.lines().size();
    // A new id for each case, from 2 to 5, so its list of values starts empty.
    db_->watch(++id, "users/u1/android");
    EXPECT_TRUE(until([&] { return logged(c.line, from); }));
    EXPECT_TRUE(valuesOf(id).empty());
    db_->unwatch(id);
  }
  server_.answerWrites(401);
  db_->setRawJson("users/u1/android", "{}");
  EXPECT_TRUE(until([&] { return logged("a write failed (HTTP 401)"); }));
}

TEST_F(CloudHttp, StreamEventsChangeTheNodeAndMarkTheConnection) {
  db_->watch(1, std::string(vh::kCloudConnectedPath));
  db_->watch(2, "users/u1/android");
  // Waits for the plain read, whose value is the first in the list, so that the counts below start
  // from one.
  ASSERT_TRUE(until([&] { return !valuesOf(2).empty(); }));
  EXPECT_EQ(valuesOf(1), (std::vector<std::string>{"false"}));
  server_.send("event: put\ndata: {\"path\": \"/\", \"data\": {\"UserId\": \"u1\", \"Gold\": 1}}\n\n");
  ASSERT_TRUE(until([&] { return valuesOf(2).size() == 2; }));
  EXPECT_EQ(valuesOf(1), (std::vector<std::string>{"false", "true"})) << "connected at the first event";
  // A keep-alive reports no value. A patch merges, so UserId stays while Gold goes from 1 to 2; a
  // put on a deeper path creates the missing parent.
  server_.send("event: keep-alive\ndata: null\n\n");
  server_.send("event: patch\ndata: {\"path\": \"/\", \"data\": {\"Gold\": 2}}\n\n");
  server_.send("event: put\ndata: {\"path\": \"/PalvexMainScene/UserCash\", \"data\": \"5\"}\n\n");
  // The read, the first put, the patch and the deeper put make four.
  ASSERT_TRUE(until([&] { return valuesOf(2).size() == 4; }));
  EXPECT_EQ(valuesOf(2)[2], R"({"UserId":"u1","Gold":2})");
  EXPECT_EQ(valuesOf(2)[3], R"({"UserId":"u1","Gold":2,"PalvexMainScene":{"UserCash":"5"}})");
  // Lines that are no event, and event data that is not JSON, are skipped.
  server_.send("nonsense line\nevent: put\ndata: {oops\n\n");
  EXPECT_TRUE(until([&] { return logged("no field of an event") && logged("was skipped ("); }));
  // Still four: a skipped event neither reports a value nor changes the node.
  EXPECT_EQ(valuesOf(2).size(), 4u);
}

TEST_F(CloudHttp, ADroppedStreamReconnectsAfterItsBackOff) {
  db_->watch(1, std::string(vh::kCloudConnectedPath));
  db_->watch(2, "users/u1/android");
  // Any event marks the connection, even one without data for the node.
  server_.send("event: keep-alive\ndata: null\n\n");
  ASSERT_TRUE(until([&] { return db_->connected(); }));
  EXPECT_EQ(db_->streamsOpened(), 1);
  server_.drop();
  ASSERT_TRUE(until([&] { return !db_->connected(); }));
  EXPECT_TRUE(logged("the stream dropped"));
  ASSERT_TRUE(until([&] { return db_->streamsOpened() == 2; }));
  // Opening the second stream is not enough to count as connected; that takes an event on it.
  server_.send("event: put\ndata: {\"path\": \"/\", \"data\": {\"UserId\": \"u1\"}}\n\n");
  ASSERT_TRUE(until([&] { return db_->connected(); }));
  // False at the start, true at the first event, false at the drop, true again after the
  // reconnect.
  EXPECT_EQ(valuesOf(1), (std::vector<std::string>{"false", "true", "false", "true"}));
}

TEST_F(CloudHttp, AnOversizedEventIsSkippedAndTheStreamGoesOn) {
  db_->watch(2, "users/u1/android");
  ASSERT_TRUE(until([&] { return !valuesOf(2).empty(); }));
  // The string alone is over the limit, whatever the text around it adds.
  server_.send("event: put\ndata: {\"path\": \"/\", \"data\": \"" + std::string(vh::kCloudMaxValueBytes + 10, 'x') +
               "\"}\n\n");
  // The next event must be read from its own beginning, so the rest of the oversized one has to be
  // thrown away up to its end.
  server_.send("event: put\ndata: {\"path\": \"/\", \"data\": {\"Gold\": 7}}\n\n");
  ASSERT_TRUE(until([&] { return valuesOf(2).size() == 2; }));
  EXPECT_TRUE(logged("an event over"));
  // The content is checked as well as the count, since a report of the oversized event would also
  // have made two.
  EXPECT_EQ(valuesOf(2)[1], R"({"Gold":7})");
}

}  // namespace
