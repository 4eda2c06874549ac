// The weekend deal played in the main world against a loopback feed: the
// service's checks, its cache and icons in the data folder, its saved keys, the
// grant and the panel, through real frames and the game's HTTP client. The
// server keeps a log of every request it was asked.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/files.h"
#include "platform/image_codec.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/ui_image.h"
#include "services/WeekendDeals.h"
#include "services/WeekendDealsHandler.h"
#include "tests/economy/WorldFixture.h"
#include "worlds/WeekendDealCall.h"

namespace {

// The feed's four icons: squares of 8 + n pixels, so each file shows which it is.
std::string iconPng(int n) {
  vh::Image image;
  image.width = image.height = 8 + n;
  // Four bytes a pixel, all of the same value. For n from 1 to 4 that value is 40 to 160, which
  // fits a byte.
  image.rgba.assign(static_cast<std::size_t>(image.width * image.height * 4), static_cast<std::uint8_t>(40 * n));
  const auto png = vh::encodePng(image);
  return png ? std::string(png->begin(), png->end()) : std::string();
}

// Both days get the same entry, so when Sunday is refused the cause is its flag in "DayToShow" and
// not a missing entry. Equal arguments dump to equal text, which lets the tests compare the cached
// file with feedOf(...).dump() as a whole.
vh::Json feedOf(const std::string& version, const vh::Json& saturdayShown = true, double chips = 50) {
  vh::Json entry = {{"digitalGood1", "Cash"},      {"digitalGoodsAmount1", 1000},  {"digitalGood1_Icon", "icons/1.png"},
                    {"digitalGood2", "Chips"},     {"digitalGoodsAmount2", chips}, {"digitalGood2_Icon", "icons/2.png"},
                    {"digitalGood3", "Profit"},    {"digitalGoodsAmount3", 2},     {"digitalGood3_Icon", "icons/3.png"},
                    {"digitalGood4", "Time Warp"}, {"digitalGoodsAmount4", 2.9},   {"digitalGood4_Icon", "icons/4.png"},
                    {"Time", 172800},              {"Iap_id", "weekend_deal"}};
  vh::Json feed = {{"Version_", version}, {"DayToShow", {{"Sunday", false}, {"Saturday", saturdayShown}}}};
  feed["Saturday"] = entry;
  feed["Sunday"] = entry;
  return feed;
}

// The feed at /deals/feed.json and its icons at /deals/icons/N.png.
class DealServer {
 public:
  // How the feed's route answers: with the current text, with an HTTP 500, not until the server is
  // destroyed, or with 10 MiB of spaces (10 << 20 bytes). The icons' route does not look at the
  // mode.
  enum class Mode { Feed, Status500, Hang, Huge };

