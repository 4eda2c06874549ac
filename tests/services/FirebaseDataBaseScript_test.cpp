// The cloud save and the restore: the document's rules as tables (the save
// gate's inputs, the side businesses' opening text, the rows and milestones,
// number text across cultures, the restore's validation), and the component
// played headless from the splash on the local document store: the gate, the
// restore's guarded half second, and notifications from the store's worker
// applied on the main thread.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <thread>

#include "economy/WorldFixture.h"
#include "platform/cloud_database.h"
#include "platform/cloud_local_store.h"
#include "platform/culture.h"
#include "platform/identity.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "services/CloudSaveRules.h"
#include "services/FirebaseDataBaseScript.h"
#include "worlds/CloudSaveHooks.h"

namespace {

using vh::Json;

const std::string kUser(vh::kFakeUid);
// Built from kUser, so it has to stay below it: constants in one file are initialised in the order
// they are written.
const std::string kNode = "users/" + kUser + "/android";

// A copy that validate() accepts for kUser. Its values differ from those of a new save, 12 chips
// against 10 and 2500000 cash against 100, so a test can tell which side a number came from. Keep
// it valid: the rejection cases each spoil one thing in it.
Json goodCopy() {
  Json doc = CloudSaveRules::templateDocument({});
  doc["UserId"] = kUser;
  doc["Gold"] = 12.0;
  doc["DateSave"] = "2023-12-30 09:15:00 PM";
  Json& node = doc["PalvexMainScene"];
  // Cash travels as text while Gold is a JSON number; the restore turns this one into 2.5e6.
  node["UserCash"] = "2500000";
  node["Generators"]["Generator_1"]["Level"] = 1;
  node["Generators"]["Generator_3"]["Level"] = 25;
  node["Generators"]["Generator_3"]["Manager"] = true;
  // The save holds one count where the document holds flags, so three true flags come back as
  // GoldUnlock_Bitcoin = 3.
  node["GoldUnlock"] = Json{{"GoldUnlock_0", true}, {"GoldUnlock_1", true}, {"GoldUnlock_2", true}};
  doc["TutorialTrigger"] = Json{{"Tutorial_0", true}, {"Tutorial_1", false}};
  return doc;
}

CloudSaveRules::Limits limits() { return {30, 30, 64, 1000000}; }

// The text depends on the sign of the saved seconds: above zero gives an empty text, zero or less
// gives "2". A key that was never saved is a case of its own and gives "0".
TEST(CloudSaveRules, OpeningTextOfASideBusiness) {
  struct Case {
    const char* name;
    std::optional<float> saved;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{{"never bought", std::nullopt, "0"},
                                         {"counting down", 120.0f, ""},
                                         {"open", 0.0f, "2"},
                                         {"open, past zero", -3.0f, "2"}}) {
    vh::SaveStore save = vh::SaveStore::inMemory();
    // The key is left out for the first case, since a saved 0 would read as open and not as never
    // bought.
    if (c.saved) save.setFloat("OpenResort", *c.saved);
    EXPECT_EQ(CloudSaveRules::openingText(save, "OpenResort"), c.text) << c.name;
  }
}

// Fills a template document from a save with three rows set, then checks both the document and
// what filling wrote back into the save.
TEST(CloudSaveRules, ASaveCycleWritesTheRowsMilestonesAndInvariantNumberText) {
  vh::SaveStore save = vh::SaveStore::inMemory();
  const std::vector<int> levels = {1, 0, 25};
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Codes count from 0 and document rows from 1, so the record made with kCodes[2] comes out as
    // Generator_3.
    const std::string record = std::string("btnName_") + CloudSaveRules::kCodes[i];
    save.setInt(vh::SaveStore::tagKey(record, "Level"), levels[i]);
    // Each of the three rows gets a different pair of flags: manager only, neither, both. Swapped
    // fields or shifted rows would therefore show in the comparisons below.
    save.setBool(vh::SaveStore::tagKey(record, "HasManager"), i != 1);
    save.setBool(vh::SaveStore::tagKey(record, "HasAccountant"), i == 2);
  }
  save.setInt("GoldUnlock_Bitcoin", 3);
  save.setDouble("TotalLifeTimeEarning_Bitcoin", 1.5e20);
  save.setFloat("OpenOldSchool", 0);
  Json doc = CloudSaveRules::templateDocument({});
  // Filling is not read-only on the save: chips and cash have no key yet, so their defaults of 10
  // and 100 are stored there as well as put in the document.
  CloudSaveRules::fillDocument(doc, save, {}, {kUser, "Fake Player", "2024-01-01 12:00:00 AM"});

