// The main world's tutorial steps and the restore question, played in the real
// main world: hints shown and completed through the bus as the components send
// them, the guide tapped through the UI, the flags read back from the save. The
// restore question reads a recording stand-in of the cloud save seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "economy/GameManager.h"
#include "economy/WorldFixture.h"
#include "platform/animation.h"
#include "platform/culture.h"
#include "platform/save_store.h"
#include "platform/wall_clock.h"
#include "shell/TutorialManager.h"
#include "upgrades/UpGradeScript.h"
#include "worlds/CloudSaveHooks.h"

namespace {

// Plays the tutorial hints and the restore question in a loaded world and checks them from
// outside: by the bus messages sent, the objects shown and the flags saved. The Tutorial fixture
// writes selected messages into `heard` as text made by payloadText, such as
// "OnTriggerEventIAp(0)", so a test can compare both what was sent and in which order. Tests of
// single steps first get past step 0, because a hint on screen blocks the next one.
// RestoreQuestion adds a replaceable cloud view and an upload counter, and SideWorldTutorial
// starts in another scene to show that the steps do nothing there.
std::string payloadText(const vh::Payload& p) {
  if (const int* i = std::get_if<int>(&p)) return std::to_string(*i);
  if (const auto* v = std::get_if<std::vector<std::string>>(&p)) {
    std::string s;
    for (const std::string& e : *v) s += (s.empty() ? "" : ",") + e;
    return s;
  }
  return "?";
}

class Tutorial : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    listenAll();
  }
  // Again after each relaunch, which starts a new engine.
  void listenAll() {
    for (const char* name : {"OnSendAnalytics_Unity", "OnTriggerEventIAp", "OnGA_Report_New", "OnLoadFirebaseDatabase",
                             "OnShowRestorDataPopup"}) {
      // A list payload is joined with commas, giving entries like
      // "OnGA_Report_New(RestoreData,UseLocalData)". Payloads other than an int or a string list
      // become "?", so they can be counted but not told apart.
      bus().listen(name, [this](const vh::Message& m) { heard.push_back(m.name + "(" + payloadText(m.payload) + ")"); });
    }
  }

  TutorialManager& tm() { return *component<TutorialManager>("Managers/TutorialManager"); }
  // Reads the object's own active flag and not that of its parents. A hint in the portrait layout
  // therefore counts as shown even while the landscape layout is the one on display, which is why
  // tests can check both copies at once.
  bool shown(const std::string& path) { return engine().findAny(path)->activeSelf(); }
  bool hintShown(int step, const char* layout = "Land") {
    return shown(std::string("Tutorial/") + layout + "/Panel/Hint" + std::to_string(step));
  }
  // Matches whole entries, so the payload must be given too: "OnLoadFirebaseDatabase(0)" counts,
  // the bare name would not.
  int count(const std::string& entry) const { return static_cast<int>(std::count(heard.begin(), heard.end(), entry)); }
  // Comes from the save and not from the component, so comparing it with `tutorialStats` shows
  // that memory and save agree.
  std::vector<bool> savedFlags() { return save().getBoolArray("TotalTutorial"); }

  // Step 0's hint comes 1 s after the first activation; completing it (a row's
  // first cycle) leaves no hint on screen.
  void startWithNoHint() {
    run(1.1);
    ASSERT_TRUE(tm().tutorialShowing);
    tap("Generators/LandScape/Miner/Land/BuyBtn");
    ASSERT_FALSE(tm().tutorialShowing);
    // Drops what the start itself sent, which includes the report of step 0 and the restore
    // question asked half a second in. Exact comparisons of `heard` after this call depend on it.
    heard.clear();
  }

  std::vector<std::string> heard;
};

