// The two catalogue components on a small scene copied under the names of world
// scenes: what each derives when it becomes active, its announcement, and its
// name and description of a target code.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/engine.h"
#include "upgrades/AngelUpgradeList.h"
#include "upgrades/UpgradeMasterScript.h"

namespace {

namespace fs = std::filesystem;

// A data folder whose world scenes are all the catalogue scene, beside the
// game's own catalogues and world keys.
class Catalogues : public ::testing::Test {
 protected:
  // Runs once, before the first fixture is built, because the engine's asset folder is read from
  // root() in the constructor. The process id in the name keeps test processes running at the same
  // time out of each other's folders.
  static void SetUpTestSuite() {
    root() = fs::temp_directory_path() / ("varnholt-catalogues-" + std::to_string(::getpid()));
    // A leftover folder of the same name would make the link and copy calls below throw, since
    // they refuse to replace an existing entry.
    fs::remove_all(root());
    fs::create_directories(root() / "scenes");
    const fs::path data = VARNHOLT_ASSETS_DIR;
    fs::create_directory_symlink(data / "upgrades", root() / "upgrades");
    fs::create_symlink(data / "world_keys.tsv", root() / "world_keys.tsv");
    for (const char* scene : {"MainScene", "Resort", "GraveyardEvent", "CoachellaEvent", "Nowhere"}) {
      // Every scene file has the same content, so a difference between the catalogues derived can
      // only come from the scene's name.
      fs::copy_file(fs::path(VARNHOLT_TEST_DIR) / "data/scenes/Catalogues.json",
                    root() / "scenes" / (std::string(scene) + ".json"));
    }
  }
  // remove_all deletes the symbolic links themselves and does not follow them, so the game's own
  // data stays in place.
  static void TearDownTestSuite() { fs::remove_all(root()); }
  static fs::path& root() {
    static fs::path r;
    return r;
  }

  Catalogues() : engine(services()) {}
  static vh::EngineServices services() {
    vh::EngineServices s;
    s.assets = root();
    return s;
  }

  // The listeners are in place before any test loads a scene, so an announcement sent during the
  // load itself would be recorded too.
  void SetUp() override {
    for (const char* name : {"OnSetupCashUpgrade", "OnRefreshAngelUpgrades"}) {
      engine.bus().listen(name, [this](const vh::Message& m) {
        // Rounding to tenths absorbs the frame step: a message at 0.517 s gives 5.17 and is
        // recorded as "@5".
        announced.push_back(m.name + "@" + std::to_string(std::lround((engine.time().time - loadedAt) * 10)));
      });
    }
  }
  // Clears the record and takes the start time before loading, so that each scene's announcements
  // are timed from its own load and none carry over from the previous one.
  void load(const std::string& scene) {
    announced.clear();
    loadedAt = engine.time().time;
    ASSERT_TRUE(engine.loadSceneNow(scene)) << engine.loadError();
  }
  // Looked up afresh on each call, because one test loads several scenes and a kept reference
  // would point into the earlier one.
  UpgradeMasterScript& cash() { return *engine.find("Catalogues/Cash")->getComponent<UpgradeMasterScript>(); }
  AngelUpgradeList& programmers() {
    return *engine.find("Catalogues/Programmers")->getComponent<AngelUpgradeList>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }

