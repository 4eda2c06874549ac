// The game's own worlds played headless with a schedule the test writes: the
// schedule service reads it from a file beside a services file of the test's
// own, and the device clock answers, so its countdowns run on the fixture's
// virtual clock (2024-01-01 00:00 UTC, en-US). Every refresh (the worlds' own,
// 1 s after they start, and the test's) reads the feed as it stands.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/ui_write.h"
#include "tests/worlds/TravelFixture.h"
#include "worlds/TimeOnlineManagerEvent.h"

class EventsTest : public WorldTest {
 protected:
  // One event of the feed: hours from the fixture's start (local time) to its
  // start and its end, and the publish flag as written.
  struct Event {
    std::string name;
    int startHours;
    int endHours;
    std::string published = "true";
  };

  void SetUp() override {
    WorldTest::SetUp();
    dir_ = std::filesystem::temp_directory_path() / ("varnholt-events-" + std::to_string(::getpid()) + "-" +
                                                     std::to_string(++serial_));
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "services.json") << R"({"probe": "./probe.txt", "schedule": "./feed.json", "clock": "device"})";
    std::ofstream(dir_ / "probe.txt") << "ok";
    writeFeed({});
    launchOptions().services = (dir_ / "services.json").string();
    reopenWith([](const std::filesystem::path&) {});
    sent.attach(bus(), {"OnStartChangeScene", "OnIncrementMoney", "OnIncrementGold", "PopButton", "OnEventGameOver",
                        "OnUpdateEventStatus"});
  }
  void TearDown() override {
    WorldTest::TearDown();
    std::filesystem::remove_all(dir_);
  }

  // "MM/dd/yyyy hh:mmtt" of the fixture's start + `hours` (within January 2024,
  // or the last day of 2023).
  static std::string at(int hours) {
    int day = 1 + (hours >= 0 ? hours / 24 : -1);
    int hour = ((hours % 24) + 24) % 24;
    const bool pm = hour >= 12;
    int h12 = hour % 12 == 0 ? 12 : hour % 12;
    char text[32];
    if (day < 1) {
      std::snprintf(text, sizeof text, "12/31/2023 %02d:00%s", h12, pm ? "PM" : "AM");
    } else {
      std::snprintf(text, sizeof text, "01/%02d/2024 %02d:00%s", day, h12, pm ? "PM" : "AM");
    }
    return text;
  }

  void writeFeed(const std::vector<Event>& events) {
    std::string s = R"({"Event_Palvex": {)";
    for (std::size_t i = 0; i < events.size(); ++i) {
      const Event& e = events[i];
      s += (i ? ", " : "") + ("\"" + e.name + "\": {\"Starting_Time\": \"" + at(e.startHours) + "\", \"End_Time\": \"" +
                              at(e.endHours) + "\", \"Start_Event\": " + e.published + "}");
    }
    std::ofstream(dir_ / "feed.json") << s + "}}";
  }

  TimeOnlineManagerEvent& schedule() { return *TimeOnlineManagerEvent::of(engine()); }

  // The feed as written now, read by a refresh of its own.
  void refresh() {
    for (int i = 0; i < 600 && schedule().refreshing(); ++i) frames(1);
    schedule().requestRefresh();
    for (int i = 0; i < 600 && schedule().refreshing(); ++i) frames(1);
    ASSERT_FALSE(schedule().refreshing());
  }
  void feed(const std::vector<Event>& events) {
    writeFeed(events);
    refresh();
  }
  // A refresh whose clock fails: the schedule reads, the clock does not answer.
  void refreshWithoutClock() {
    std::ifstream in(dir_ / "feed.json");
    std::string body((std::istreambuf_iterator<char>(in)), {});
    schedule().refreshWith({true, body}, {false, "the clock is down"});
  }

  // The world built again from its scene, and its first frame (the schedule stays).
  void visit(const std::string& scene) {
    ASSERT_TRUE(engine().loadSceneNow(scene));
    frames(1);
  }
  bool shown(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  bool shownSelf(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeSelf();
  }
  std::string labelIn(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? vh::ui::textOf(vh::ui::labelIn(o)) : "";
  }

  BusRecorder sent;

 private:
  static inline int serial_ = 0;
  std::filesystem::path dir_;
};