  // The routes are set before the thread starts to listen, and the constructor returns once the
  // server runs, so a test can use feedUrl() at once and the destructor stops a server that is
  // really listening.
  DealServer() {
    // One request per connection, so an idle kept-alive connection does not hold one of the
    // server's worker threads.
    server_.set_keep_alive_max_count(1);
    // Runs on the server's threads ahead of the routes, hence the lock. Unhandled lets the request
    // go on to its route after it is logged.
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
      std::lock_guard lock(mutex_);
      log_.push_back(req.target);
      return httplib::Server::HandlerResponse::Unhandled;
    });
    server_.Get("/deals/feed.json", [this](const httplib::Request&, httplib::Response& res) {
      // The mode is read before the mutex is taken. A hanging answer that held the mutex would
      // block setFeed(), requests() and the other locked calls on the test's thread.
      switch (mode_.load()) {
        case Mode::Status500: res.status = 500; res.set_content("down", "text/plain"); return;
        // The loop watches `stopping_` and not the mode, so a request caught here stays unanswered
        // even after setMode(Feed); only later requests get the feed.
        case Mode::Hang:
          while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
          return;
        case Mode::Huge: res.set_content(std::string(10 << 20, ' '), "application/json"); return;
        case Mode::Feed: break;
      }
      std::lock_guard lock(mutex_);
      res.set_content(feed_, "application/json");
    });
    server_.Get(R"(/deals/icons/(\d)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
      // The route matches exactly one digit, so the conversion can neither fail nor overflow.
      const int n = std::stoi(req.matches[1]);
      std::lock_guard lock(mutex_);
      // A missing icon wins over a body set for the same number.
      if (missing_.count(n)) {
        res.status = 404;
        return;
      }
      const auto body = bodies_.find(n);
      res.set_content(body != bodies_.end() ? body->second : iconPng(n), "image/png");
    });
    // The server library refuses a target with a second '?' before any route;
    // the feed's second download carries one ("?rand=N?rand=N"), so the feed is
    // answered from here too.
    server_.set_error_handler([this](const httplib::Request& req, httplib::Response& res) {
      // The error handler also sees the 404 of a missing icon and the 500 of Status500; this test
      // leaves those as they are. Requests answered here never reached the logging handler above,
      // so they are logged here, and count() includes them.
      if (res.status != 400 || req.target.rfind("/deals/feed.json?", 0) != 0) return;
      std::lock_guard lock(mutex_);
      log_.push_back(req.target);
      res.status = 200;
      res.set_content(feed_, "application/json");
    });
    // The system picks a free port, so test processes running side by side do not collide.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~DealServer() {
    // This has to come first: a handler waiting in Hang ends only on this flag, and the listening
    // thread waits for its handlers, so without it join() would not return.
    stopping_ = true;
    server_.stop();
    thread_.join();
  }

  std::string feedUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/deals/feed.json"; }
  // Takes text and not JSON, so that a test can also serve a feed that does not parse.
  void setFeed(std::string text) {
    std::lock_guard lock(mutex_);
    feed_ = std::move(text);
  }
  void setMode(Mode m) { mode_ = m; }
  void setIconMissing(int n, bool missing) {
    std::lock_guard lock(mutex_);
    if (missing) missing_.insert(n); else missing_.erase(n);
  }
  // Icon n answers with these bytes instead of its picture.
  void setIconBody(int n, std::string body) {
    std::lock_guard lock(mutex_);
    bodies_[n] = std::move(body);
  }
  // Returns a copy made under the lock, so the caller can walk it while the server goes on
  // logging.
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  void clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
  }
  // Counts by the start of the target, because the number after "?rand=" varies. requests() takes
  // the mutex itself, so this method must not hold it: a std::mutex cannot be locked twice by one
  // thread.
  int count(const std::string& prefix) const {
    const auto l = requests();
    return static_cast<int>(std::count_if(l.begin(), l.end(), [&](const std::string& r) { return r.rfind(prefix, 0) == 0; }));
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<Mode> mode_{Mode::Feed};
  // Guards the feed text, the missing set, the replaced bodies and the log, which the test and the
  // server's threads share. The mode and the stop flag are atomic instead, and the port is written
  // before the thread starts.
  mutable std::mutex mutex_;
  std::string feed_;
  std::set<int> missing_;
  std::map<int, std::string> bodies_;
  std::vector<std::string> log_;
};

// Each test gets its own server and a services file that points the game at it. Tests change the
// server's answers, start a check and then look at the handler, the save and the data folder.
class WeekendDealTest : public WorldTest {
 protected:
  // Saturday 6 January 2024, noon (UTC, the virtual clock's zone).
  void SetUp() override {
    WorldTest::SetUp();
    // A fatal assertion in the base SetUp() returns from that function alone, so the failure has
    // to be asked for here before anything uses the world.
    if (HasFatalFailure()) return;
    server_.setFeed(feedOf("3").dump());
    // The process id keeps test processes that run at the same time from sharing one services
    // file.
    services_ = std::filesystem::temp_directory_path() / ("varnholt-deal-services-" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // game is opened again below.
    std::ofstream(services_) << vh::Json{{"weekendDeal", server_.feedUrl()}}.dump();
    launchOptions().services = services_;
    openOn("2024-01-06T12:00:00+00:00");
  }
  void TearDown() override {
    WorldTest::TearDown();
    std::filesystem::remove(services_);
  }
  // Reopens the game at `clock` with its save and data folder kept. `before` writes into the save
  // of the game already running again, so its values are there for the next check but not for the
  // launch itself.
  void openOn(const std::string& clock, const std::function<void(vh::SaveStore&)>& before = {}) {
    launchOptions().clock = clock;
    reopenWith([](const std::filesystem::path&) {});
    if (before) {
      before(save());
      save().commit();
    }
  }

  // The component is looked up on each call, so deals() and panel() stay usable after a reopen,
  // when a reference kept from before would be stale.
  WeekendDealsHandler& deals() { return *component<WeekendDealsHandler>("WeekendDealsHandler"); }
  WeekendDeals& panel() { return *component<WeekendDeals>("WeekEndDealPrefab"); }
  vh::DataFolder& files() { return engine().files(); }

  // Frames of 1/60 s, each after a short real pause so the server can answer,
  // until `done` holds; false when it did not within `realSeconds`.
  bool settle(const std::function<bool()>& done, double realSeconds = 5) {
    // The deadline is in real time while each round plays 1/60 s of game time after about 1 ms, so
    // game time can run far ahead of the wall clock: a 3 s wait in the game is 180 rounds. The
    // condition is tested before the first frame and once more after the deadline.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      frames(1);
    }
    return done();
  }
  // A whole check, from the call to its end.
  bool check(double realSeconds = 5) {
    // The call makes checking() true at once, so settle() cannot end before the check has begun. A
    // true result means just that the check ended; whether there is a deal is read from hasData
    // and StartTime.
    deals().OnStartWeekendDeal();
    return settle([this] { return !deals().checking(); }, realSeconds);
  }
  std::string feedRequest() const { return "/deals/feed.json?rand="; }
  int iconRequests() const { return server_.count("/deals/icons/"); }

