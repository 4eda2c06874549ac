// The loading screens and covers: which layout copy each shows over the seven
// device readings on wide and tall screens, at its first frame and after a
// rotation; the splash's bars and texts as its load goes; the cover's 5 s and
// the world change; the launch-time graphics settings; and the splash settings
// that refuse a scene; the launch's hand-off, once per run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "economy/WorldFixture.h"
#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/ui_write.h"
#include "shell/SceneLoading.h"
#include "services/SignInOnClick.h"
#include "shell/SplashScript.h"

// Records, after the splash's routine in each frame, what the splash shows.
class SplashWatch final : public vh::Component {
 public:
  vh::Ref<vh::UiImage> bar;
  vh::Ref<vh::UiText> text;
  struct Seen {
    std::string text;
    float fill;
  };
  static std::vector<Seen>& seen() {
    static std::vector<Seen> s;
    return s;
  }
  static void fields(vh::Fields<SplashWatch>& f) { f("bar", &SplashWatch::bar)("text", &SplashWatch::text); }
  void onFirstFrame() override { startRoutine(Watch()); }

 private:
  vh::Routine Watch() {
    while (true) {
      seen().push_back({vh::ui::textOf(text), bar->fillAmount});
      co_await vh::nextFrame();
    }
  }
};
VH_COMPONENT(SplashWatch);

namespace {

using vh::DeviceOrientation;
constexpr DeviceOrientation kAll[] = {DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight,
                                      DeviceOrientation::Portrait,      DeviceOrientation::PortraitUpsideDown,
                                      DeviceOrientation::FaceUp,        DeviceOrientation::FaceDown,
                                      DeviceOrientation::Unknown};

class SceneFlow : public ::testing::Test {
 protected:
  void start(const std::filesystem::path& assets, DeviceOrientation o, bool wide) {
    vh::EngineServices s;
    s.assets = assets;
    engine = std::make_unique<vh::Engine>(std::move(s));
    vh::installAddOns(*engine);
    engine->device().orientation = o;
    engine->device().screenWidth = wide ? 1280 : 720;
    engine->device().screenHeight = wide ? 720 : 1280;
  }
  void startCovers(DeviceOrientation o, bool wide) {
    start(std::string(VARNHOLT_TEST_DIR) + "/data", o, wide);
    ASSERT_TRUE(engine->loadSceneNow("Covers")) << engine->loadError();
    frame();
  }
  void frame() { engine->frame(1.0 / 60); }
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) frame();
  }
  // "L" or "P": the copy of `screen` that shows ("-" none, "LP" both).
  std::string shown(const std::string& screen) {
    std::string s;
    if (engine->findAny(screen + "/Land")->activeInHierarchy()) s += "L";
    if (engine->findAny(screen + "/Port")->activeInHierarchy()) s += "P";
    return s.empty() ? "-" : s;
  }
  std::string name(DeviceOrientation o, bool wide) {
    return std::string(vh::orientationName(o)) + (wide ? " on a wide screen" : " on a tall screen");
  }

  std::unique_ptr<vh::Engine> engine;
};

TEST_F(SceneFlow, EachScreenPicksItsCopyAtItsFirstFrame) {
  // Per reading, in the order of kAll: cover, splash and loading panels on a
  // wide screen, then on a tall one. Lying flat the cover and the splash take
  // the portrait copy whatever the screen; unknown goes by the screen's shape;
  // the loading scene keeps its landscape panel unless the device is upright.
  struct Case {
    const char* wide;  // cover, splash, loader
    const char* tall;
  };
  const Case cases[] = {
      {"LLL", "LLL"},  // landscape left
      {"LLL", "LLL"},  // landscape right
      {"PPP", "PPP"},  // portrait
      {"PPP", "PPP"},  // upside down
      {"PPL", "PPL"},  // face up
      {"PPL", "PPL"},  // face down
      {"LLL", "PPL"},  // unknown
  };
  for (std::size_t i = 0; i < std::size(kAll); ++i) {
    for (bool wide : {true, false}) {
      startCovers(kAll[i], wide);
      const std::string got = shown("Cover") + shown("Splash") + shown("Loader");
      EXPECT_EQ(got, wide ? cases[i].wide : cases[i].tall) << name(kAll[i], wide);
    }
  }
}