TEST_F(Tutorial, AFreshInstallSavesTheScenesFlagsAndShowsStepZeroOneSecondLater) {
  // Checked before any time has run: the 14 unset flags are in the save from the start, not only
  // once a step completes.
  EXPECT_EQ(savedFlags(), std::vector<bool>(14, false));
  EXPECT_FALSE(tm().tutorialShowing);
  for (int s = 0; s < 14; ++s) EXPECT_FALSE(hintShown(s)) << s;
  EXPECT_FALSE(shown("Tutorial/Land/Panel"));
  // 0.9 s falls short of the one second delay and the next 0.2 s passes it, so the pair of checks
  // pins the delay between 0.9 and 1.1 s.
  run(0.9);
  EXPECT_FALSE(tm().tutorialShowing);
  run(0.2);
  EXPECT_TRUE(tm().tutorialShowing);
  EXPECT_EQ(tm().numTutorialShowing, 0);
  EXPECT_TRUE(hintShown(0, "Land"));
  EXPECT_TRUE(hintShown(0, "Port"));
  EXPECT_TRUE(shown("Tutorial/Land/Panel"));
  EXPECT_TRUE(shown("Tutorial/Port/Panel"));
  // The first hint in one layout and the last in the other check both ends of the message list,
  // and show that hidden hints get their text too.
  EXPECT_EQ(text("Tutorial/Land/Panel/Hint0/Bubble/Text"), tm().tutorialTextMessage[0]);
  EXPECT_EQ(text("Tutorial/Port/Panel/Hint13/Bubble/Text"), tm().tutorialTextMessage[13]);
}