  // Being a member, the server outlives the world: TearDown() closes the game before the fixture's
  // members are destroyed.
  DealServer server_;
  std::filesystem::path services_;
};

TEST_F(WeekendDealTest, SaturdayLoadsTheFeedItsIconsAndKeysThenPaysOnceInOrder) {
  vh::LogCapture log;
  ASSERT_TRUE(check());
  ASSERT_TRUE(deals().hasData);
  // The probe, the update and the full download of a first run.
  EXPECT_EQ(server_.count(feedRequest()), 3);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(server_.count("/deals/icons/" + std::to_string(n) + ".png"), 1) << n;
  EXPECT_EQ(files().readText("QVWDealsJson.json"), feedOf("3").dump());
  for (int n = 1; n <= 4; ++n) {
    // An icon's file name joins the good, "_Icon" and the feed's version, so good 1 of version "3"
    // is "digitalGood1_Icon3.png".
    const auto bytes = files().readBytes("digitalGood" + std::to_string(n) + "_Icon3.png");
    ASSERT_TRUE(bytes) << n;
    const auto image = vh::decodeImage(*bytes, 1024);
    ASSERT_TRUE(image) << n;
    // The widths 9 to 12 show that each file and each slot holds its own picture and that none
    // were swapped.
    EXPECT_EQ(image->width, 8 + n);
    const auto shown = vh::runtimeSprite(deals().IconScript[static_cast<std::size_t>(n - 1)].name);
    ASSERT_NE(shown, nullptr) << n;
    EXPECT_EQ(shown->width, 8 + n);
  }
  EXPECT_EQ(save().getString("jsonversion"), "3");
  EXPECT_EQ(save().getString("ActiveDealDate"), "Saturday");
  EXPECT_FLOAT_EQ(save().getFloat("SetTime"), 172800);
  const auto lines = log.lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("deal loaded") != std::string::npos; }), 1);
  EXPECT_EQ(deals().bundleId, "weekend_deal");
  // The panel's items and its buttons, both layouts.
  EXPECT_EQ(text("WeekEndDealPrefab/Land/Panel/Box/Items/Item1/Text"), "50 Chips");
  EXPECT_EQ(text("WeekEndDealPrefab/Port/Panel/Box/Items/Item2/Text"), "x2 Profit");
  EXPECT_EQ(text("WeekEndDealPrefab/Port/Panel/Box/Items/Item2/Icon/Label"), "x2");
  EXPECT_EQ(text("WeekEndDealPrefab/Land/Panel/Box/Items/Item3/Text"), "2.9 Days  Time Warp");
  EXPECT_EQ(component<vh::UiImage>("WeekEndDealPrefab/Land/Panel/Box/Items/Item0/Icon")->sprite, deals().IconScript[0]);
  EXPECT_TRUE(engine().findAny("WeekEndDealButtons/Land/DealButton")->activeSelf());
  EXPECT_TRUE(engine().findAny("WeekEndDealButtons/Port/DealButton")->activeSelf());

  std::vector<std::string> grants;
  std::vector<vh::Payload> paid;
  for (const char* name : {"OnIncrementMoney", "OnIncrementGold", "OnPermanentMultiplier", "OnDealsTimeWarp"}) {
    // What the deal sends (the shop's time warp then pays its own cash).
    bus().listen(name, [&](const vh::Message& m) {
      if (m.sender != &deals()) return;
      grants.push_back(m.name);
      paid.push_back(m.payload);
    });
  }
  bus().send("OnSuccessBuyDeals", 0);
  EXPECT_EQ(grants, (std::vector<std::string>{"OnIncrementMoney", "OnIncrementGold", "OnPermanentMultiplier", "OnDealsTimeWarp"}));
  ASSERT_EQ(paid.size(), 4u);
  // The comparison covers the payload's type as well as its number: the first three are doubles
  // and the time warp is an int, although its item's text still shows 2.9.
  EXPECT_EQ(paid[0], vh::Payload(1000.0));
  EXPECT_EQ(paid[1], vh::Payload(50.0));
  EXPECT_EQ(paid[2], vh::Payload(2.0));
  EXPECT_EQ(paid[3], vh::Payload(2)) << "2.9 days pay 2";
  // Sold at once: a quit now cannot sell the deal again.
  EXPECT_EQ(save().getFloat("WeekendDealsTimeLeft", -1), 0);
  EXPECT_TRUE(save().exists("WeekendDealsTimeLeftOffline"));
  bus().send("OnSuccessBuyDeals", 0);
  EXPECT_EQ(grants.size(), 4u) << "a second message pays nothing";
  EXPECT_TRUE(log.contains("\"OnSuccessBuyDeals\" pays nothing"));
  // 0.45 s and then 0.1 s put the two looks on either side of the half second.
  run(0.45);
  EXPECT_TRUE(deals().StartTime) << "the deal ends 0.5 s after the grant";
  run(0.1);
  EXPECT_FALSE(deals().StartTime);
  // The day of the month and a SetTime of 0 together mark the deal as ended today, which is what
  // makes the check below refuse a new start.
  EXPECT_EQ(save().getInt("DealDate_"), 6);
  EXPECT_FLOAT_EQ(save().getFloat("SetTime", -1), 0);
  EXPECT_FALSE(save().exists("ActiveDealDate"));
  EXPECT_FALSE(save().exists("WeekendDealsTimeLeft"));
  EXPECT_FALSE(engine().findAny("WeekEndDealButtons/Land/DealButton")->activeSelf());
  // The same day refuses a new start.
  server_.clearLog();
  ASSERT_TRUE(check());
  EXPECT_FALSE(deals().StartTime);
  EXPECT_EQ(iconRequests(), 0);
}

