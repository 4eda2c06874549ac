// The HTTP client against a loopback server and local files: answers, error
// texts, caps, time-outs, redirects, refused schemes and dropped handles, with
// every poll returning at once while the network takes its time.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/http.h"
#include "platform/services.h"
#include "tests/platform/loopback_server.h"

namespace vh {
namespace {

using Clock = std::chrono::steady_clock;

// Polls until the response is done (or `limit` of wall time has gone), with short
// real sleeps between frames as a game's frames would leave; the longest poll.
Clock::duration drive(HttpClient& client, const HttpResponse& response, double limit = 10) {
  Clock::duration longest{};
  const auto until = Clock::now() + std::chrono::duration<double>(limit);
  while (!response.done() && Clock::now() < until) {
    const auto start = Clock::now();
    client.poll();
    longest = std::max(longest, Clock::now() - start);
    if (!response.done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return longest;
}

HttpRequest to(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A poll that waited on the network would take as long as the transfer (the
// time-out here is 300 ms); one that never waits stays far below these bounds even
// under the sanitizers on a busy machine. The exact targets, 1 µs idle and 50 µs
// with three requests in flight, are the benchmark's.
constexpr double kWaitingPollBoundMs = 5;
constexpr double kWorkingPollBoundMs = 50;

class Http : public ::testing::Test {
 protected:
  test::LoopbackServer server;
  HttpClient client;
};

TEST_F(Http, AnswersAndErrorTextsFromTheServer) {
  struct Case {
    std::string name;
    std::string path;
    double timeoutSeconds = 10;
    std::size_t cap = 1 << 20;
    bool discard = false;
    bool ok;
    long status;
    std::string body;   // expected body
    std::string error;  // a fragment of the error text ("" for success)
  };
  const std::vector<Case> cases = {
      {"success", "/ok", 10, 1 << 20, false, true, 200, "hello", ""},
      {"not found", "/status/404", 10, 1 << 20, false, false, 404, "status 404", "HTTP 404"},
      {"server error", "/status/500", 10, 1 << 20, false, false, 500, "status 500", "HTTP 500"},
      {"status 400 is the first error", "/status/400", 10, 1 << 20, false, false, 400, "status 400", "HTTP 400"},
      {"status 399 is no error", "/status/399", 10, 1 << 20, false, true, 399, "status 399", ""},
      {"a body cut short", "/truncated", 10, 1 << 20, false, false, 200, "", "90 bytes remaining"},
      {"a body at its cap", "/big/1000", 10, 1000, false, true, 200, std::string(1000, 'x'), ""},
      {"a body over its cap", "/big/1001", 10, 1000, false, false, 200, "", "over cap"},
      {"a megabyte over the default cap", "/big/1048577", 10, 1 << 20, false, false, 200, "", "over cap"},
      {"a discarded body has no cap", "/big/5000", 10, 10, true, true, 200, "", ""},
      {"three redirects are followed", "/redirect/3", 10, 1 << 20, false, true, 200, "arrived", ""},
      {"a fourth is refused", "/redirect/4", 10, 1 << 20, false, false, 302, "", "redirects"},
      {"a redirect to a local file is refused", "/to?url=file:///etc/passwd", 10, 1 << 20, false, false, 302, "",
       "file"},
      {"a redirect to ftp is refused", "/to?url=ftp://127.0.0.1/x", 10, 1 << 20, false, false, 302, "", "ftp"},
      {"a time-out", "/sleep/5000", 0.3, 1 << 20, false, false, 0, "", "timed out"},
      {"a time-out that is no number takes the default", "/sleep/50", std::nan(""), 1 << 20, false, true, 200,
       "late", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request;
    request.url = server.url(c.path);
    request.timeoutSeconds = c.timeoutSeconds;
    request.maxBodyBytes = c.cap;
    request.discardBody = c.discard;
    const auto started = Clock::now();
    auto response = client.get(request);
    EXPECT_FALSE(response->done()) << "a request is answered in a poll, never inside get()";
    const Clock::duration longest = drive(client, *response);
    ASSERT_TRUE(response->done());
    EXPECT_EQ(response->ok(), c.ok) << response->error();
    EXPECT_EQ(response->status(), c.status);
    EXPECT_EQ(response->body(), c.body);
    if (c.error.empty()) {
      EXPECT_EQ(response->error(), "");
    } else {
      EXPECT_NE(response->error().find(c.error), std::string::npos) << response->error();
    }
    // A poll does work (a megabyte over its cap is copied first) but never waits.
    EXPECT_LT(ms(longest), kWorkingPollBoundMs);
    if (c.timeoutSeconds < 1) {
      // The time-out, not the server's five seconds, ended it, and while the
      // server kept silent each poll came straight back.
      EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 3.0);
      EXPECT_LT(ms(longest), kWaitingPollBoundMs);
    }
    EXPECT_EQ(client.inFlight(), 0u);
    ASSERT_FALSE(client.traffic().empty());
    EXPECT_EQ(client.traffic().back().url, request.url);
    EXPECT_EQ(client.traffic().back().outcome, c.ok ? "ok " + std::to_string(c.status) : response->error());
  }
}

TEST_F(Http, APostCarriesItsBodyAndHeaders) {
  HttpRequest request;
  request.url = server.url("/echo");
  request.postBody = "cash=1e12";
  request.headers = {"X-Game: Varnholt"};
  auto response = client.get(request);
  drive(client, *response);
  EXPECT_TRUE(response->ok()) << response->error();
  EXPECT_EQ(response->body(), "cash=1e12|Varnholt");
}

TEST_F(Http, OtherSchemesAndBrokenAddressesAreRefusedAtOnce) {
  struct Case {
    std::string url;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"ftp://127.0.0.1/file", "refused: scheme ftp"},
      {"gopher://127.0.0.1/1", "refused: scheme gopher"},
      {"data:text/plain,hello", "refused: scheme data"},
      {"FTP://127.0.0.1/file", "refused: scheme ftp"},
      {"127.0.0.1/ok", "refused: no scheme"},
      {"", "refused: no scheme"},
      {server.url("/ok\r\nX-Injected: 1"), "refused: a line break"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    auto response = client.get(to(c.url));
    ASSERT_TRUE(response->done());
    EXPECT_FALSE(response->ok());
    EXPECT_EQ(response->error().rfind(c.error, 0), 0u) << response->error();
    EXPECT_EQ(client.inFlight(), 0u);
    EXPECT_EQ(client.traffic().back().outcome, response->error());
  }
  const int before = server.requests();
  client.poll();
  EXPECT_EQ(server.requests(), before);
}

TEST_F(Http, ALocalFileIsReadAndAMissingOneIsAnError) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varnholt http test folder";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "probe page.txt") << "here";
  struct Case {
    std::string name;
    bool ok;
    std::string body;
  };
  for (const Case& c : std::vector<Case>{{"probe page.txt", true, "here"}, {"missing.txt", false, ""}}) {
    SCOPED_TRACE(c.name);
    auto response = client.get(to(fileUrl(folder / c.name)));
    drive(client, *response);
    ASSERT_TRUE(response->done());
    EXPECT_EQ(response->ok(), c.ok) << response->error();
    EXPECT_EQ(response->status(), 0);
    EXPECT_EQ(response->body(), c.body);
  }
  std::filesystem::remove_all(folder);
}

TEST_F(Http, ADroppedHandleIsCancelledAtTheNextPollAndNeverReported) {
  auto held = client.get(to(server.url("/hold")));
  auto other = client.get(to(server.url("/hold")));
  // Until the server has both, the transfers are under way.
  const auto until = Clock::now() + std::chrono::seconds(5);
  while (server.requests() < 2 && Clock::now() < until) {
    client.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(server.requests(), 2);
  EXPECT_EQ(client.inFlight(), 2u);
  held.reset();
  EXPECT_EQ(client.inFlight(), 2u) << "the transfer goes at the next poll, not before";
  client.poll();
  EXPECT_EQ(client.inFlight(), 1u);
  EXPECT_EQ(client.traffic().back().outcome, "cancelled");
  // The one still held is answered when the server lets it go; the dropped one never is.
  server.stop();
  drive(client, *other);
  EXPECT_TRUE(other->ok()) << other->error();
  EXPECT_EQ(other->body(), "let go");
  EXPECT_EQ(client.inFlight(), 0u);
  int cancelled = 0;
  for (const HttpTraffic& t : client.traffic()) cancelled += t.outcome == "cancelled";
  EXPECT_EQ(cancelled, 1);
}

TEST_F(Http, AClientGoneWithTransfersUnderWayLeavesNothingBehind) {
  auto owner = std::make_unique<HttpClient>();
  auto held = owner->get(to(server.url("/hold")));
  owner->poll();
  owner.reset();
  // The handle outlives its client and stays unanswered.
  EXPECT_FALSE(held->done());
}

TEST_F(Http, AnIdlePollDoesNothingAndAStoppedServerIsAnError) {
  client.poll();
  EXPECT_TRUE(client.traffic().empty());
  server.stop();
  auto response = client.get(to(server.url("/ok")));
  drive(client, *response);
  ASSERT_TRUE(response->done());
  EXPECT_FALSE(response->ok());
  EXPECT_FALSE(response->error().empty());
  server.start();
  auto again = client.get(to(server.url("/ok")));
  drive(client, *again);
  EXPECT_TRUE(again->ok()) << again->error();
}

}  // namespace
}  // namespace vh