TEST_F(SceneFlow, EachScreenFollowsARotationByItsOwnRule) {
  // From landscape on a wide screen and from portrait on a tall one, turned to
  // each reading: cover and splash go portrait on any upright or flat reading
  // and stay on unknown; the loading panels move only on landscape or upright.
  struct Case {
    const char* fromLandscape;  // cover, splash, loader
    const char* fromPortrait;
  };
  const Case cases[] = {
      {"LLL", "LLL"},  // landscape left
      {"LLL", "LLL"},  // landscape right
      {"PPP", "PPP"},  // portrait
      {"PPP", "PPP"},  // upside down
      {"PPL", "PPP"},  // face up
      {"PPL", "PPP"},  // face down
      {"LLL", "PPP"},  // unknown
  };
  for (std::size_t i = 0; i < std::size(kAll); ++i) {
    for (bool fromLandscape : {true, false}) {
      startCovers(fromLandscape ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait, fromLandscape);
      engine->device().orientation = kAll[i];
      frame();
      const std::string got = shown("Cover") + shown("Splash") + shown("Loader");
      EXPECT_EQ(got, fromLandscape ? cases[i].fromLandscape : cases[i].fromPortrait)
          << (fromLandscape ? "from landscape to " : "from portrait to ") << vh::orientationName(kAll[i]);
    }
  }
}

TEST_F(SceneFlow, TheCoverHidesAfterFiveSecondsAndComesBackByRuleAAtAWorldChange) {
  startCovers(DeviceOrientation::LandscapeLeft, true);
  run(4.9);
  EXPECT_EQ(shown("Cover"), "L");
  engine->device().orientation = DeviceOrientation::Portrait;
  frame();
  EXPECT_EQ(shown("Cover"), "P") << "it follows rotation during its first 5 s";
  run(0.2);
  EXPECT_EQ(shown("Cover"), "-");
  EXPECT_TRUE(engine->findAny("Cover")->getComponent<SceneLoading>()->OnDone);
  engine->device().orientation = DeviceOrientation::LandscapeLeft;
  frame();
  EXPECT_EQ(shown("Cover"), "-") << "once hidden, a rotation shows nothing";

  // Lying flat on a wide screen a world change shows the landscape cover (rule
  // A), which no rotation moves afterwards.
  engine->device().orientation = DeviceOrientation::FaceUp;
  engine->bus().send("OnStartChangeScene", std::string("Anywhere"));
  EXPECT_EQ(shown("Cover"), "L");
  for (DeviceOrientation o : kAll) {
    engine->device().orientation = o;
    frame();
    EXPECT_EQ(shown("Cover"), "L") << vh::orientationName(o);
  }
  // Unknown on a tall screen: the portrait cover.
  engine->device().orientation = DeviceOrientation::Unknown;
  engine->device().screenWidth = 720;
  engine->device().screenHeight = 1280;
  engine->bus().send("OnStartChangeScene", std::string("Anywhere"));
  EXPECT_EQ(shown("Cover"), "P");
}

TEST_F(SceneFlow, TheSplashTextIsTheProgressWithOneDecimalInTheDevicesCulture) {
  struct Case {
    float progress;
    const char* enUS;
    const char* deDE;
    float fill;
  };
  const Case cases[] = {
      {0, "0.0%", "0,0%", 0},
      {0.45f, "45.0%", "45,0%", 0.5f},
      {0.8999f, "90.0%", "90,0%", 0.8999f / 0.9f},
      {0.9f, "100%", "100%", 1},
  };
  const vh::Culture us = *vh::Culture::byName("en-US");
  const vh::Culture de = *vh::Culture::byName("de-DE");
  for (const Case& c : cases) {
    EXPECT_EQ(SplashScript::progressText(c.progress, us), c.enUS) << c.progress;
    EXPECT_EQ(SplashScript::progressText(c.progress, de), c.deDE) << c.progress;
    EXPECT_FLOAT_EQ(SplashScript::barFill(c.progress), c.fill) << c.progress;
  }
  EXPECT_EQ(SplashScript::progressText(0.95f, us), "100%") << "at or above 0.9";
}

TEST_F(SceneFlow, ASplashBeyondTheFirstSceneLoadsByItselfAndShowsFullBarsInTheLastFrame) {
  SplashWatch::seen().clear();
  start(std::string(VARNHOLT_TEST_DIR) + "/data", DeviceOrientation::LandscapeLeft, true);
  ASSERT_TRUE(engine->loadSceneNow("SplashLoad")) << engine->loadError();
  frame();
  EXPECT_EQ(vh::ui::textOf(engine->findAny("Splash/Port/Percent")), "0%") << "both copies start empty";
  EXPECT_EQ(engine->findAny("Splash/Port/Bar")->getComponent<vh::UiImage>()->fillAmount, 0);
  run(0.6);
  EXPECT_EQ(engine->sceneName(), "Other");
  EXPECT_EQ(engine->device().garbageCollections, 1);
  // The last frames of the splash, as shown after its routine ran in each.
  std::vector<std::string> texts;
  std::vector<float> fills;
  const auto& seen = SplashWatch::seen();
  for (std::size_t i = seen.size() - 5; i < seen.size(); ++i) {
    texts.push_back(seen[i].text);
    fills.push_back(seen[i].fill);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"0%", "0.0%", "30.0%", "60.0%", "100%"}));
  EXPECT_EQ(fills, (std::vector<float>{0, 0, 0.3f / 0.9f, 0.6f / 0.9f, 1}));
}