TEST_F(WeekendDealTest, SameVersionUsesTheCacheNewVersionFetchesAgainAndDeletesTheOld) {
  ASSERT_TRUE(check());
  ASSERT_TRUE(deals().hasData);
  vh::LogCapture log;
  server_.clearLog();
  ASSERT_TRUE(check());
  EXPECT_EQ(server_.count(feedRequest()), 2) << "the probe and the update, no full download";
  EXPECT_EQ(iconRequests(), 0) << "same version: icons come from the data folder";
  EXPECT_FALSE(log.contains("Downloading Json File"));
  EXPECT_TRUE(log.contains("deal loaded"));

  // A cache that does not read is deleted and fetched again.
  ASSERT_TRUE(files().writeText("QVWDealsJson.json", "{\"Version_\": "));
  log.clear();
  server_.clearLog();
  ASSERT_TRUE(check());
  EXPECT_TRUE(log.contains("does not read"));
  EXPECT_EQ(server_.count(feedRequest()), 3);
  EXPECT_EQ(files().readText("QVWDealsJson.json"), feedOf("3").dump());
  // No stored version counts as a new one: the feed in full once more.
  save().remove("jsonversion");
  server_.clearLog();
  ASSERT_TRUE(check());
  EXPECT_EQ(server_.count(feedRequest()), 3);
  EXPECT_EQ(save().getString("jsonversion"), "3");

  // The stored version is still "3", so this feed counts as new: the feed is downloaded in full,
  // all four icons are fetched under the new version, and the files of version 3 go.
  server_.setFeed(feedOf("4").dump());
  server_.clearLog();
  ASSERT_TRUE(check());
  const std::string n = std::to_string(deals().ScriptversionNum);
  const auto requests = server_.requests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), "/deals/feed.json?rand=" + n + "?rand=" + n), requests.end())
      << "the second download carries a doubled ?rand=";
  EXPECT_EQ(files().readText("QVWDealsJson.json"), feedOf("4").dump());
  EXPECT_EQ(save().getString("jsonversion"), "4");
  EXPECT_EQ(iconRequests(), 4);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_TRUE(files().exists("digitalGood" + std::to_string(i) + "_Icon4.png")) << i;
    EXPECT_FALSE(files().exists("digitalGood" + std::to_string(i) + "_Icon3.png")) << i;
  }
}

