// The timed events as a player meets them: the main world's welcome, side
// button and rows, the rows of the other worlds, entering an event, the event
// world's pads, the end of an event with its reward in the event world and in
// the main world, and the event bundle. Each plays the game's own scenes with
// a feed the test writes (tests/services/EventsFixture.h).
#include <optional>
#include <string>
#include <vector>

#include "platform/save_store.h"
#include "platform/store.h"
#include "platform/ui_write.h"
#include "services/EventGameOverChecker.h"
#include "services/EventGameOverCheckerMain.h"
#include "services/EventIAPScript.h"
#include "services/EventRules.h"
#include "services/EventWelcomeScript.h"
#include "services/NetWorkCheck.h"
#include "tests/services/EventsFixture.h"

namespace {

using EventRules::Status;

// Both end in a slash so that a row's name can be appended directly, as in kRows + "Graveyard" +
// "/Launch". The landscape and portrait layouts hold separate copies of each row, so a state has
// to be checked under both prefixes.
const std::string kRows = "Screens/LandScape/LaunchPop/Events/";
const std::string kPortRows = "Screens/Portrait/LaunchPop/Events/";

// ---- pure rules

TEST(EventRulesTable, CaptionsOfEachState) {
  // The expected texts of one state: the side button's caption, the welcome's button, and the
  // label beside a countdown. An empty label means the state has nothing to count.
  struct Case {
    Status status;
    const char* side;
    const char* welcome;
    const char* label;
  };
  const std::vector<Case> cases = {
      {Status::Starting, "Next Event\n01:59:57", "Start In\n01:59:57", "Starts in"},
      {Status::Running, "Enter NOW!", "GO TO\nEVENT!", "Ends in"},
      {Status::Over, "Event Ended", "GO TO\nEVENT!", ""},
      {Status::ComingSoon, "Event Ended", "GO TO\nEVENT!", ""},
  };
  // Every state gets the same time text, so the rows after Starting also prove that the time is
  // left out once there is no start to wait for.
  for (const Case& c : cases) {
    EXPECT_EQ(EventRules::sideButtonCaption(c.status, "01:59:57"), c.side);
    EXPECT_EQ(EventRules::welcomeCaption(c.status, "01:59:57"), c.welcome);
    EXPECT_EQ(EventRules::countingLabel(c.status), c.label);
  }
}

TEST(EventRulesTable, TheWelcomeWaitsForTheRestoreQuestionOrTutorialStepNineToEleven) {
  // The index is the step number. Each list has a single step set, so a case passes or fails on
  // that step alone; 12 lies just past the accepted range of 9 to 11.
  std::vector<bool> none(14, false), step9(14, false), step11(14, false), step12(14, false);
  step9[9] = true;
  step11[11] = true;
  step12[12] = true;
  struct Case {
    const char* name;
    bool flag;
    bool settled;
    std::vector<bool> steps;
    bool shown;
  };
  // The last case has both other conditions met and is still refused, so the flag of an earlier
  // showing outranks them. The empty list stands for a save without tutorial flags and must read
  // as no step done, not be indexed.
  const std::vector<Case> cases = {
      {"a newcomer", false, false, none, false},
      {"the restore question settled", false, true, none, true},
      {"tutorial step 9 done", false, false, step9, true},
      {"tutorial step 11 done", false, false, step11, true},
      {"only step 12 done", false, false, step12, false},
      {"no tutorial flags at all", false, false, {}, false},
      {"shown before for this event", true, true, step9, false},
  };
  for (const Case& c : cases) EXPECT_EQ(EventRules::welcomeAllowed(c.flag, c.settled, c.steps), c.shown) << c.name;
}

TEST(EventRulesTable, TheRewardIsTwentyMillionWithTheBundleTenWithTwoClaimsElseNothing) {
  struct Case {
    bool bundle;
    int resets;
    double amount;
    const char* caption;
    const char* message;
  };
  // The bundle is looked at first: with 5 resets it still pays 20 million, not 10. Without it, 2
  // is the lowest count that pays and higher counts add nothing, so 7 resets pay the same 10
  // million.
  const std::vector<Case> cases = {
      {true, 0, 20e6, "CLAIM", "Here's your 20 million cash. And don't be a snitch!"},
      {true, 5, 20e6, "CLAIM", "Here's your 20 million cash. And don't be a snitch!"},
      {false, 2, 10e6, "CLAIM", "Here's your 10 million cash. And don't be a snitch!"},
      {false, 7, 10e6, "CLAIM", "Here's your 10 million cash. And don't be a snitch!"},
      {false, 1, 0, "OKAY", "Event Complete! Please join us again for the next event. Keep on mining!"},
      {false, 0, 0, "OKAY", "Event Complete! Please join us again for the next event. Keep on mining!"},
  };
  for (const Case& c : cases) {
    const EventRules::Reward r = EventRules::rewardFor(c.bundle, c.resets);
    EXPECT_EQ(r.amount, c.amount) << c.bundle << " " << c.resets;
    EXPECT_EQ(r.caption, c.caption);
    EXPECT_EQ(r.message, c.message);
  }
}

// ---- the main world

class MainWorldEvents : public EventsTest {
 protected:
  // BirthdayDash runs two more days, BillionairesClub starts in 5 h, Graveyard
  // is over, IndependenceDay unpublished; a sixth member no row knows.
  void mixedFeed() {
    // The order matters: nameAt() and codeAt() take the position in this list, which makes
    // Spooky_Event number 4. The flag "false" goes into the feed without quotes, as a JSON
    // boolean.
    feed({{"BirthdayDash_Event", -24, 48},
          {"BillionairesClub_Event", 5, 50},
          {"Graveyard_Event", -72, -1},
          {"IndependenceDay_Event", 100, 200, "false"},
          {"Spooky_Event", -5, 5}});
  }
  // Looked up at each call, because visit() builds the world again and a reference kept from
  // before it would belong to the old one.
  EventWelcomeScript& welcome() { return *component<EventWelcomeScript>("Managers/BusinessManager"); }
};

TEST_F(MainWorldEvents, RowsFollowTheirEventsStateAndTheSideButtonCountsToTheNearest) {
  run(3);  // the probe answers
  mixedFeed();
  frames(2);
  // whole is the row object's own active flag. An event that is over keeps its row with the lock
  // on it, while an unpublished one has the entire row switched off.
  struct Case {
    const char* row;
    bool launch;
    bool lock;
    bool whole;
    const char* label;
    const char* timer;
  };
  // The timers are prefixes without the seconds. A few seconds have passed since the fixture's
  // start, so an end at +48 h reads 47:59 and some seconds, and a start at +5 h reads 04:59 and
  // some seconds.
  const std::vector<Case> cases = {
      {"BirthdayDash", true, false, true, "Ends in", "47:59:"},
      {"BillionairesClub", false, true, true, "Starts in", "04:59:"},
      {"Graveyard", false, true, true, "Event is", "Closed"},
      {"IndependenceDay", false, true, false, "Event is", "Closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    for (const std::string& base : {kRows, kPortRows}) {
      // shownSelf() reads the object's own flag, so the result depends neither on the pop-up
      // around the rows being open nor on the hidden IndependenceDay row.
      EXPECT_EQ(shownSelf(base + c.row + "/Launch"), c.launch);
      EXPECT_EQ(shownSelf(base + c.row + "/Lock"), c.lock);
      EXPECT_EQ(shownSelf(base + c.row), c.whole);
      EXPECT_EQ(labelIn(base + c.row + "/Label"), c.label);
      // rfind with position 0 can match only at the very beginning, so a result of 0 means the
      // text starts with the prefix.
      EXPECT_EQ(labelIn(base + c.row + "/Timer").rfind(c.timer, 0), 0u) << labelIn(base + c.row + "/Timer");
    }
  }
  EXPECT_EQ(labelIn(kRows + "Graveyard/Lock"), "OPEN SOON");
  // The nearest countdown is the one starting in 5 h, not the one running two days.
  EXPECT_TRUE(shown("EventBar/Land/SideButton"));
  // Spooky_Event ends in 5 h as well, yet the caption is the one for a start: the member without a
  // row does not take the button from BillionairesClub.
  EXPECT_EQ(labelIn("EventBar/Land/SideButton/Caption").rfind("Next Event\n04:59:", 0), 0u);
  EXPECT_EQ(labelIn("EventBar/Port/SideButton/Caption").rfind("Next Event\n04:59:", 0), 0u);
  // The unknown member stays where it is listed, with no code and no row.
  EXPECT_EQ(schedule().nameAt(4), "Spooky_Event");
  EXPECT_EQ(schedule().codeAt(4), "");
}

TEST_F(MainWorldEvents, WithoutTheNetworkOnlyTheErrorPanelShows) {
  // The probe has to answer before the flag is overwritten below; an answer arriving later would
  // set the state again and undo the setup.
  run(3);
  // The probe's last answer: unreachable (it asks again only 3 s later).
  component<NetWorkCheck>("GameTimer")->networkState = false;
  mixedFeed();
  EXPECT_TRUE(shownSelf("Screens/LandScape/LaunchPop/Events/NetworkError"));
  EXPECT_TRUE(shownSelf("Screens/Portrait/LaunchPop/Events/NetworkError"));
  // The same feed shows this button in the test above, so the network state alone accounts for its
  // absence here.
  EXPECT_FALSE(shown("EventBar/Land/SideButton"));
  // The world stays playable; the panel covers only the events tab.
  tap("Travel/Land/Open");
  tap("Screens/LandScape/LaunchPop/Tab1");
  tap("Screens/LandScape/LaunchPop/Events/NetworkError/Ok");
  EXPECT_FALSE(shownSelf("Screens/LandScape/LaunchPop/Events/NetworkError"));
}

TEST_F(MainWorldEvents, TheWelcomeShowsOncePerEventToAPlayerPastTheTutorialsNinthStep) {
  // Each case is a combination of saved keys the welcome looks at when the main world starts;
  // shown is whether it opens by itself.
  struct Case {
    const char* name;
    bool settled;
    int step;  // a tutorial step done, -1 none
    bool flagBefore;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"a newcomer", false, -1, false, false},
      {"the restore question settled", true, -1, false, true},
      {"step 10 done", false, 10, false, true},
      {"step 12 only", false, 12, false, false},
      {"shown before", true, -1, true, false},
  };
  run(3);
  // Read once for all the cases: the schedule outlives visit(), so each rebuilt main world finds
  // Graveyard already running.
  feed({{"Graveyard_Event", -2, 70}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A welcome that shows writes Graveyard_Event, which would keep it closed in the next case.
    // The other two keys would likewise carry one case's permission into the next.
    for (const char* k : {"OnShowRestorDataPopup", "TotalTutorial", "Graveyard_Event"}) save().remove(k);
    if (c.settled) save().setInt("OnShowRestorDataPopup", 1);
    if (c.step >= 0) {
      std::vector<bool> steps(14, false);
      steps[static_cast<std::size_t>(c.step)] = true;
      save().setBoolArray("TotalTutorial", steps);
    }
    if (c.flagBefore) save().setInt("Graveyard_Event", 1);
    visit("MainScene");
    EXPECT_EQ(shown("EventScreens/Land/Welcome"), c.shown);
    // The key must be there in two situations, when the welcome has just shown and written it, or
    // when the case put it there. A welcome held back by the tutorial must leave it unwritten, or
    // the player would miss it later.
    EXPECT_EQ(save().exists("Graveyard_Event"), c.shown || c.flagBefore);
    if (c.shown) {
      EXPECT_EQ(labelIn("EventScreens/Land/Welcome/Panel/Title"), "Graveyard");
      // The message is picked by the event, not by its place in the feed: Graveyard is at position
      // 0 of this feed but has message 2.
      EXPECT_EQ(labelIn("EventScreens/Port/Welcome/Panel/Message"), EventWelcomeScript::messages()[2]);
      EXPECT_EQ(labelIn("EventScreens/Land/Welcome/Go"), "GO TO\nEVENT!");
    }
  }
  // Its button enters the running event.
  sent.clear();
  // The last case left the welcome closed with its flag set. Opening it by this call works
  // regardless of that flag, which gives the tap below a button to press.
  welcome().OnOpenEventPopup();
  tap("EventScreens/Land/Welcome/Go");
  EXPECT_EQ(sent.of("OnStartChangeScene"), (std::vector<std::string>{"GraveyardEvent"}));
  // The entry is saved under the code of this occurrence, with the event world's scene as its
  // value. The end of the event is later matched to the player through this key.
  EXPECT_EQ(save().getString("HasEnterEvent_" + schedule().eventNameActiveCode), "GraveyardEvent");
}

// The same button as in the test above takes the other path when the event has not begun: no world
// change, the welcome closes, and the travel pop-up opens on its events tab in place of
// MissionControl. A start at +2 h reads 01:59 and some seconds.
TEST_F(MainWorldEvents, TheWelcomeOfAStartingEventCountsToItsStartAndOpensTheEventsTab) {
  run(3);
  feed({{"Coachella_Event", 2, 70}});
  frames(1);
  welcome().OnOpenEventPopup();
  frames(1);
  EXPECT_EQ(labelIn("EventScreens/Land/Welcome/Panel/Message"), EventWelcomeScript::messages()[4]);
  EXPECT_EQ(labelIn("EventScreens/Land/Welcome/Go").rfind("Start In\n01:59:", 0), 0u);
  sent.clear();
  tap("EventScreens/Land/Welcome/Go");
  EXPECT_TRUE(sent.of("OnStartChangeScene").empty());
  EXPECT_FALSE(shown("EventScreens/Land/Welcome"));
  EXPECT_TRUE(shown("Screens/LandScape/LaunchPop/Events"));
  EXPECT_FALSE(shown("Screens/LandScape/LaunchPop/MissionControl"));
}

TEST_F(MainWorldEvents, TheSideButtonOfARunningEventEntersItAndRecordsTheOccurrence) {
  run(3);
  // Graveyard ends in 70 h and Coachella starts in 100 h, so the running event is the nearer one
  // and the button offers entry instead of a countdown.
  feed({{"Graveyard_Event", -2, 70}, {"Coachella_Event", 100, 200}});
  frames(1);
  const std::string code = schedule().codeAt(0);
  // The code is the event's name plus the date of its start. A start 2 h before 2024-01-01 00:00
  // is written as 12/31/2023 10:00PM, hence Dec_31_2023. A run on another date gets another code
  // and so its own saved keys.
  EXPECT_EQ(code, "Graveyard_Event_Dec_31_2023");
  EXPECT_EQ(labelIn("EventBar/Land/SideButton/Caption"), "Enter NOW!");
  sent.clear();
  tap("EventBar/Land/SideButton");
  EXPECT_EQ(save().getString("HasEnterEvent_" + code), "GraveyardEvent");
  EXPECT_TRUE(save().exists("sysString_MainScene")) << "the entry writes the main world's leave stamp";
  EXPECT_EQ(sent.of("OnStartChangeScene"), (std::vector<std::string>{"GraveyardEvent"}));
}

TEST_F(MainWorldEvents, ARowsLaunchButtonEntersItsOwnEventNotTheUpcomingOne) {
  run(3);
  // Coachella starts sooner than BirthdayDash ends: it is the upcoming one.
  feed({{"BirthdayDash_Event", -2, 70}, {"Coachella_Event", 1, 200}});
  frames(1);
  // Without this the test would prove nothing: if BirthdayDash were the active event, entering the
  // active one and entering the row's own would look the same.
  ASSERT_EQ(schedule().eventNameActive, "Coachella_Event");
  sent.clear();
  // Called directly with the row's number, which is how a launch button names its event. Both the
  // saved key and the scene must be BirthdayDash's, although Coachella is active.
  welcome().OnEnterEvent(0);
  EXPECT_EQ(save().getString("HasEnterEvent_" + schedule().codeAt(0)), "BirthdayDashEvent");
  EXPECT_EQ(sent.of("OnStartChangeScene"), (std::vector<std::string>{"BirthdayDashEvent"}));
  // A row whose event does not run enters nothing.
  sent.clear();
  welcome().OnEnterEvent(4);
  EXPECT_TRUE(sent.of("OnStartChangeScene").empty());
}

// ---- the other worlds' rows

class WorldRows : public EventsTest {};

TEST_F(WorldRows, OtherWorldsLockReadComingSoonAndLeaveTheirOwnRowBare) {
  run(3);
  feed({{"BirthdayDash_Event", -24, 48},
        {"BillionairesClub_Event", 100, 200, "false"},
        {"Graveyard_Event", -2, 70},
        {"IndependenceDay_Event", -72, -1}});
  // label and lockText differ from the main world's, where a closed row reads "Event is". An
  // unpublished event and one that is over share the label here and are told apart by the text on
  // the lock.
  struct Case {
    const char* scene;
    const char* row;
    bool launch;
    bool lock;
    const char* label;
    const char* lockText;
  };
  // Graveyard appears from two sides: from Resort it can be launched, while inside GraveyardEvent
  // its row has neither a launch button nor a lock, because the player is already there. Its label
  // still counts to the end.
  const std::vector<Case> cases = {
      {"Resort", "BillionairesClub", false, true, "Event", "Comming SOON"},
      {"Resort", "IndependenceDay", false, true, "Event", "OPEN SOON"},
      {"Resort", "Graveyard", true, false, "Ends in", nullptr},
      {"Banker", "BirthdayDash", true, false, "Ends in", nullptr},
      {"GraveyardEvent", "Graveyard", false, false, "Ends in", nullptr},
      {"GraveyardEvent", "BirthdayDash", true, false, "Ends in", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.row);
    visit(c.scene);
    run(1.2);  // the world's own refresh, 1 s after it starts
    EXPECT_EQ(shownSelf(kRows + c.row + "/Launch"), c.launch);
    EXPECT_EQ(shownSelf(kRows + c.row + "/Lock"), c.lock);
    EXPECT_EQ(labelIn(kRows + c.row + "/Label"), c.label);
    EXPECT_EQ(labelIn(kPortRows + c.row + "/Label"), c.label);
    // nullptr marks a row without a lock, whose lock text is not checked. Comparing a std::string
    // with a null pointer would be undefined, so the test has to come first.
    if (c.lockText) {
      EXPECT_EQ(labelIn(kRows + c.row + "/Lock"), c.lockText);
    }
  }
}

// ---- the event world

class EventWorld : public EventsTest {
 protected:
  // Graveyard runs; the player enters it from the main world.
  void enterGraveyard() {
    // The order is needed: the schedule knows the code only after feed(), the entry key is built
    // from that code, and both the key and ActiveScene must be in place before visit() starts the
    // event world. Afterwards code serves the tests for their other saved keys.
    run(3);
    feed({{"Graveyard_Event", -2, 70}});
    code = schedule().codeAt(0);
    save().setString("HasEnterEvent_" + code, "GraveyardEvent");
    // As the entry's world change leaves it.
    timer().ActiveScene = "GraveyardEvent";
    visit("GraveyardEvent");
  }
  std::string code;
};

TEST_F(EventWorld, PadsShowAndTheirLaunchButtonsOnlyOnceTheBusinessIsOpen) {
  // The optionals mirror the saved opening time of a business: no value means not bought, a
  // positive one means it is still opening, and 0 means it is open. Only 0 brings out the launch
  // button.
  struct Case {
    const char* name;
    std::optional<float> resort;
    std::optional<float> banker;
    bool resortLaunch;
    bool bankerLaunch;
  };
  const std::vector<Case> cases = {
      {"neither bought", std::nullopt, std::nullopt, false, false},
      {"the resort still opening", 3600.0f, std::nullopt, false, false},
      {"the resort open", 0.0f, std::nullopt, true, false},
      {"both open", 0.0f, 0.0f, true, true},
      {"the banker open, the resort opening", 10.0f, 0.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A case without a value writes nothing, so a time left from the previous case would count as
    // bought.
    save().remove("OpenResort");
    save().remove("OpenOldSchool");
    if (c.resort) save().setFloat("OpenResort", *c.resort);
    if (c.banker) save().setFloat("OpenOldSchool", *c.banker);
    visit("GraveyardEvent");
    frames(1);
    for (const char* layout : {"Screens/LandScape", "Screens/Portrait"}) {
      const std::string pads = std::string(layout) + "/LaunchPop/MissionControl/";
      // The pads themselves show in every case, even with neither business bought; the launch
      // buttons on them carry the difference.
      EXPECT_TRUE(shownSelf(pads + "Resort"));
      EXPECT_TRUE(shownSelf(pads + "OldSchool"));
      EXPECT_EQ(shownSelf(pads + "Resort/Launch"), c.resortLaunch);
      EXPECT_EQ(shownSelf(pads + "OldSchool/Launch"), c.bankerLaunch);
    }
  }
  // The tabs.
  sent.clear();
  tap("Travel/Land/Open");
  tap("Screens/LandScape/LaunchPop/Tab1");
  EXPECT_TRUE(shown("Screens/LandScape/LaunchPop/Events"));
  EXPECT_FALSE(shown("Screens/LandScape/LaunchPop/MissionControl"));
  EXPECT_EQ(sent.of("PopButton").back(), "1");
}

// In the event world the reward is granted as soon as the end is shown, straight into the main
// world's saved cash, since that world is not the one being played. The claim button afterwards
// only leads home.
TEST_F(EventWorld, TheEndPaysOnceTwentyTenOrNothingIntoTheMainWorldsCash) {
  struct Case {
    const char* name;
    bool bundle;
    int resets;
    double paid;
    const char* caption;
  };
  const std::vector<Case> cases = {
      {"the bundle taken", true, 0, 20e6, "CLAIM"},
      {"two claims", false, 2, 10e6, "CLAIM"},
      {"one claim", false, 1, 0, "OKAY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round feeds the same start and so gets the same code. The grant marker of the round
    // before would otherwise stop this one from paying.
    save().removeAll();
    save().setDouble("TotalMoney_Bitcoin", 500);
    enterGraveyard();
    if (c.bundle) save().setBool("OnPurchase" + code, true);
    save().setInt("TotalReset" + code, c.resets);
    EXPECT_FALSE(shown("EventScreens/Land/GameOver"));
    // The event ends early by the schedule.
    feed({{"Graveyard_Event", -2, -1}});
    frames(1);
    EXPECT_TRUE(shown("EventScreens/Land/GameOver"));
    EXPECT_EQ(labelIn("EventScreens/Port/GameOver/Claim"), c.caption);
    EXPECT_EQ(labelIn("EventScreens/Land/GameOver/Panel/Message"),
              EventRules::rewardFor(c.bundle, c.resets).message);
    // Both markers are written even when the amount is 0, as with one claim, so an end without a
    // reward counts as settled too.
    EXPECT_TRUE(save().getBool("GiveRewardEvent_" + code));
    EXPECT_TRUE(save().getBool(code)) << "granted";
    // From 500 the saved cash becomes 20,000,500 with the bundle, 10,000,500 with two claims, and
    // stays 500 with one.
    EXPECT_DOUBLE_EQ(save().getDouble("TotalMoney_Bitcoin"), 500 + c.paid);
    // Every later refresh shows it again and pays nothing more.
    refresh();
    EXPECT_DOUBLE_EQ(save().getDouble("TotalMoney_Bitcoin"), 500 + c.paid);
    // Its button goes home, leaving the event world's stamp.
    sent.clear();
    tap("EventScreens/Land/GameOver/Claim");
    EXPECT_EQ(sent.of("OnStartChangeScene"), (std::vector<std::string>{"MainScene"}));
    EXPECT_TRUE(save().exists("sysString_GraveyardEvent"));
  }
}

TEST_F(EventWorld, AClockFailingAfterEntryEndsNothing) {
  enterGraveyard();
  // With two claims an end declared by mistake would pay 10 million, so it would leave its markers
  // in the save and be caught below.
  save().setInt("TotalReset" + code, 2);
  // Lets the world's own refresh at 1 s pass with a working clock first, so that the failed one is
  // the latest answer.
  run(1.2);
  refreshWithoutClock();
  frames(2);
  EXPECT_FALSE(schedule().clockAnswered);
  EXPECT_FALSE(shown("EventScreens/Land/GameOver"));
  EXPECT_FALSE(save().exists("GiveRewardEvent_" + code));
  EXPECT_FALSE(save().exists(code));
}

TEST_F(EventWorld, TheBannerCountsTheRunningEventDown) {
  enterGraveyard();
  frames(2);
  // The end lies at +70 h and a few seconds have gone by, so the banner reads 69:59 and some
  // seconds. The space before the line break is part of the text.
  EXPECT_EQ(labelIn("EventBar/Land/Banner").rfind("Event Ends \n69:59:", 0), 0u) << labelIn("EventBar/Land/Banner");
}

// ---- the end seen from the main world

class MainWorldEnd : public EventsTest {
 protected:
  EventGameOverCheckerMain& checker() { return *component<EventGameOverCheckerMain>("EventScreens"); }
};

// Unlike in the event world, the grant here waits for the popup to be closed and goes out as an
// OnIncrementMoney message, because the main world's cash is live. The occurrence's own code, once
// saved as true, keeps it from being paid again.
TEST_F(MainWorldEnd, AnEnteredOccurrenceShowsItsPopupOnceAndPaysAtTheClose) {
  run(3);
  feed({{"Graveyard_Event", -48, 20}});
  // Taken while the event still runs. The second feed keeps the same start, so the entry and reset
  // keys saved under this code match the occurrence once it is over.
  const std::string code = schedule().codeAt(0);
  save().setString("HasEnterEvent_" + code, "GraveyardEvent");
  save().setInt("TotalReset" + code, 2);
  // Not entered: nothing for it.
  feed({{"Graveyard_Event", -48, -1}, {"Coachella_Event", -48, -2}});
  EXPECT_TRUE(shown("EventScreens/Land/GameOver"));
  EXPECT_EQ(checker().codeUsed(), code);
  EXPECT_EQ(labelIn("EventScreens/Land/GameOver/Panel/Message"), "Here's your 10 million cash. And don't be a snitch!");
  EXPECT_FALSE(save().exists(code)) << "the grant waits for the close";
  sent.clear();
  tap("EventScreens/Land/GameOver/Claim");
  EXPECT_FALSE(shown("EventScreens/Land/GameOver"));
  // The amount travels as text and is written out in full, without an exponent.
  EXPECT_EQ(sent.of("OnIncrementMoney"), (std::vector<std::string>{"10000000"}));
  EXPECT_TRUE(save().getBool(code));
  // Announced again: nothing shows, nothing is paid.
  sent.clear();
  refresh();
  EXPECT_FALSE(shown("EventScreens/Land/GameOver"));
  // Closing is called directly, as there is no popup to tap. It must pay nothing by itself for an
  // occurrence already granted.
  checker().OnCloseGameOverScreen();
  EXPECT_TRUE(sent.of("OnIncrementMoney").empty());
  EXPECT_FALSE(save().exists("GiveRewardEvent_" + schedule().codeAt(1))) << "Coachella was never entered";
}

// ---- the bundle

class Bundle : public EventsTest {
 protected:
  // Stops in the main world, without building the event world, so that a test can still change the
  // save before its own visit().
  void enter() {
    run(3);
    feed({{"Graveyard_Event", -2, 70}});
    code = schedule().codeAt(0);
  }
  EventIAPScript& bundle() { return *component<EventIAPScript>("Managers/EventIAP"); }
  std::string code;
};

TEST_F(Bundle, APopupAtOneSecondWhileDodgeCoinIsLockedThenButtons) {
  enter();
  visit("GraveyardEvent");
  ASSERT_FALSE(row("DodgeCoin").isActiveGen);
  // 0.9 s and then 0.2 s more put one check on each side of the 1 s mark at which the popup
  // appears.
  run(0.9);
  EXPECT_FALSE(shown("EventScreens/Land/BundlePopup"));
  run(0.2);
  EXPECT_TRUE(shown("EventScreens/Land/BundlePopup"));
  EXPECT_EQ(labelIn("EventScreens/Land/BundlePopup/Box/Title"), "Graveyard");
  EXPECT_EQ(labelIn("EventScreens/Port/BundlePopup/Box/Body"), "Get 100 million and 15 chips!\nFOR ONLY TEST");
  // The popup and the side button exclude each other: the button comes out once the popup is
  // closed without buying.
  EXPECT_FALSE(shown("EventBar/Land/Bundle"));
  tap("EventScreens/Land/BundlePopup/Box/Close");
  EXPECT_FALSE(shown("EventScreens/Land/BundlePopup"));
  EXPECT_TRUE(shown("EventBar/Land/Bundle"));
}

TEST_F(Bundle, WithDodgeCoinOpenTheButtonsShowAndNoPopup) {
  enter();
  visit("GraveyardEvent");
  // Set after the visit and before the 1 s mark, the moment at which the choice between popup and
  // buttons is made.
  row("DodgeCoin").isActiveGen = true;
  run(1.2);
  EXPECT_FALSE(shown("EventScreens/Land/BundlePopup"));
  EXPECT_TRUE(shown("EventBar/Land/Bundle"));
  EXPECT_EQ(labelIn("EventBar/Land/Bundle/Price"), "TEST");
}

TEST_F(Bundle, BoughtThroughTheStoreItPaysFifteenChipsAndAHundredMillionOnce) {
  enter();
  visit("GraveyardEvent");
  run(1.2);
  // Both balances are read just before the purchase, so the checks measure the payout alone and
  // not what the world held or earned earlier.
  const double chips = wallet().TotalGold;
  const double cash = wallet().totalMoney;
  tap("EventScreens/Land/BundlePopup/Box/Buy");
  // Buy in the popup only opens the store; nothing is paid until the store's own buy() completes
  // the purchase.
  ASSERT_TRUE(vh::Store::of(engine()).open());
  vh::Store::of(engine()).buy();
  EXPECT_DOUBLE_EQ(wallet().TotalGold, chips + 15);
  EXPECT_DOUBLE_EQ(wallet().totalMoney, cash + 1e8);
  EXPECT_TRUE(save().getBool("OnPurchase" + code));
  // The purchase and its payout have separate markers. The second one is what a repeated
  // completion has to find in order to pay nothing.
  EXPECT_TRUE(save().getBool("OnPurchaseGiveReward" + code));
  EXPECT_FALSE(shown("EventScreens/Land/BundlePopup"));
  EXPECT_FALSE(shown("EventBar/Land/Bundle"));
  // A second completion pays nothing; a trigger opens nothing.
  bus().send("OnDonePurchaseEventIAP", 0);
  EXPECT_DOUBLE_EQ(wallet().TotalGold, chips + 15);
  EXPECT_DOUBLE_EQ(wallet().totalMoney, cash + 1e8);
  bus().send("OnTriggerEventIAp", 0);
  EXPECT_FALSE(shown("EventScreens/Land/BundlePopup"));
  // After a return the bundle stays taken.
  visit("GraveyardEvent");
  run(1.2);
  EXPECT_TRUE(bundle().taken());
  EXPECT_FALSE(shown("EventScreens/Land/BundlePopup"));
  EXPECT_FALSE(shown("EventBar/Land/Bundle"));
}

TEST_F(Bundle, AFalseMarkerBlocksThePopupButLeavesTheButtons) {
  enter();
  // The key exists but holds false, which differs from no key at all: taken() reads the value and
  // keeps the buttons, while the popup is held back by the key being there.
  save().setBool("OnPurchase" + code, false);
  visit("GraveyardEvent");
  row("DodgeCoin").isActiveGen = true;
  run(1.2);
  EXPECT_FALSE(bundle().taken());
  EXPECT_TRUE(shown("EventBar/Land/Bundle"));
  // DodgeCoin being open already rules out the popup at 1 s, so the trigger is sent by hand to
  // show that the marker blocks it as well.
  bus().send("OnTriggerEventIAp", 0);
  EXPECT_FALSE(shown("EventScreens/Land/BundlePopup"));
}

}  // namespace