  EXPECT_EQ(save.getDouble("TotalGold"), 10) << "a missing chips key is stored with its default first";
  EXPECT_EQ(save.getDouble("TotalMoney_Bitcoin"), 100);
  EXPECT_EQ(doc["UserId"], kUser);
  EXPECT_EQ(doc["Gold"], 10.0);
  EXPECT_EQ(doc["OpenResort"], "0");
  EXPECT_EQ(doc["OpenOldSchool"], "2");
  const Json& node = doc["PalvexMainScene"];
  EXPECT_EQ(node["UserCash"], "100");
  // The number is written with a dot and a signed exponent whatever the device's culture, which is
  // the form readNumber takes back as 1.5e20.
  EXPECT_EQ(node["TotalLifeTimeEarning"], "1.5E+20");
  const Json& g = node["Generators"];
  EXPECT_EQ(g["Generator_1"], (Json{{"Manager", true}, {"Accountant", false}, {"Level", 1}}));
  EXPECT_EQ(g["Generator_2"], (Json{{"Manager", false}, {"Accountant", false}, {"Level", 0}}));
  EXPECT_EQ(g["Generator_3"], (Json{{"Manager", true}, {"Accountant", true}, {"Level", 25}}));
  EXPECT_EQ(node["GoldUnlock"], (Json{{"GoldUnlock_0", true}, {"GoldUnlock_1", true}, {"GoldUnlock_2", true}}));
  EXPECT_FALSE(node.contains("CashUpgradeList")) << "a list is written only when its key exists";
  EXPECT_EQ(doc["TutorialTrigger"], Json::object()) << "no tutorial flags: an empty object";
}

// German writes a decimal comma, yet "2.5" must still mean 2.5 because documents are written in
// invariant form. "2,5" gives 2.5 through the device culture. A JSON number is taken as it is, and
// plain words or a bool give no value, which is not the same as 0.
TEST(CloudSaveRules, NumberTextReadsInvariantOrInTheDeviceCulture) {
  const vh::Culture german = *vh::Culture::byName("de-DE");
  struct Case {
    Json text;
    std::optional<double> value;
  };
  for (const Case& c : std::vector<Case>{{"1.5E+20", 1.5e20}, {"2.5", 2.5}, {"2,5", 2.5}, {"100", 100},
                                         {12.0, 12}, {"lots", std::nullopt}, {true, std::nullopt}}) {
    EXPECT_EQ(CloudSaveRules::readNumber(c.text, german), c.value) << c.text.dump();
  }
}