// The deal needs its fourth icon, yet the three already fetched are kept. That lets the next check
// ask for one icon instead of four.
TEST_F(WeekendDealTest, AFourthIconMissingMeansNoDealUntilTheNextCheckFindsTheOthersKept) {
  server_.setIconMissing(4, true);
  vh::LogCapture log;
  ASSERT_TRUE(check());
  EXPECT_FALSE(deals().hasData);
  EXPECT_FALSE(deals().StartTime);
  EXPECT_TRUE(log.contains("Error Download HTTP 404"));
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(files().exists("digitalGood" + std::to_string(n) + "_Icon3.png")) << n;
  EXPECT_FALSE(files().exists("digitalGood4_Icon3.png"));

  server_.setIconMissing(4, false);
  server_.clearLog();
  ASSERT_TRUE(check());
  EXPECT_TRUE(deals().hasData);
  EXPECT_EQ(server_.requests().back(), "/deals/icons/4.png");
  EXPECT_EQ(iconRequests(), 1) << "icons 1 to 3 come from the data folder";
}

TEST_F(WeekendDealTest, AnIconThatIsNoImageOrTooLargeIsNotKept) {
  // Icon 2 is text: its slot stays empty and the deal still loads with icon 4.
  server_.setIconBody(2, "<html>not found</html>");
  vh::LogCapture log;
  ASSERT_TRUE(check());
  EXPECT_TRUE(log.contains("Error Download " ));
  EXPECT_TRUE(log.contains("not an image"));
  // An unreadable second icon does not stop the deal, unlike a missing fourth one: its slot stays
  // empty and no file is written.
  EXPECT_TRUE(deals().hasData);
  EXPECT_TRUE(deals().IconScript[1].empty());
  EXPECT_FALSE(files().exists("digitalGood2_Icon3.png"));
  // Icon 4 claims 2048 pixels a side: no deal on that check.
  openOn("2024-01-06T12:00:00+00:00", [](vh::SaveStore& s) { s.remove("ActiveDealDate"); });
  // Without this the icon kept from the first check would be used and the server's changed picture
  // never requested.
  files().remove("digitalGood4_Icon3.png");
  // A PNG's width is the four bytes at offsets 16 to 19, highest first. Setting byte 18 to 8 adds
  // 8 * 256 = 2048 to the picture's 12 pixels, so the header claims 2060, over the limit of 1024.
  std::string big = iconPng(4);
  big[18] = 0x08;  // the header's width: 2048 + the picture's own
  server_.setIconBody(4, big);
  log.clear();
  ASSERT_TRUE(check());
  EXPECT_TRUE(log.contains("at most 1024"));
  EXPECT_FALSE(deals().hasData);
  EXPECT_FALSE(files().exists("digitalGood4_Icon3.png"));
}

