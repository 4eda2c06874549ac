// A main world and its two side worlds, reduced to what travel and the side
// businesses need (tests/data/travel), played headless as WorldTest plays the
// game's own worlds, with a recorder of the bus messages the side businesses send.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/culture.h"
#include "platform/stamp.h"
#include "worlds/BusinessManagerScript.h"
#include "worlds/LaunchTimeManager.h"

// What was sent under each name, in order, each payload as text.
class BusRecorder {
 public:
  void attach(vh::Bus& bus, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      bus.listen(name, [this, name](const vh::Message& m) { sent_[name].push_back(textOf(m.payload)); });
    }
  }
  const std::vector<std::string>& of(const std::string& name) { return sent_[name]; }
  void clear() { sent_.clear(); }

  static std::string textOf(const vh::Payload& p) {
    const vh::Culture c = vh::Culture::invariant();
    if (const int* i = std::get_if<int>(&p)) return std::to_string(*i);
    if (const float* f = std::get_if<float>(&p)) return c.toText(*f);
    if (const double* d = std::get_if<double>(&p)) return c.toText(*d);
    if (const std::string* s = std::get_if<std::string>(&p)) return *s;
    if (const auto* v = std::get_if<std::vector<std::string>>(&p)) {
      std::string out;
      for (const std::string& s : *v) out += (out.empty() ? "" : "|") + s;
      return out;
    }
    return std::string(vh::payloadKind(p));
  }

 private:
  std::map<std::string, std::vector<std::string>> sent_;
};

class TravelTest : public WorldTest {
 protected:
  std::filesystem::path assets() const override { return std::string(VARNHOLT_TEST_DIR) + "/data/travel"; }

  void SetUp() override {
    WorldTest::SetUp();
    record();
  }

  // The recorder listens again after every scene change (a listener of the bus
  // outlives scenes, so it is attached once per bus).
  void record() {
    sent.attach(bus(), {"PopButton", "OnDicrementMoney", "OnSendAnalytics_Unity", "OnCheckCount", "OnShowWatchLauch",
                        "OnSetupNotificationBusiness", "OnReduceTimeLaunch", "OnStartChangeScene"});
  }

  // The world built again from its scene, as a visit does, and its first frame.
  void visit(const std::string& scene) {
    ASSERT_TRUE(engine().loadSceneNow(scene));
    frames(1);
  }

  // A save with nothing in it. The world is left first, so what it saves as it
  // goes (the seconds left of a countdown) does not land in the clean save.
  void clean() {
    ASSERT_TRUE(engine().loadSceneNow("EventWorld"));
    save().removeAll();
  }

  BusinessManagerScript& panel() { return *component<BusinessManagerScript>("Managers/Business"); }
  LaunchTimeManager& ads() { return *component<LaunchTimeManager>("Managers/LaunchTime"); }
  // A stamp `seconds` ago under `key`.
  void stampAgo(const std::string& key, double seconds) {
    away(-seconds);
    save().setString(key, vh::stampText(engine().clock()));
    away(seconds);
  }
  bool shown(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  std::string card(const char* business, const char* part) { return std::string("Panel/Land/Mission/") + business + "/" + part; }
  std::string portCard(const char* business, const char* part) { return std::string("Panel/Port/Mission/") + business + "/" + part; }

  BusRecorder sent;
};