// validate() returns a reason, or an empty text when the copy may be restored. One bad field is
// enough to refuse the whole document, so a restore is not left half applied.
TEST(CloudSaveRules, ValidationRejectsTheWholeCopy) {
  struct Case {
    const char* name;
    std::function<void(Json&)> spoil;
  };
  const std::vector<Case> cases = {
      {"a level below 0", [](Json& d) { d["PalvexMainScene"]["Generators"]["Generator_2"]["Level"] = -5; }},
      {"a level of 1e300", [](Json& d) { d["PalvexMainScene"]["Generators"]["Generator_2"]["Level"] = 1e300; }},
      {"a level that is not whole", [](Json& d) { d["PalvexMainScene"]["Generators"]["Generator_2"]["Level"] = 2.5; }},
      {"Gold as \"NaN\"", [](Json& d) { d["Gold"] = "NaN"; }},
      {"cash of NaN text", [](Json& d) { d["PalvexMainScene"]["UserCash"] = "NaN"; }},
      {"negative cash", [](Json& d) { d["PalvexMainScene"]["UserCash"] = "-1"; }},
      {"a string for a bool", [](Json& d) { d["PalvexMainScene"]["Generators"]["Generator_1"]["Manager"] = "true"; }},
      {"a 10,000-entry list",
       [](Json& d) {
         // The entries are all plain bools, so it is the size of the list that is being tested and
         // not the type of its values.
         Json list = Json::object();
         for (int i = 0; i < 10000; ++i) list["CashUpgrade_" + std::to_string(i)] = true;
         d["PalvexMainScene"]["CashUpgradeList"] = list;
       }},
      {"15 tutorial flags",
       [](Json& d) {
         // Writes Tutorial_0 to Tutorial_14. The two flags already in the copy are overwritten, so
         // the total is 15 and not 17.
         for (int i = 0; i < 15; ++i) d["TutorialTrigger"]["Tutorial_" + std::to_string(i)] = true;
       }},
      {"another user's id", [](Json& d) { d["UserId"] = "someone-else"; }},
      {"no id (the template)", [](Json& d) { d.erase("UserId"); }},
      {"a node that is no object", [](Json& d) { d["PalvexMainScene"] = "x"; }},
  };
  // The unspoiled copy has to pass first; otherwise the cases below could be refused for a reason
  // they have in common.
  EXPECT_EQ(CloudSaveRules::validate(goodCopy(), kUser, {}, limits(), vh::Culture()), "");
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the faults from adding up.
    Json doc = goodCopy();
    c.spoil(doc);
    EXPECT_NE(CloudSaveRules::validate(doc, kUser, {}, limits(), vh::Culture()), "") << c.name;
  }
}

// The save starts with keys the copy does not carry, to show that restore() overwrites what the
// document names and does not clear the save first.
TEST(CloudSaveRules, ARestoreWritesTheKeysOfTheCopyAndLeavesTheRest) {
  vh::SaveStore save = vh::SaveStore::inMemory();
  save.setFloat("OpenResort", 0);
  save.setBoolList("UpgradeList_Bitcoin", {true, true});
  save.setInt(vh::SaveStore::tagKey("btnName_ICO", "Level"), 7);
  Json doc = goodCopy();
  // The template brings a row for every generator, so this one must be erased to be absent; left
  // in, its level would replace the 7 saved above.
  doc["PalvexMainScene"]["Generators"].erase("Generator_10");
  CloudSaveRules::restore(doc, save, {}, vh::Culture());
  EXPECT_EQ(save.getInt("OnShowRestorDataPopup"), 1);
  EXPECT_EQ(save.getDouble("TotalGold"), 12);
  EXPECT_EQ(save.getDouble("TotalMoney_Bitcoin"), 2.5e6);
  EXPECT_EQ(save.getInt("GoldUnlock_Bitcoin"), 3);
  EXPECT_EQ(save.getBoolArray("TotalTutorial"), (std::vector<bool>{true, false}));
  EXPECT_EQ(save.getInt(vh::SaveStore::tagKey("btnName_Miner", "Level")), 1);
  EXPECT_EQ(save.getBool(vh::SaveStore::tagKey("btnName_ETH", "Status")), false);
  EXPECT_EQ(save.getInt(vh::SaveStore::tagKey("btnName_DodgeCoin", "Level")), 25);
  EXPECT_EQ(save.getBool(vh::SaveStore::tagKey("btnName_DodgeCoin", "HasManager")), true);
  // The default of -1 tells a stored 0 from a key that was never written. The default of 5 for
  // OpenResort below does the same.
  EXPECT_EQ(save.getInt(vh::SaveStore::tagKey("btnName_DodgeCoin", "Unlocked"), -1), 0);
  EXPECT_EQ(save.getInt(vh::SaveStore::tagKey("btnName_ICO", "Level")), 7) << "an absent row keeps its keys";
  EXPECT_EQ(save.getBoolList("UpgradeList_Bitcoin"), (std::vector<bool>{true, true})) << "an absent list stays";
  EXPECT_EQ(save.getFloat("OpenResort", 5), 0) << "side businesses are not written back";
}