// Each case reopens the game, serves one bad answer, waits for its log line and then looks for
// traces in the handler, the save and the data folder. No case leaves any, so the next one starts
// from the same state.
TEST_F(WeekendDealTest, BadFeedsLeaveNoDealAndTouchNothing) {
  struct Case {
    const char* what;
    DealServer::Mode mode;
    std::string feed;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"HTTP 500", DealServer::Mode::Status500, "", "Netword Error: HTTP 500"},
      {"10 MiB", DealServer::Mode::Huge, "", "Netword Error: "},
      {"malformed JSON", DealServer::Mode::Feed, "{\"Version_\": \"3\", ", "not a JSON object"},
      {"\"../x\"", DealServer::Mode::Feed, feedOf("../x").dump(), "\"Version_\""},
      {"\"a/b\"", DealServer::Mode::Feed, feedOf("a/b").dump(), "\"Version_\""},
      {"no entry for the day", DealServer::Mode::Feed, [] {
         vh::Json f = feedOf("3");
         f.erase("Saturday");
         return f.dump();
       }(), "no entry for Saturday"},
      {"a key missing", DealServer::Mode::Feed, [] {
         vh::Json f = feedOf("3");
         f["Saturday"].erase("Iap_id");
         return f.dump();
       }(), "\"Iap_id\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openOn("2024-01-06T12:00:00+00:00");
    server_.setMode(c.mode);
    server_.setFeed(c.feed);
    vh::LogCapture log;
    deals().OnStartWeekendDeal();
    EXPECT_TRUE(settle([&] { return log.contains(c.logged); }, 8));
    // Half a second more of game time, so that a write arriving after the log line would still be
    // seen.
    run(0.5);
    EXPECT_FALSE(deals().StartTime);
    EXPECT_FALSE(deals().hasData);
    EXPECT_FALSE(files().exists("QVWDealsJson.json"));
    EXPECT_FALSE(save().exists("jsonversion"));
    EXPECT_FALSE(save().exists("ActiveDealDate"));
    EXPECT_FALSE(save().exists("SetTime"));
    const auto inside = files().list();
    ASSERT_TRUE(inside);
    for (const std::string& f : *inside) EXPECT_EQ(f.find("digitalGood"), std::string::npos) << f;
    EXPECT_FALSE(std::filesystem::exists(files().root().parent_path() / "x.png"));
    // A version of "a/b" joined into an icon's name would give "digitalGood1_Icona/b.png", and
    // with it a folder of this name.
    EXPECT_FALSE(std::filesystem::exists(files().root() / "digitalGood1_Icona"));
    server_.setMode(DealServer::Mode::Feed);
  }
}

// The limit is measured in real time: 10 s of game time are 600 frames, which settle() can play in
// far less, so the lower bound of 9.5 s would not hold for a limit counted in frames.
TEST_F(WeekendDealTest, AnUnansweredFeedEndsAt10SecondsAndTheNextProbeRuns) {
  server_.setMode(DealServer::Mode::Hang);
  vh::LogCapture log;
  const auto start = std::chrono::steady_clock::now();
  deals().OnStartWeekendDeal();
  for (int i = 0; i < 9; ++i) deals().OnStartWeekendDeal();
  std::size_t most = 0;
  ASSERT_TRUE(settle([&] {
    // The condition runs before each frame, so it also samples the number of open requests through
    // the whole wait.
    most = std::max(most, vh::Net::of(engine()).http().inFlight());
    return log.contains("Netword Error: ");
  }, 15));
  const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(waited, 9.5);
  EXPECT_LE(waited, 13);
  EXPECT_EQ(most, 1u) << "ten calls, one request in flight";
  // The next probe 3 s of game time later, and now the feed answers.
  server_.setMode(DealServer::Mode::Feed);
  ASSERT_TRUE(settle([&] { return deals().hasData; }, 10));
  EXPECT_TRUE(deals().StartTime);
  // The calls made during the check folded into one more check after it.
  EXPECT_TRUE(settle([&] { return !deals().checking(); }, 5));
}

TEST_F(WeekendDealTest, TenCallsWhileDownKeepOneProbeInFlight) {
  // A closed port: every probe is refused at once.
  std::ofstream(services_) << vh::Json{{"weekendDeal", "http://127.0.0.1:1/deals/feed.json"}}.dump();
  openOn("2024-01-06T12:00:00+00:00");
  vh::LogCapture log;
  std::size_t most = 0;
  // Ten rounds of 30 frames make 300 frames, or 5 s of game time. The open requests are sampled
  // right after the call and again after the frames.
  for (int i = 0; i < 10; ++i) {
    deals().OnStartWeekendDeal();
    most = std::max(most, vh::Net::of(engine()).http().inFlight());
    frames(30);
    most = std::max(most, vh::Net::of(engine()).http().inFlight());
  }
  const auto lines = log.lines();
  const auto errors = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Netword Error: ", 0) == 0; });
  // The peak may be 0, since a refused connection can be over before either sample is taken.
  EXPECT_LE(most, 1u);
  // Five seconds of game time: a probe every 3 s, not one per call.
  EXPECT_GE(errors, 1);
  EXPECT_LE(errors, 3);
}