TEST_F(Tutorial, ShowAndCompleteObeyTheirGuards) {
  startWithNoHint();
  struct Case {
    const char* what;
    int showing;             // the step on screen before, -1 for none
    std::vector<int> done;   // steps done before (besides 0)
    const char* message;     // "OnShowTutorial" or "OnCloseTutorial"
    vh::Payload payload;
    int expectShowing;       // the step on screen after, -1 for none
    std::vector<int> expectDone;
  };
  // Valid steps are 0 to 13, so 14 is the first one past the flags. As an example, "any step
  // completes while a hint shows" has hint 3 up and completes 5: the hint goes away, flag 5 is set
  // and flag 3 stays unset. Only int payloads count, so 3.0 and "3" do nothing.
  const Case cases[] = {
      {"a show with no hint on screen", -1, {}, "OnShowTutorial", 3, 3, {}},
      {"a show while another hint shows is dropped", 3, {}, "OnShowTutorial", 4, 3, {}},
      {"a done step never shows again", -1, {3}, "OnShowTutorial", 3, -1, {3}},
      {"a negative step", -1, {}, "OnShowTutorial", -1, -1, {}},
      {"a step past the flags", -1, {}, "OnShowTutorial", 14, -1, {}},
      {"a double payload is ignored", -1, {}, "OnShowTutorial", 3.0, -1, {}},
      {"a text payload is ignored", -1, {}, "OnShowTutorial", std::string("3"), -1, {}},
      {"a completion needs a hint on screen", -1, {}, "OnCloseTutorial", 3, -1, {}},
      {"any step completes while a hint shows", 3, {}, "OnCloseTutorial", 5, -1, {5}},
      {"the shown step itself", 3, {}, "OnCloseTutorial", 3, -1, {3}},
      {"a done step is not completed again", 3, {5}, "OnCloseTutorial", 5, 3, {5}},
      {"a completion past the flags", 3, {}, "OnCloseTutorial", 14, 3, {}},
      {"a completion with a float payload", 3, {}, "OnCloseTutorial", 3.0f, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<bool> flags(14, false);
    flags[0] = true;
    for (int d : c.done) flags[static_cast<std::size_t>(d)] = true;
    // The flags are set in the component and in the save alike. In the cases where the message is
    // dropped nothing is written, so the save would otherwise still hold the previous case's flags
    // and the comparison below would fail.
    tm().tutorialStats = flags;
    save().setBoolArray("TotalTutorial", flags);
    // The earlier hint is raised by a real message instead of by setting the field, so that its
    // objects are shown in both layouts and the loop below can see them go.
    if (c.showing >= 0) bus().send("OnShowTutorial", c.showing);
    ASSERT_EQ(tm().tutorialShowing, c.showing >= 0);
    // Only what the message under test sends may be counted below.
    heard.clear();

    bus().send(c.message, c.payload);

    EXPECT_EQ(tm().tutorialShowing, c.expectShowing >= 0);
    // Going through all 14 hints in both layouts proves that no second hint is left on, not just
    // that the expected one is shown.
    for (int s = 0; s < 14; ++s) {
      EXPECT_EQ(hintShown(s, "Land"), s == c.expectShowing) << s;
      EXPECT_EQ(hintShown(s, "Port"), s == c.expectShowing) << s;
    }
    std::vector<bool> expected(14, false);
    expected[0] = true;
    for (int d : c.expectDone) expected[static_cast<std::size_t>(d)] = true;
    EXPECT_EQ(tm().tutorialStats, expected);
    EXPECT_EQ(savedFlags(), expected);
    // A completion adds one flag and sends one report; a dropped message sends nothing. With step
    // 5 already done, both lists have one entry, so no report is expected.
    const bool completed = c.expectDone.size() > c.done.size();
    EXPECT_EQ(heard.size(), completed ? 1u : 0u);
    // Leave no hint for the next case.
    if (tm().tutorialShowing) bus().send("OnCloseTutorial", 13);
  }
}

TEST_F(Tutorial, CompletingAStepReportsItsNameAndStepTwoOffersTheEventBundle) {
  startWithNoHint();
  bus().send("OnShowTutorial", 2);
  EXPECT_TRUE(shown("Tutorial/Blocker1"));
  EXPECT_FALSE(shown("Tutorial/Blocker0"));
  bus().send("OnCloseTutorial", 2);
  EXPECT_FALSE(shown("Tutorial/Blocker1"));
  // The whole list is compared, so the order counts: the report with the step's name goes out
  // first, then the offer. Step 2 is the one that sends this second message.
  EXPECT_EQ(heard, (std::vector<std::string>{"OnSendAnalytics_Unity(OnDone," + tm().tutorialName[2] + ")",
                                             "OnTriggerEventIAp(0)"}));
  // The panels stay shown once a hint came.
  EXPECT_TRUE(shown("Tutorial/Land/Panel"));
  bus().send("OnShowTutorial", 1);
  EXPECT_TRUE(shown("Tutorial/Blocker0"));
  EXPECT_FALSE(shown("Tutorial/Blocker1"));
}

TEST_F(Tutorial, TheShownCopyOfTheGuidePlaysOneOfItsTwoMoves) {
  startWithNoHint();
  // Each step has its own guide object, so a play count of exactly 1 means the move was started
  // once for this hint. Either of the two state names is accepted because the test doesn't fix
  // which one is picked.
  for (int step : {3, 4, 12}) {
    bus().send("OnShowTutorial", step);
    const std::string land = "Tutorial/Land/Panel/Hint" + std::to_string(step) + "/CHARACTER";
    const std::string port = "Tutorial/Port/Panel/Hint" + std::to_string(step) + "/CHARACTER";
    auto* landMoves = component<vh::AnimationPlayer>(land);
    auto* portMoves = component<vh::AnimationPlayer>(port);
    ASSERT_EQ(landMoves->playCount(), 1u) << step;
    EXPECT_TRUE(landMoves->current() == "Tutorial01" || landMoves->current() == "Tutorial02") << landMoves->current();
    // The portrait copy is not in the hierarchy while the landscape one shows.
    EXPECT_EQ(portMoves->playCount(), 0u) << step;
    // Without this the next step's show would be dropped, since one hint is still on screen.
    bus().send("OnCloseTutorial", step);
  }
}

TEST_F(Tutorial, TappingTheGuideCompletesFiveThenShowsSixThenSeven) {
  startWithNoHint();
  // Opening screen 7 is what raises step 5 here; the test sends no show message of its own.
  component<GameManager>("Managers/GameScreenManager")->OnShowScreen(7);
  ASSERT_EQ(tm().numTutorialShowing, 5);
  ASSERT_TRUE(tm().tutorialShowing);
  for (int step : {5, 6, 7}) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(hintShown(step));
    tap("Tutorial/Land/Panel/Hint" + std::to_string(step) + "/CHARACTER");
    EXPECT_TRUE(tm().tutorialStats[static_cast<std::size_t>(step)]);
    // Each tap completes its own step and raises the next, until step 7 ends the chain. For step 7
    // this line checks that hint 8 stays hidden.
    EXPECT_EQ(hintShown(step + 1), step < 7);
    EXPECT_EQ(tm().tutorialShowing, step < 7);
  }
  EXPECT_FALSE(tm().tutorialStats[8]);
}