// ---- the component, from the splash, on the local document store

class CloudSave : public WorldTest {
 protected:
  std::string firstScene() const override { return "mirabelt_SplashScreen"; }
  void SetUp() override {
    WorldTest::SetUp();
    // Has to follow the base SetUp, which provides the engine. The gate test repeats it after each
    // reopen.
    vh::Identity::of(engine()).fakeDeps()->setAvailable(false);
  }
  FirebaseDataBaseScript& cloudSave() { return *component<FirebaseDataBaseScript>("TimeTracker"); }
  vh::LocalCloudStore& store() { return *vh::Cloud::of(engine()).local(); }
  std::optional<std::string> file(const char* name) { return engine().files().readText(name); }
  // Puts a document at the player's node and waits for the store to finish with it. Subscribers
  // still hear of it only in a later frame.
  void putCloud(const Json& doc) {
    vh::Cloud::of(engine()).setRawJson(kNode, vh::jsonText(doc));
    store().settle();
  }
};

// An upload needs all the conditions at once: sign-in, connection, an answered restore question
// and the main world. Each later case takes away just one of them.
TEST_F(CloudSave, TheSaveGate) {
  struct Case {
    const char* name;
    bool signedIn, connected, settled;
    const char* scene;
    bool uploads;
  };
  const std::vector<Case> cases = {
      {"signed in, connected, settled, main world", true, true, true, "MainScene", true},
      {"question open", true, true, false, "MainScene", false},
      {"not connected", true, false, true, "MainScene", false},
      {"not signed in", false, true, true, "MainScene", false},
      {"in the Resort", true, true, true, "Resort", false},
      {"in the Banker", true, true, true, "Banker", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wipes the save directory, so the answered question of one case is not carried into the next.
    reopenWith([](const std::filesystem::path& dir) { std::filesystem::remove_all(dir); });
    vh::Identity::of(engine()).fakeDeps()->setAvailable(false);
    // A document in the cloud keeps the question open until it is answered.
    putCloud(goodCopy());
    if (!c.signedIn) vh::Identity::of(engine()).fakeCloud()->setMode(vh::FakeCloudAuth::Mode::Fails);
    if (!c.connected) store().setConnected(false);
    // The question counts as settled once this key exists; without it the document put in the
    // cloud above keeps it open.
    if (c.settled) save().setInt("OnShowRestorDataPopup", 1);
    run(5);
    ASSERT_EQ(engine().sceneName(), "MainScene");
    if (std::string(c.scene) != "MainScene") {
      ASSERT_TRUE(engine().loadSceneNow(c.scene));
    }
    int reports = 0;
    bus().listen("OnFirebaseReport", [&](const vh::Message&) { ++reports; });
    // Leaving and returning brings on a save cycle, and the seconds after it give the upload time
    // to reach the store.
    pause();
    resume();
    run(3.5);
    // Reporting depends on sign-in alone. In the Resort, for example, a report is heard although
    // the node stays as it was.
    EXPECT_EQ(reports > 0, c.signedIn) << "every cycle of a signed-in player reports";
    // The node began as goodCopy(), so any difference in its text means that this device has
    // uploaded.
    EXPECT_EQ(store().read(kNode) != vh::jsonText(goodCopy()), c.uploads);
  }
}

// The refusal must leave the save, the question and the running scene alone, and the log may say
// that there was no restore but not name the user.
TEST_F(CloudSave, ARestoreForAnotherUserWritesNothing) {
  Json doc = goodCopy();
  doc["UserId"] = "someone-else";
  putCloud(doc);
  run(5);
  vh::LogCapture log;
  bus().send("OnLoadFirebaseDatabase", 0);
  EXPECT_FALSE(save().exists("OnShowRestorDataPopup")) << "the question stays open";
  EXPECT_NE(save().getDouble("TotalGold", 0), 12);
  bool said = false;
  for (const std::string& line : log.lines()) said |= line.find("no restore") != std::string::npos;
  EXPECT_TRUE(said);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find(kUser), std::string::npos) << line;
  // A restore that is accepted leaves for the splash after half a second, so a full second in the
  // same scene shows that no reload was started.
  run(1);
  EXPECT_EQ(engine().sceneName(), "MainScene");
}