// A stored "ActiveDealDate" that is a real day wins over the clock's day and over the feed's flag
// for today. "DealDate_" blocks a start only if it equals today's day of the month, so 6 refuses
// on 6 January and 5 does not.
TEST_F(WeekendDealTest, DayGateKeepsTheDayItStartedOnAndRefusesADealEndedToday) {
  struct Case {
    const char* what;
    const char* clock;
    std::function<void(vh::SaveStore&)> saved;
    bool deal;
    const char* day;
  };
  const std::vector<Case> cases = {
      {"Saturday admitted", "2024-01-06T12:00:00+00:00", {}, true, "Saturday"},
      {"Sunday not admitted", "2024-01-07T12:00:00+00:00", {}, false, ""},
      {"a Saturday deal goes on into Sunday", "2024-01-07T01:00:00+00:00",
       [](vh::SaveStore& s) { s.setString("ActiveDealDate", "Saturday"); }, true, "Saturday"},
      {"ended today", "2024-01-06T12:00:00+00:00",
       [](vh::SaveStore& s) { s.setFloat("SetTime", 0); s.setInt("DealDate_", 6); }, false, ""},
      {"ended on another day", "2024-01-06T12:00:00+00:00",
       [](vh::SaveStore& s) { s.setFloat("SetTime", 0); s.setInt("DealDate_", 5); }, true, "Saturday"},
      {"a day of the month of 37 counts as missing", "2024-01-06T12:00:00+00:00",
       [](vh::SaveStore& s) { s.setFloat("SetTime", 0); s.setInt("DealDate_", 37); }, true, "Saturday"},
      {"an ActiveDealDate that is no day is deleted", "2024-01-06T12:00:00+00:00",
       [](vh::SaveStore& s) { s.setString("ActiveDealDate", "Funday"); }, true, "Saturday"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openOn(c.clock, [&](vh::SaveStore& s) {
      // The save carries over from case to case, so the keys of the deal before are removed first;
      // otherwise its active day or ended mark would decide this case.
      for (const char* k : {"ActiveDealDate", "SetTime", "DealDate_", "WeekendDealsTimeLeft"}) s.remove(k);
      if (c.saved) c.saved(s);
    });
    ASSERT_TRUE(check());
    EXPECT_EQ(deals().StartTime, c.deal);
    if (c.deal) {
      EXPECT_EQ(deals().EventInput, c.day);
      EXPECT_EQ(save().getString("ActiveDealDate"), c.day);
    } else {
      EXPECT_FALSE(save().exists("ActiveDealDate"));
    }
  }
}

// The countdown loses the time away as well as the time played: 172800 - 10 = 172790, then 169190
// after an hour in the background, and 161990 after two more hours closed.
TEST_F(WeekendDealTest, CountdownCaughtUpAcrossPauseAndRelaunch) {
  ASSERT_TRUE(check());
  ASSERT_TRUE(deals().StartTime);
  run(10);
  pause();
  // A single-precision countdown: within a second after 600 frames.
  EXPECT_NEAR(save().getFloat("WeekendDealsTimeLeft"), 172790, 1);
  away(3600);
  resume();
  EXPECT_NEAR(deals().timerWeekend, 172790 - 3600, 1);
  relaunch(7200);
  // After a relaunch the next check reloads the day's deal and catches it up.
  EXPECT_FALSE(deals().StartTime);
  ASSERT_TRUE(check());
  EXPECT_NEAR(deals().timerWeekend, 172790 - 3600 - 7200, 2);
  // An unreadable stamp is the earliest date: the deal is over.
  pause();
  // Written after the pause, which saves its own stamp and would replace this one, and before the
  // resume that reads it.
  save().setString("WeekendDealsTimeLeftOffline", "yesterday");
  resume();
  // The time away since the earliest date is far longer than the countdown, which stops at 0 and
  // does not go below.
  EXPECT_EQ(deals().timerWeekend, 0);
  run(0.05);
  EXPECT_FALSE(deals().StartTime);
  EXPECT_EQ(save().getInt("DealDate_"), 6);
}

TEST_F(WeekendDealTest, PanelHidesAGoodOfZeroAndCountsDownWhileOpen) {
  // The amount of the second good is 0, which is a valid amount: the deal loads, and the panel
  // leaves out that item alone.
  server_.setFeed(feedOf("3", true, 0).dump());
  ASSERT_TRUE(check());
  ASSERT_TRUE(deals().StartTime);
  for (const char* layout : {"Land", "Port"}) {
    const std::string items = std::string("WeekEndDealPrefab/") + layout + "/Panel/Box/Items/Item";
    EXPECT_TRUE(engine().findAny(items + "0")->activeSelf()) << layout;
    EXPECT_FALSE(engine().findAny(items + "1")->activeSelf()) << layout << ": 0 chips hide their item";
    EXPECT_TRUE(engine().findAny(items + "2")->activeSelf()) << layout;
  }
  // The day's streak reward waits over the world first; the player collects it.
  if (engine().findAny("DailyRewardManager/Land/Popup")->activeSelf()) tap("DailyRewardManager/Land/Popup/Card/Collect");
  tap("WeekEndDealButtons/Land/DealButton");
  EXPECT_TRUE(panel().OnOpenWeekendDeal);
  EXPECT_TRUE(engine().findAny("WeekEndDealPrefab/Land/Panel")->activeSelf());
  deals().StartTime = false;  // held still, so the label shows exactly this
  // 49 * 3600 + 5 * 60 + 7 = 176707. The hours run on past 24 and are not split into days.
  deals().timerWeekend = 176707;
  frames(1);
  EXPECT_EQ(text("WeekEndDealPrefab/Land/Panel/Box/Timer"), "49:05:07");
  EXPECT_EQ(text("WeekEndDealPrefab/Port/Panel/Box/Timer"), "49:05:07");
  // The buy button opens the test store's popup; its Buy pays the deal.
  EXPECT_EQ(text("WeekEndDealPrefab/Land/Panel/Box/Buy/Price"), "TEST");
  // The deal has to be running again before the purchase below.
  deals().StartTime = true;
  double cash = 0;
  // std::get throws if the payload is not a double, so a grant sent as another type would fail the
  // test here.
  bus().listen("OnIncrementMoney", [&](const vh::Message& m) { cash += std::get<double>(m.payload); });
  tap("WeekEndDealPrefab/Land/Panel/Box/Buy");
  EXPECT_EQ(cash, 0) << "nothing paid before the store's Buy";
  tap("StorePopup/Land/Box/Buy");
  EXPECT_EQ(cash, 1000);
  tap("WeekEndDealPrefab/Land/Panel/Box/Close");
  EXPECT_FALSE(engine().findAny("WeekEndDealPrefab/Land/Panel")->activeSelf());
  EXPECT_TRUE(engine().findAny("WeekEndDealButtons/Land/DealButton")->activeSelf());
}

}  // namespace