// Scene files written for one test, with the test data's prefabs beside them.
class SceneFiles : public SceneFlow {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("varnholt-flow-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "scenes");
    write("Next", R"({"objects": []})");
  }
  void TearDown() override {
    engine.reset();
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / "scenes" / (name + ".json")) << text;
  }
  std::filesystem::path dir_;
};

TEST_F(SceneFiles, TheGraphicsSettingsApplyAtCreationAndOnlyLevelsZeroAndFiveChooseShadows) {
  struct Case {
    const char* level;  // "" leaves the engine's level
    int cascades;
    float distance;
  };
  // The engine starts at level 3 with 2 cascades over 40.
  const Case cases[] = {{"0", 0, 15}, {"3", 2, 40}, {"5", 2, 70}, {"", 2, 40}};
  for (const Case& c : cases) {
    const std::string field = *c.level ? std::string(R"(, "qualityLevel": )") + c.level : "";
    write("Quality", R"({"objects": [{"name": "Quality", "components": [{"type": "ZuQualitySettings")" + field +
                         "}]}]}");
    start(dir_, DeviceOrientation::LandscapeLeft, true);
    engine->device().shadowCascades = 2;
    engine->device().shadowDistance = 40;
    ASSERT_TRUE(engine->loadSceneNow("Quality")) << engine->loadError();
    const vh::Device& d = engine->device();
    EXPECT_EQ(d.shadowCascades, c.cascades) << "level " << c.level;
    EXPECT_EQ(d.shadowDistance, c.distance) << "level " << c.level;
    EXPECT_EQ(d.targetFrameRate, 30);
    EXPECT_FALSE(d.vsync);
    EXPECT_EQ(d.antiAliasing, 0);
    EXPECT_TRUE(d.neverSleep);
  }
}

TEST_F(SceneFiles, ASplashWithoutItsSceneOrWithABarWithoutItsTextIsRefused) {
  const std::string bars = R"("children": [{"name": "A", "components": [{"type": "UiImage"}, {"type": "UiText"}]},
                                           {"name": "B", "components": [{"type": "UiImage"}, {"type": "UiText"}]}])";
  struct Case {
    const char* settings;
    const char* error;  // "" loads
  };
  const Case cases[] = {
      {R"("OnGotoScene": "Nowhere")", "SplashScript.OnGotoScene: \"Nowhere\" names no scene"},
      {R"("OnGotoScene": "")", "SplashScript.OnGotoScene: \"\" names no scene"},
      {R"("OnGotoScene": "../Next")", "SplashScript.OnGotoScene: \"../Next\" names no scene"},
      {R"("OnGotoScene": "Next", "loadingBar": ["./A", "./B"], "loadingText": ["./A"])",
       "SplashScript.loadingText: 1 texts for 2 bars; each bar needs its text"},
      {R"("OnGotoScene": "Next", "loadingBar": ["./A"], "loadingText": ["./A", "./B"])", ""},
  };
  for (const Case& c : cases) {
    write("Splash", std::string(R"({"objects": [{"name": "Main Camera", "components": [{"type": "SplashScript", )") +
                        c.settings + "}], " + bars + "}]}");
    start(dir_, DeviceOrientation::LandscapeLeft, true);
    const bool loaded = engine->loadSceneNow("Splash");
    EXPECT_EQ(loaded, *c.error == '\0') << c.settings;
    EXPECT_NE(engine->loadError().find(c.error), std::string::npos) << engine->loadError();
    if (*c.error) {
      EXPECT_NE(engine->loadError().find("Main Camera"), std::string::npos) << engine->loadError();
    }
  }
}

}  // namespace

namespace {

class Launch : public WorldTest {
 protected:
  std::string firstScene() const override { return "mirabelt_SplashScreen"; }
};

TEST_F(Launch, TheHandOffStartsTheSplashOnceHoweverOftenItIsCalled) {
  auto* signIn = component<SignInOnClick>("TimeTracker");
  ASSERT_NE(signIn, nullptr);
  run(2.9);
  signIn->OnStartLoadScene();
  EXPECT_EQ(text("Canvas/LandScape/Percent"), "0%") << "the splash waits for the hand-off";
  run(0.2);
  signIn->OnStartLoadScene();
  // The road's own hand-off came a few frames in: its load, 3.5 s after it.
  run(0.6);
  EXPECT_EQ(engine().sceneName(), "MainScene");
  EXPECT_EQ(engine().device().garbageCollections, 1) << "one load reached 90 %";
  // The launch stays for the run; called again in the world it starts nothing.
  signIn->OnStartLoadScene();
  run(4);
  EXPECT_EQ(engine().sceneName(), "MainScene");
  EXPECT_EQ(engine().device().garbageCollections, 1);
  EXPECT_EQ(engine().device().targetFrameRate, 60);
}

}  // namespace