// Completing 12 takes the hint off the screen, and a lone completion of 13 after that would be
// dropped by the guard. The pair has to pass on the one hint that was up when the screen opened,
// so both flags are set or neither is.
TEST_F(Tutorial, TheUpgradesScreenCompletesTwelveAndThirteenAsAPair) {
  struct Case {
    const char* what;
    bool hintBefore;
    bool expectDone;
  };
  const Case cases[] = {
      {"a hint on screen lets both go through", true, true},
      {"with no hint neither is completed", false, false},
  };
  startWithNoHint();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<bool> flags(14, false);
    flags[0] = true;
    tm().tutorialStats = flags;
    if (c.hintBefore) bus().send("OnShowTutorial", 3);
    component<UpGradeScript>("Upgrades/CashUpgradeManager")->hasAvailableToBuy = false;
    component<GameManager>("Managers/GameScreenManager")->OnShowScreen(3);
    EXPECT_EQ(tm().tutorialStats[12], c.expectDone);
    EXPECT_EQ(tm().tutorialStats[13], c.expectDone);
    // Step 3 only lends its hint. It is taken off the screen but not marked as done, so it can
    // still be shown later.
    EXPECT_FALSE(tm().tutorialStats[3]);
    EXPECT_FALSE(tm().tutorialShowing);
    // A later completion of 13 alone still needs a hint.
    run(0.1);
    bus().send("OnCloseTutorial", 13);
  }
}

// The cloud save and the sign-in as the question reads them, and the uploads it asks for.
class RestoreQuestion : public Tutorial {
 protected:
  void SetUp() override {
    Tutorial::SetUp();
    // The view is handed out as it stands at the moment of the call, so a test may change `cloud`
    // or `hasCloudSave` between two questions. No "TimeTracker" object and no cloud save on it
    // both give an empty answer.
    previousSource_ = CloudSaveHooks::setSource([this](const vh::Engine& e) -> std::optional<CloudSaveHooks::CloudView> {
      if (!e.find("TimeTracker") || !hasCloudSave) return std::nullopt;
      return cloud;
    });
    previousSink_ = CloudSaveHooks::setSaveDataBase([this](vh::Engine&) { ++uploads; });
  }
  void TearDown() override {
    // The installed functions hold `this` and the hooks live outside the fixture, so the earlier
    // ones must go back before the fixture is destroyed. Otherwise a later test would call into a
    // dead object.
    CloudSaveHooks::setSource(std::move(previousSource_));
    CloudSaveHooks::setSaveDataBase(std::move(previousSink_));
    Tutorial::TearDown();
  }
  void makeTimeTracker() { engine().keepAcrossLoads(engine().createObject("TimeTracker")); }
  void ask() {
    bus().send("OnShowRestorDataPopup", 0);
  }
  // True only when both layouts show the popup, so false merely says that at least one is hidden.
  // Tests that need both gone look at each by its path.
  bool popupShown() { return shown("Tutorial/Land/RestorePopup") && shown("Tutorial/Port/RestorePopup"); }

  bool hasCloudSave = true;
  // These defaults meet the conditions for asking, so a test that only makes the "TimeTracker"
  // gets the question. Each test then changes the one field it is about.
  CloudSaveHooks::CloudView cloud{true, true, true, 30, 2.5e6, "", "2024-01-01 09:30:00 AM"};
  int uploads = 0;

 private:
  CloudSaveHooks::Source previousSource_;
  CloudSaveHooks::SaveSink previousSink_;
};

TEST_F(RestoreQuestion, IsAskedOnlyInTheMainWorldSignedInWithTheCloudsFirstAnswer) {
  struct Case {
    const char* what;
    bool timeTracker, cloudSave, connected, firstAnswer;
    bool asked;
  };
  const Case cases[] = {
      {"no \"TimeTracker\"", false, true, true, true, false},
      {"no cloud save on it", true, false, true, true, false},
      {"not signed in", true, true, false, true, false},
      {"no answer from the cloud yet", true, true, true, false, false},
      {"everything in place", true, true, true, true, true},
  };
  // The order of the rows matters: once made, the "TimeTracker" stays for the rest of the loop, so
  // the row without it comes first. The row that shows the popup comes last, so no row starts with
  // it open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.timeTracker && !engine().find("TimeTracker")) makeTimeTracker();
    hasCloudSave = c.cloudSave;
    cloud.isConnected = c.connected;
    cloud.firstAnswer = c.firstAnswer;
    ask();
    EXPECT_EQ(popupShown(), c.asked);
    // Neither a refused question nor one merely shown settles anything. The flag stays absent, so
    // the question can come again.
    EXPECT_FALSE(save().exists("OnShowRestorDataPopup"));
    EXPECT_EQ(uploads, 0);
  }
}