// The restored values are in the save at once, but the old world goes on running until the reload.
// What it earns in between must not be saved over them.
TEST_F(CloudSave, APayoutInTheHalfSecondBeforeTheReloadIsNotKept) {
  putCloud(goodCopy());
  run(5);
  ASSERT_TRUE(cloudSave().hasExistingData);
  const std::optional<CloudSaveHooks::CloudView> view = CloudSaveHooks::view(engine());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->chips, 12);
  EXPECT_EQ(view->cash, 2.5e6);
  EXPECT_EQ(view->cloudDateSave, "2023-12-30 09:15:00 PM");
  bus().send("OnLoadFirebaseDatabase", 0);
  EXPECT_EQ(save().getDouble("TotalMoney_Bitcoin"), 2.5e6);
  // Puts the payout 0.2 s into the half second. If it were kept, the cash would read 3.5e6; at 0.7
  // s the reload has happened and it still reads 2.5e6.
  run(0.2);
  bus().send("OnIncrementMoney", 1000000.0);
  run(0.5);
  EXPECT_EQ(save().getDouble("TotalMoney_Bitcoin"), 2.5e6);
  EXPECT_EQ(engine().sceneName(), "SplashScreen");
  run(6);
  EXPECT_EQ(engine().sceneName(), "MainScene");
  EXPECT_EQ(save().getInt(vh::SaveStore::tagKey("btnName_DodgeCoin", "Level")), 25);
}

// A device that is past the question settles it without asking, and its progress then replaces the
// node. As the player had no say, the old document is first kept in a local file.
TEST_F(CloudSave, ASilentSettlementKeepsTheCloudsDocument) {
  putCloud(goodCopy());
  // A device that had played past step 11 before the mirror existed.
  save().setBoolArray("TotalTutorial", std::vector<bool>(14, true));
  // With the mirror gone and the tutorial done, the relaunch finds progress but no sign of an
  // earlier cloud save.
  engine().files().remove(FirebaseDataBaseScript::kMirror);
  relaunch();
  EXPECT_TRUE(save().exists("OnShowRestorDataPopup")) << "settled without asking";
  run(5 + 13.5);
  bool kept = false;
  const std::vector<std::string> names = engine().files().list().value_or(std::vector<std::string>{});
  for (const std::string& name : names) {
    // rfind with position 0 only matches at the start of the name, so this is a prefix test; the
    // rest of the name is left open.
    if (name.rfind("cloud-previous-", 0) == 0) {
      kept = true;
      EXPECT_EQ(file(name.c_str()), vh::jsonText(goodCopy()));
    }
  }
  EXPECT_TRUE(kept);
  EXPECT_EQ(store().read(kNode), file(FirebaseDataBaseScript::kMirror)) << "the node now holds this device's progress";
}

// Here the player picks the local progress, so the upload replaces the node and, unlike the silent
// settlement, leaves no cloud-previous file.
TEST_F(CloudSave, TheLocalAnswerReplacesTheNodeWithThisDevicesProgress) {
  putCloud(goodCopy());
  run(5);
  ASSERT_TRUE(cloudSave().hasExistingData);
  // What the question's local answer does: settle, then a save cycle through the seam.
  save().setInt("OnShowRestorDataPopup", 1);
  CloudSaveHooks::OnSaveDataBase(engine());
  run(3.5);
  const std::optional<std::string> node = store().read(kNode);
  ASSERT_TRUE(node);
  // Node and mirror must be the same text, byte for byte. The ASSERT above rules out the two being
  // equal because both are missing.
  EXPECT_EQ(node, file(FirebaseDataBaseScript::kMirror));
  const Json doc = Json::parse(*node);
  EXPECT_NE(doc["Gold"], 12.0) << "the device's chips, not the cloud's";
  EXPECT_EQ(doc["UserId"], kUser);
  const std::vector<std::string> names = engine().files().list().value_or(std::vector<std::string>{});
  for (const std::string& name : names) EXPECT_NE(name.rfind("cloud-previous-", 0), 0u) << "the player chose";
}