namespace {

// Uses the plain world without the loopback server, so the handler keeps the feed address of the
// game's own services file.
class WeekendDealWorlds : public WorldTest {};

TEST_F(WeekendDealWorlds, EveryWorldHoldsThePanelAndTheRunKeepsOneService) {
  // This pointer and the address are kept through all the scene changes below; the handler belongs
  // to the run and not to a scene.
  WeekendDealsHandler* first = component<WeekendDealsHandler>("WeekendDealsHandler");
  ASSERT_NE(first, nullptr);
  const std::string url = first->url;
  EXPECT_NE(url.find("weekend_deal.json?rand=" + std::to_string(first->ScriptversionNum)), std::string::npos) << url;
  // The worlds' seam (the wheel multiplier's expiry) reaches this service.
  EXPECT_TRUE(WeekendDealCall::OnStartWeekendDeal(engine()));
  EXPECT_TRUE(first->checking());
  for (const char* scene : {"Resort", "Banker", "GraveyardEvent", "MainScene"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(engine().loadSceneNow(scene)) << engine().loadError();
    frames(2);
    EXPECT_NE(component<WeekendDeals>("WeekEndDealPrefab"), nullptr);
    // Comparing pointers shows that the same object survived, where a fresh handler with equal
    // values would not pass.
    EXPECT_EQ(component<WeekendDealsHandler>("WeekendDealsHandler"), first) << "the first copy of the run stays";
    // The address already ends in "?rand=" and a number; a handler that added it again with each
    // world would change the text here.
    EXPECT_EQ(first->url, url) << "extended once, at its creation";
  }
}

}  // namespace