TEST_F(RestoreQuestion, AnEmptyCloudSettlesTheQuestionWithoutAskingAndUploads) {
  makeTimeTracker();
  cloud.hasExistingData = false;
  ask();
  EXPECT_FALSE(popupShown());
  // With nothing in the cloud there is nothing to choose: the question is marked as settled and
  // the local progress is uploaded once. No choice is reported, because the player made none.
  EXPECT_EQ(save().getInt("OnShowRestorDataPopup", 0), 1);
  EXPECT_EQ(uploads, 1);
  EXPECT_EQ(count("OnGA_Report_New(RestoreData,UseLocalData)"), 0);
}

TEST_F(RestoreQuestion, ShowsBothSidesChipsCashAndDate) {
  makeTimeTracker();
  save().setDouble("TotalGold", 12);
  setCash(2.5e6);
  cloud.chips = 30;
  cloud.cash = 1.5e9;
  ask();
  ASSERT_TRUE(popupShown());
  for (const char* layout : {"Land", "Port"}) {
    SCOPED_TRACE(layout);
    const std::string p = std::string("Tutorial/") + layout + "/RestorePopup/";
    EXPECT_EQ(text(p + "Local/Chips"), "= 12");
    EXPECT_EQ(text(p + "Local/Cash"), "$2.50 Million");
    // The local date is the engine clock's present time in the culture's default format, while the
    // cloud's date is shown as the text that was stored.
    EXPECT_EQ(text(p + "Local/Date"), engine().culture().defaultDateTimeText(vh::localNow(engine().clock())));
    EXPECT_EQ(text(p + "Cloud/Chips"), "= 30");
    EXPECT_EQ(text(p + "Cloud/Cash"), "$1.50 Billion");
    EXPECT_EQ(text(p + "Cloud/Date"), "2024-01-01 09:30:00 AM");
  }
}

TEST_F(RestoreQuestion, TheLocalAnswerSettlesAndUploadsOnce) {
  makeTimeTracker();
  ask();
  ASSERT_TRUE(popupShown());
  tap("Tutorial/Land/RestorePopup/Local/okaybtn");
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(shown("Tutorial/Port/RestorePopup"));
  EXPECT_EQ(save().getInt("OnShowRestorDataPopup", 0), 1);
  EXPECT_EQ(uploads, 1);
  // The first entry is the question itself, as the fixture listens to that message too.
  EXPECT_EQ(heard, (std::vector<std::string>{"OnShowRestorDataPopup(0)", "OnGA_Report_New(RestoreData,UseLocalData)"}));
  // A second answer to the same question does nothing.
  tm().OnUseLocalData();
  tm().OnUseCloudData();
  EXPECT_EQ(uploads, 1);
  EXPECT_EQ(count("OnLoadFirebaseDatabase(0)"), 0);
}

TEST_F(RestoreQuestion, TheCloudAnswerAsksForTheRestoreOnce) {
  makeTimeTracker();
  ask();
  tap("Tutorial/Land/RestorePopup/Cloud/okaybtn");
  EXPECT_FALSE(shown("Tutorial/Land/RestorePopup"));
  EXPECT_FALSE(shown("Tutorial/Port/RestorePopup"));
  // The choice is reported before the restore is requested. This answer leaves the settled flag
  // alone, unlike the local one.
  EXPECT_EQ(heard, (std::vector<std::string>{"OnShowRestorDataPopup(0)", "OnGA_Report_New(RestoreData,UseCloudData)",
                                             "OnLoadFirebaseDatabase(0)"}));
  // The restore writes the flag; until then a second tap is not a second restore.
  EXPECT_FALSE(save().exists("OnShowRestorDataPopup"));
  tm().OnUseCloudData();
  tm().OnUseLocalData();
  EXPECT_EQ(count("OnLoadFirebaseDatabase(0)"), 1);
  // The late local answer must not upload either: once the cloud side is chosen, nothing is sent
  // up.
  EXPECT_EQ(uploads, 0);
}