TEST_F(CloudSave, AnUnreadableMirrorIsMovedAsideAndMadeAgain) {
  run(1);
  engine().files().writeText(FirebaseDataBaseScript::kMirror, "{not json");
  relaunch();
  run(1);
  // The new mirror is the bare template, with no progress filled in yet after one second.
  EXPECT_EQ(file(FirebaseDataBaseScript::kMirror), vh::jsonText(CloudSaveRules::templateDocument({})));
  bool aside = false;
  const std::vector<std::string> names = engine().files().list().value_or(std::vector<std::string>{});
  for (const std::string& name : names) aside |= name.rfind("GameData_Bitcoin.json.corrupt-", 0) == 0;
  EXPECT_TRUE(aside);
}

// Records the thread and the text of each callback. Values wait in the store until a frame hands
// them over, so a callback may touch game objects.
TEST_F(CloudSave, StoreNotificationsRunOnTheMainThread) {
  vh::Cloud& cloud = vh::Cloud::of(engine());
  std::vector<std::thread::id> on;
  std::vector<std::string> values;
  cloud.subscribe("some/node", [&](const vh::CloudSnapshot& s) {
    on.push_back(std::this_thread::get_id());
    values.push_back(s.raw);
  });
  cloud.setRawJson("some/node", "{\"a\":1}");
  store().settle();
  EXPECT_TRUE(values.empty()) << "nothing is applied inside the call or on the store's thread";
  frames(2);
  // A new subscriber first hears the node as it stands, "null" while it is empty, and then the
  // write.
  ASSERT_EQ(values, (std::vector<std::string>{"null", "{\"a\":1}"}));
  for (const std::thread::id& id : on) EXPECT_EQ(id, std::this_thread::get_id());
  // Over the cap, or not JSON: skipped, nothing of it delivered as a value.
  std::vector<bool> bad;
  cloud.subscribe("big/node", [&](const vh::CloudSnapshot& s) { bad.push_back(s.bad); });
  // The quotes add two bytes to a text already as long as the cap, so this is valid JSON refused
  // for its length alone.
  cloud.setRawJson("big/node", "\"" + std::string(vh::kCloudMaxValueBytes, 'x') + "\"");
  cloud.setRawJson("big/node", "{oops");
  frames(2);
  // The first false is the opening "null" of the empty node; the two refused writes follow, each
  // marked bad.
  EXPECT_EQ(bad, (std::vector<bool>{false, true, true}));
}

}  // namespace

namespace {

TEST(LocalCloudStore, AFileThatIsNoDatabaseIsMovedAsideAndTheStoreStartsEmpty) {
  // The process id in the name keeps test runs at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("varnholt-cloud-store-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  { std::ofstream(dir / "cloud.db") << std::string(8192, 'z'); }
  vh::LogCapture log;
  {
    // The second argument ends up in the name of the file moved aside. The block closes this store
    // before another one opens the same path.
    vh::LocalCloudStore store(dir / "cloud.db", "20240101T000000Z");
    EXPECT_EQ(store.read("users/u/android"), std::nullopt);
    store.setRawJson("users/u/android", "{\"UserId\":\"u\"}");
    EXPECT_EQ(store.read("users/u/android"), "{\"UserId\":\"u\"}");
  }
  EXPECT_TRUE(std::filesystem::exists(dir / "cloud.db.corrupt-20240101T000000Z"));
  // One line for the move and none for ordinary reads and writes; the ASSERT also guards the index
  // below.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("moved aside"), std::string::npos);
  // What was written is there for the next run.
  vh::LocalCloudStore again(dir / "cloud.db", "20240101T000001Z");
  EXPECT_EQ(again.read("users/u/android"), "{\"UserId\":\"u\"}");
  std::filesystem::remove_all(dir);
}

}  // namespace