  vh::Engine engine;
  std::vector<std::string> announced;  // name@tenths of a second after the load
  double loadedAt = 0;
};

TEST_F(Catalogues, EachWorldSceneDerivesItsOwnCatalogueWhenItBecomesActive) {
  struct Case {
    std::string scene;
    std::size_t cashRows, programmerRows;
    double firstCash, lastCash;
  };
  const std::vector<Case> cases = {
      {"MainScene", 502, 194, 2.5e5, 1e288},
      {"GraveyardEvent", 78, 29, 3.5e5, 5.5555e55},
      {"CoachellaEvent", 77, 32, 3.33333e5, 6.6666e55},
      // The resort takes the "Las Vegas" catalogue, as its upgrade lists do.
      {"Resort", 295, 151, 3.325e5, 1e197},
      // A scene the world keys do not name gets nothing and announces nothing.
      {"Nowhere", 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    load(c.scene);
    // The two size checks are fatal because front() and back() below are undefined on an empty
    // list.
    ASSERT_EQ(cash().CostUpgrade.size(), c.cashRows);
    ASSERT_EQ(programmers().CostUpgrade.size(), c.programmerRows);
    // The lists are parallel columns: one index means the same row in each, so their sizes must
    // agree.
    EXPECT_EQ(cash().profitAdd.size(), c.cashRows);
    EXPECT_EQ(cash().profitStringAdd.size(), c.cashRows);
    EXPECT_EQ(cash().profitStringAddDiscription.size(), c.cashRows);
    EXPECT_EQ(cash().UpgradeNames.size(), c.cashRows);
    EXPECT_EQ(cash().cashupgradeMain.size(), c.cashRows);
    EXPECT_EQ(programmers().AngelUpgradeName.size(), c.programmerRows);
    EXPECT_EQ(programmers().cashupgradeMain.size(), c.programmerRows);
    if (c.cashRows > 0) {
      EXPECT_EQ(cash().CostUpgrade.front(), c.firstCash);
      EXPECT_EQ(cash().CostUpgrade.back(), c.lastCash);
      // A raw row begins with its cost, followed by the target code and the factor, as in {3e87,
      // 20, 3.1415926}.
      EXPECT_EQ(cash().cashupgradeMain.front().front(), c.firstCash);
    }
    // The announcements come half a second after the activation, never at once.
    frames(29);
    // 29 frames of 1/60 s make about 0.483 s, just short of the half second.
    EXPECT_TRUE(announced.empty());
    // 31 frames in all make about 0.517 s; the extra frame keeps rounding in the summed time from
    // deciding the result.
    frames(2);
    if (c.cashRows > 0) {
      // Comparing the whole list also checks that each message comes exactly once, and the cash
      // one first.
      EXPECT_EQ(announced, (std::vector<std::string>{"OnSetupCashUpgrade@5", "OnRefreshAngelUpgrades@5"}));
    } else {
      EXPECT_TRUE(announced.empty());
    }
  }
}

TEST_F(Catalogues, TellingRowsOfTheMainWorld) {
  load("MainScene");
  const UpgradeMasterScript& c = cash();
  EXPECT_EQ(c.UpgradeNames[0], "Smoky Mountain");
  EXPECT_EQ(c.profitStringAdd[0], "Miner");
  EXPECT_EQ(c.profitStringAddDiscription[0], "Garage Miner profit x3");
  EXPECT_EQ(c.profitStringAdd[10], "All");
  EXPECT_EQ(c.profitStringAdd[22], "Investor");
  EXPECT_EQ(c.profitStringAddDiscription[22], "GodFather effectiveness +1%");
  // The cash factor is held in single precision, its description written from the double.
  EXPECT_EQ(c.profitAdd[97], 3.1415925f);
  EXPECT_EQ(c.profitStringAddDiscription[97], "All profit x3.1415926");
  // The raw row keeps the factor in double precision, so it equals 3.1415926 where profitAdd above
  // holds only the nearest float.
  EXPECT_EQ(c.cashupgradeMain[97], (std::vector<double>{3e87, 20, 3.1415926}));

  const AngelUpgradeList& p = programmers();
  EXPECT_EQ(p.AngelUpgradeName[5], "Construction Swap");
  EXPECT_EQ(p.CostUpgrade[5], 2.5e7);
  EXPECT_EQ(p.profitStringAdd[5], "ETH_Level");
  EXPECT_EQ(p.profitStringAddDiscription[5], "+10 Ether Foundry");
  // The programmer factor is compared as a double; stored in single precision it would not equal
  // 7.777777.
  EXPECT_EQ(p.profitAdd[96], 7.777777);
}

TEST_F(Catalogues, TargetNamesAndDescriptionsOfEachCode) {
  load("MainScene");
  struct Case {
    double code, factor;
    std::string cashName, cashText, programmerName, programmerText;
  };
  // Covers multiplier, percentage and level wording, then codes without a target, for which both
  // the name and the description are empty.
  const std::vector<Case> cases = {
      {0, 3, "Miner", "Garage Miner profit x3", "Miner", "Garage Miner profit x3"},
      {18, 2, "ICO", "Token Launchpad profit x2", "ICO", "Token Launchpad profit x2"},
      {20, 77.77, "All", "All profit x77.77", "All", "All profit x77.77"},
      {22, 0.5, "Investor", "GodFather effectiveness +0.5%", "Investor", "GodFather effectiveness +0.5%"},
      // Level rows exist only in the programmer catalogue.
      {35, 25, "", "", "Ripple_Level", "+25 Ripple Bank"},
      {1, 3, "", "", "", ""},
      {19, 3, "", "", "", ""},
      {21, 3, "", "", "", ""},
      {24, 3, "", "", "", ""},
      {40, 3, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(cash().OnCheckName(c.code), c.cashName);
    EXPECT_EQ(cash().OnCheckNameDiscription(c.code, c.factor), c.cashText);
    EXPECT_EQ(programmers().OnCheckName(c.code), c.programmerName);
    EXPECT_EQ(programmers().OnCheckNameDiscription(c.code, c.factor), c.programmerText);
  }
}

TEST_F(Catalogues, EveryActivationDerivesAfreshAndAnInactiveCatalogueNoLonger) {
  load("MainScene");
  vh::GameObject* object = engine.find("Catalogues/Cash");
  UpgradeMasterScript& c = cash();
  object->setActive(false);
  // Emptying the list makes a new derivation visible: rows can only return if the component fills
  // it again.
  c.CostUpgrade.clear();
  engine.bus().send("OnUpdateUpgradeList", 0);
  EXPECT_TRUE(c.CostUpgrade.empty());  // no longer listening
  // The scene is not loaded again, so the 502 rows must come from the activation alone, and the
  // reference c still names the same component.
  object->setActive(true);
  EXPECT_EQ(c.CostUpgrade.size(), 502u);
}

}  // namespace