TEST_F(RestoreQuestion, TheActivationAsksHalfASecondLaterUnlessSettledAndTheTemporaryAskAlways) {
  // The world's own activation asked already: 0.5 s after the start.
  frames(29);
  EXPECT_EQ(count("OnShowRestorDataPopup(0)"), 0);
  run(0.1);
  EXPECT_EQ(count("OnShowRestorDataPopup(0)"), 1);
  save().setInt("OnShowRestorDataPopup", 1);
  heard.clear();
  // With the flag set this way of asking stays silent even after a full second, while the
  // temporary one below ignores the flag but keeps the same delay.
  tm().OnRestorePopup();
  run(1);
  EXPECT_EQ(count("OnShowRestorDataPopup(0)"), 0);
  tm().OnShowTempRestorePopup();
  frames(29);
  EXPECT_EQ(count("OnShowRestorDataPopup(0)"), 0);
  run(0.1);
  EXPECT_EQ(count("OnShowRestorDataPopup(0)"), 1);
}

// A "TotalTutorial" of another kind counts as absent; a shorter one hides its
// missing steps.
TEST_F(Tutorial, SavedFlagsOfTheWrongKindCountAsAbsentAndShorterOnesLimitTheSteps) {
  struct Case {
    const char* what;
    std::function<void(vh::SaveStore&)> write;
    std::vector<bool> expectFlags;
    bool stepZeroShown;
  };
  std::vector<bool> twelve(12, false);
  twelve[0] = true;
  // The list of the wrong kind holds 14 true values, so taking it over by mistake would show up at
  // once as every step done. In the last row step 0 is done already, which is why its hint isn't
  // expected.
  const Case cases[] = {
      {"an int", [](vh::SaveStore& s) { s.setInt("TotalTutorial", 3); }, std::vector<bool>(14, false), true},
      {"a growable list", [](vh::SaveStore& s) { s.setBoolList("TotalTutorial", std::vector<bool>(14, true)); },
       std::vector<bool>(14, false), true},
      {"twelve flags", [&](vh::SaveStore& s) { s.setBoolArray("TotalTutorial", twelve); }, twelve, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.write(save());
    // The value is written before the relaunch because the flags are read at the start. For the
    // two wrong kinds the save then holds the 14 unset flags in their place.
    relaunch();
    listenAll();
    EXPECT_EQ(tm().tutorialStats, c.expectFlags);
    EXPECT_EQ(savedFlags(), c.expectFlags);
    run(1.1);
    EXPECT_EQ(tm().tutorialShowing && tm().numTutorialShowing == 0, c.stepZeroShown);
    if (c.stepZeroShown) tap("Generators/LandScape/Miner/Land/BuyBtn");
    bus().send("OnShowTutorial", 12);
    // Twelve flags cover steps 0 to 11, so 12 is already out of range and no hint comes. Step 3 is
    // in range and does show, and completing 13 leaves it on screen.
    if (c.expectFlags.size() <= 12) {
      EXPECT_FALSE(tm().tutorialShowing);
      bus().send("OnShowTutorial", 3);
      bus().send("OnCloseTutorial", 13);
      EXPECT_TRUE(tm().tutorialShowing) << "13 is past the flags";
    }
  }
}

// Steps sent in another world change nothing; its tutorial only keeps the flags.
class SideWorldTutorial : public Tutorial {
 protected:
  std::string firstScene() const override { return "Resort"; }
};

TEST_F(SideWorldTutorial, StepsAndTheQuestionDoNothingOutsideTheMainWorld) {
  run(1.1);
  EXPECT_FALSE(tm().tutorialShowing);
  bus().send("OnShowTutorial", 3);
  EXPECT_FALSE(tm().tutorialShowing);
  // Set by hand so that the rule "a completion needs a hint on screen" can't be what stops the
  // next two calls; only the world they run in can.
  tm().tutorialShowing = true;
  bus().send("OnCloseTutorial", 3);
  tm().OnCloseTutorialUsingChar(5);
  EXPECT_EQ(tm().tutorialStats, std::vector<bool>(14, false));
  EXPECT_EQ(savedFlags(), std::vector<bool>(14, false));
  EXPECT_TRUE(heard.empty());
}

}  // namespace
