// The engine core: lifecycle order, scene files and prefabs, references, destruction,
// scene loading (held at 0.9), persistent singletons, instantiation and pausing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>

#include "platform/add_ons.h"
#include "platform/ads.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_file.h"
#include "platform/ui.h"

namespace vh {
namespace {

// One list for the whole process, made on first use, so components can write to it without knowing
// the test. It outlives each test, which is why the fixtures clear it in SetUp.
std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

// Writes a journal line for each lifecycle callback except the per-frame step, so a test can
// compare the exact order of calls. The label tells instances apart, and one left empty gives
// lines such as "create ".
class Recorder : public Component {
 public:
  std::string label;
  double amount = 0;
  Ref<Recorder> peer;
  std::string listenTo;
  int count = 0;
  float weight = 0;

  // These are the names scene files use for the members, and the types here decide which values a
  // file may give. The frames counter is not listed, so it cannot be set from a file.
  static void fields(Fields<Recorder>& f) {
    f("label", &Recorder::label)("amount", &Recorder::amount)("peer", &Recorder::peer)("listenTo", &Recorder::listenTo);
    f("count", &Recorder::count)("weight", &Recorder::weight);
  }

  void onCreate() override { journal().push_back("create " + label); }
  void onActivate() override {
    journal().push_back("activate " + label);
    // The handler captures this, so it must not outlast the component's active time; onDeactivate
    // drops it under the same name. Listening on activation also means that an inactive or
    // disabled recorder hears nothing.
    if (!listenTo.empty()) listen(listenTo, [this](const Message& m) { journal().push_back(label + " got " + m.name); });
  }
  void onFirstFrame() override { journal().push_back("first " + label); }
  // Frames are counted instead of journalled, which keeps the expected lists free of a line per
  // frame.
  void onFrame() override { ++frames; }
  void onDeactivate() override {
    journal().push_back("deactivate " + label);
    if (!listenTo.empty()) stopListening(listenTo);
  }
  void onDestroy() override { journal().push_back("destroy " + label); }
  void onPause(bool paused) override { journal().push_back(label + (paused ? " paused" : " resumed")); }
  void onQuit() override { journal().push_back("quit " + label); }

  int frames = 0;
};
VH_COMPONENT(Recorder);

// Tries to become the one lasting instance of its type as soon as it is created, and keeps the
// answer in kept. For an object that is already active, creation happens inside addComponent, so a
// test can read kept right after adding it.
class Persistent : public Component {
 public:
  std::string label;
  static void fields(Fields<Persistent>& f) { f("label", &Persistent::label); }
  void onCreate() override { kept = engine().claimSingleton(this); }
  bool kept = false;
};
VH_COMPONENT(Persistent);

// Quits the app from its per-frame step, as a quit button's handler would.
class Quitter : public Component {
 public:
  // Off at first, so a test can run ordinary frames and choose the one in which the quit comes.
  bool armed = false;
  void onFrame() override {
    journal().push_back("frame quitter");
    if (armed) engine().quit();
  }
  void onQuit() override { journal().push_back("quit quitter"); }
  void onDestroy() override { journal().push_back("destroy quitter"); }
};
VH_COMPONENT(Quitter);

// Claims its object for the persistent objects in its first frame.
class LateKeeper : public Component {
 public:
  // Claiming here changes the engine's root lists while first-frame steps are still being run, the
  // situation the neighbour test needs.
  void onFirstFrame() override {
    journal().push_back("first " + gameObject().name());
    engine().keepAcrossLoads(&gameObject());
  }
};
VH_COMPONENT(LateKeeper);

// The smallest routine there is, used where only the attempt to start one matters.
Routine oneFrame() { co_await nextFrame(); }

// Loads a scene at once from its per-frame step.
class SceneSwitcher : public Component {
 public:
  std::string scene;
  bool loaded = false;
  void onFrame() override {
    // The exchange empties the name before the load starts, so one request leads to one attempt
    // and not to one per frame. loaded keeps the result of the latest attempt.
    if (!scene.empty()) loaded = engine().loadSceneNow(std::exchange(scene, ""));
  }
};
VH_COMPONENT(SceneSwitcher);

// Counts frames in a routine started when it activates.
class Ticking : public Component {
 public:
  int ticks = 0;
  void onActivate() override { startRoutine(tick()); }
  // Never returns on its own; it ends when the engine drops it with its component's activation.
  // The count rises only after a wait, so starting the routine adds nothing until a frame has run.
  Routine tick() {
    while (true) {
      co_await nextFrame();
      ++ticks;
    }
  }
};
VH_COMPONENT(Ticking);

// A per-frame step and no first-frame step; and a subclass of it.
class Stepper : public Component {
 public:
  std::string label;
  static void fields(Fields<Stepper>& f) { f("label", &Stepper::label); }
  void onFrame() override { journal().push_back("step " + label); }
};
VH_COMPONENT(Stepper);
// Inherits the per-frame step and the label. Being final, it is looked up by exact type, while a
// search for Stepper has to find it as a subclass.
class LoudStepper final : public Stepper {};
VH_COMPONENT(LoudStepper);
// Registered nowhere.
class Stray final : public Component {};

// Each test gets a fresh fixture and with it a fresh engine, reading scenes and prefabs from the
// test data folder. Only the journal is shared, and it is emptied before the test body runs.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  static EngineServices services() {
    EngineServices s;
    s.assets = std::string(VARNHOLT_TEST_DIR) + "/data";
    return s;
  }
  // Advances by n steps of a sixtieth of a second, so tests can count time in frames: 12 of them
  // make 0.2 s.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1.0 / 60);
  }
  // Searches inactive objects as well, and gives null when either the object or its recorder is
  // absent.
  Recorder* recorder(const std::string& path) {
    GameObject* o = engine.findAny(path);
    return o ? o->getComponent<Recorder>() : nullptr;
  }
  // Hands over the lines so far and empties the journal, so the next comparison sees only what
  // happened since. Tests also call it just to discard the lines of their preparation.
  std::vector<std::string> take() {
    std::vector<std::string> j = journal();
    journal().clear();
    return j;
  }
  Engine engine{services()};
};

TEST_F(EngineTest, SceneBuildsCreatesAndActivatesEverythingBeforeAnyFirstFrame) {
  ASSERT_TRUE(engine.loadSceneNow("Lifecycle")) << engine.loadError();
  // Each object is created and activated before the next one is touched, children before the next
  // sibling. The hidden recorder does not appear, because its object starts inactive.
  EXPECT_EQ(take(), (std::vector<std::string>{"create first", "activate first", "create first.b", "activate first.b",
                                              "create second", "activate second", "create root2", "activate root2"}));
  frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"first first", "first first.b", "first second", "first root2"}));
  EXPECT_EQ(recorder("Managers/First")->frames, 1) << "the per-frame step runs in the first frame, after the first-frame steps";
  EXPECT_EQ(recorder("Managers/Hidden")->frames, 0);

  // An inactive object's components are created when it is first activated.
  engine.findAny("Managers/Hidden")->setActive(true);
  // Both callbacks run inside setActive; only the first-frame step waits for the next frame.
  EXPECT_EQ(take(), (std::vector<std::string>{"create hidden", "activate hidden"}));
  frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"first hidden"}));
}

TEST_F(EngineTest, FindByPathSeesActiveObjectsOnlyButReferencesSeeAll) {
  ASSERT_TRUE(engine.loadSceneNow("Lifecycle"));
  EXPECT_NE(engine.find("Managers/First"), nullptr);
  EXPECT_EQ(engine.find("Managers/Hidden"), nullptr);
  EXPECT_NE(engine.findAny("Managers/Hidden"), nullptr);
  EXPECT_EQ(engine.find("Managers/Nothing"), nullptr);
  EXPECT_EQ(engine.find("Managers")->child(2)->name(), "Second");
  EXPECT_EQ(recorder("Managers/Second")->peer.get(), recorder("Managers/First"));
  // A reference may point at a component that has not been created yet: Hidden is inactive and its
  // onCreate has not run.
  EXPECT_EQ(recorder("Root2")->peer.get(), recorder("Managers/Hidden"));
}

TEST_F(EngineTest, PrefabInstancesTakeTheirParametersAndOverrides) {
  ASSERT_TRUE(engine.loadSceneNow("Rows")) << engine.loadError();
  Recorder* miner = recorder("Generators/LandScape/Miner");
  Recorder* eth = recorder("Generators/LandScape/ETH");
  ASSERT_TRUE(miner && eth);
  EXPECT_EQ(miner->label, "row Miner");
  // The two rows come from prefabs with different values, so amounts of 4 and 60 show that
  // parameters stay with their own instance. Below, the label of ETH shows an override replacing
  // the text that parameters would have produced.
  EXPECT_EQ(miner->amount, 4);
  EXPECT_EQ(eth->amount, 60);
  EXPECT_EQ(miner->peer.get(), recorder("Generators/LandScape/Miner/Label")) << "relative references stay inside the instance";
  EXPECT_EQ(recorder("Generators/LandScape/Miner/Label")->label, "label of Miner");
  EXPECT_EQ(recorder("Generators/LandScape/ETH/Label")->label, "eth label");
  EXPECT_FALSE(engine.findAny("Generators/LandScape/ETH/Label")->activeSelf());
}

TEST_F(EngineTest, BadSceneFilesFailWithOneMessageAndKeepTheCurrentScene) {
  struct Case {
    std::string scene;
    std::vector<std::string> fragments;
  };
  // The fragments are what a designer needs to find the fault: the file, the object's path, then
  // the component and field. A fault inside a prefab names the prefab's file instead of the
  // scene's. RefToLoaded points at an object that exists only in the scene being replaced, which
  // must not count as found.
  const std::vector<Case> cases = {
      {"BadType", {"scenes/BadType.json", "A/B", "unknown component type NoSuchThing"}},
      {"BadField", {"scenes/BadField.json", "A/B", "Recorder.lable", "unknown field"}},
      {"BadValue", {"scenes/BadValue.json", "A/B", "Recorder.amount", "expected double", "a string"}},
      {"BadRef", {"scenes/BadRef.json", "A/B", "Recorder.peer", "Nowhere/Else"}},
      {"RefToLoaded", {"scenes/RefToLoaded.json", "A/B", "Recorder.peer", "Managers/First"}},
      {"BadParam", {"prefabs/BadParamRow.json", "unknown parameter ${colour}"}},
      {"BadKey", {"scenes/BadKey.json", "A", "actve"}},
      {"BadJson", {"scenes/BadJson.json", "not valid JSON"}},
      {"Missing", {"scenes/Missing.json", "not found"}},
      {"../escape", {"not a plain name"}},
  };
  // A scene has to be there first: it is what a failed load must leave alone, and it holds the
  // Managers/First that RefToLoaded refers to.
  ASSERT_TRUE(engine.loadSceneNow("Lifecycle"));
  for (const Case& c : cases) {
    // A new capture per case, so the log check cannot be met by the message of an earlier case.
    LogCapture log;
    EXPECT_FALSE(engine.loadSceneNow(c.scene)) << c.scene;
    for (const std::string& f : c.fragments) {
      EXPECT_NE(engine.loadError().find(f), std::string::npos) << c.scene << ": " << engine.loadError();
    }
    EXPECT_TRUE(log.contains(engine.loadError()));
    EXPECT_EQ(engine.sceneName(), "Lifecycle");
    EXPECT_NE(engine.find("Managers/First"), nullptr);
  }
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrameAndSilencesTheComponent) {
  ASSERT_TRUE(engine.loadSceneNow("Other"));
  frames(1);
  // Drops the lines from loading and the first frame, so the list below holds only the
  // destruction.
  take();
  GameObject* o = engine.find("Listener");
  engine.destroy(o);
  EXPECT_NE(engine.find("Listener"), nullptr) << "still there until the frame ends";
  frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"deactivate other", "destroy other"}));
  EXPECT_EQ(engine.find("Listener"), nullptr);
  LogCapture log;
  // The recorder stopped listening when it was deactivated, so the message finds nobody; the bus
  // logs that and does not fail.
  engine.bus().send("Ping");
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(log.contains("no listener for Ping"));
}

TEST_F(EngineTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  ASSERT_TRUE(engine.loadSceneNow("Lifecycle"));
  std::shared_ptr<AsyncLoad> load = engine.loadSceneAsync("Other");
  // Set before the first frame runs, since otherwise the load could finish before it is held back.
  load->allowActivation = false;
  float last = 0;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    // Progress may stand still but must not fall, so a loading bar driven by it does not jump
    // back.
    EXPECT_GE(load->progress, last);
    last = load->progress;
  }
  EXPECT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->done);
  EXPECT_EQ(engine.sceneName(), "Lifecycle");
  load->allowActivation = true;
  // The load was complete but for the switch, so a single frame is enough to activate the scene.
  frames(1);
  EXPECT_TRUE(load->done);
  EXPECT_EQ(load->progress, 1.0f);
  EXPECT_EQ(engine.sceneName(), "Other");
  EXPECT_EQ(engine.find("Managers/First"), nullptr);
  EXPECT_NE(engine.find("Listener"), nullptr);
}

TEST_F(EngineTest, ALoadAskedForInsideAHandlerLetsTheSendFinish) {
  ASSERT_TRUE(engine.loadSceneNow("Lifecycle"));
  std::vector<int> ran;
  engine.bus().listen("Go", [&](const Message&) {
    ran.push_back(1);
    // The handler asks for a load in the middle of a send. Replacing the scene at once could
    // remove listeners the bus is still walking through, so the switch has to wait for the next
    // frame.
    engine.loadScene("Other");
  });
  engine.bus().listen("Go", [&](const Message&) {
    ran.push_back(2);
    EXPECT_EQ(engine.sceneName(), "Lifecycle");
  });
  engine.bus().send("Go");
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  EXPECT_EQ(engine.sceneName(), "Lifecycle");
  frames(1);
  EXPECT_EQ(engine.sceneName(), "Other");
}

TEST_F(EngineTest, FirstPersistentInstanceWinsAndSurvivesLoads) {
  ASSERT_TRUE(engine.loadSceneNow("Lifecycle"));
  GameObject* a = engine.createObject("GameTimer");
  auto* first = a->addComponent<Persistent>();
  EXPECT_TRUE(first->kept);
  GameObject* b = engine.createObject("GameTimer");
  auto* second = b->addComponent<Persistent>();
  // The second claim is refused and kept stays false; its object is not among the persistent ones,
  // so the scene load further down does not carry it over.
  EXPECT_FALSE(second->kept);
  frames(1);
  ASSERT_TRUE(engine.loadSceneNow("Other"));
  frames(1);
  // The same pointer as before the load, which shows that the object was carried over and not
  // rebuilt.
  EXPECT_EQ(engine.find("GameTimer"), a);
  EXPECT_EQ(engine.singleton<Persistent>(), first);
  EXPECT_EQ(engine.persistentRoots().size(), 1u);
}

TEST_F(EngineTest, QuitTearsDownEveryPersistentObjectInOrder) {
  ASSERT_TRUE(engine.loadSceneNow("Rows"));
  engine.keepAcrossLoads(engine.find("Generators/LandScape/Miner"));  // keeps the whole root
  ASSERT_TRUE(engine.loadSceneNow("Other"));
  engine.keepAcrossLoads(engine.find("Listener"));
  take();
  engine.quit();
  // Quitting makes three passes over all objects: every quit callback, then every deactivation,
  // then every destruction, so no object is destroyed while another has yet to hear of the quit.
  // Kept roots appear in the order they were kept. The label under ETH is inactive and was never
  // created, so it has no lines.
  EXPECT_EQ(take(), (std::vector<std::string>{"quit row Miner", "quit label of Miner", "quit row ETH", "quit other",
                                              "deactivate row Miner", "deactivate label of Miner", "deactivate row ETH",
                                              "deactivate other", "destroy row Miner", "destroy label of Miner",
                                              "destroy row ETH", "destroy other"}));
  EXPECT_TRUE(engine.persistentRoots().empty());
}

TEST_F(EngineTest, InstantiateCopiesFieldsRemapsInnerReferencesAndRunsCallbacksAtOnce) {
  ASSERT_TRUE(engine.loadSceneNow("Rows"));
  take();
  // Reading a template must run no callbacks, which the empty journal below confirms.
  const GameObject* tmpl = engine.prefab("TestRow");
  ASSERT_NE(tmpl, nullptr);
  EXPECT_FALSE(tmpl->activeInHierarchy()) << "templates never run";
  EXPECT_TRUE(take().empty());
  GameObject* parent = engine.find("Generators/LandScape");
  // The source is an object living in the scene, not a template. The copy is active under an
  // active parent, so its callbacks run before instantiate returns.
  GameObject* copy = engine.instantiate(*engine.findAny("Generators/LandScape/ETH"), Vec3{10, 20, 0}, parent);
  EXPECT_EQ(take(), (std::vector<std::string>{"create row ETH", "activate row ETH"})) << "the inactive label stays uncreated";
  auto* r = copy->getComponent<Recorder>();
  EXPECT_EQ(r->amount, 60);
  // The source's peer is its own Label. The copy must point at the Label inside itself, or changes
  // to one row would reach the other.
  EXPECT_EQ(r->peer.get(), copy->findChild("Label")->getComponent<Recorder>());
  EXPECT_EQ(copy->worldPosition(), (Vec3{10, 20, 0}));
  EXPECT_EQ(parent->childCount(), 3u);
}

// The add-ons tick once a frame, after the routines and before destruction, in
// the order they were installed, and go with the engine last installed first.
TEST_F(EngineTest, AddOnsTickInTheirOrderAfterTheRoutinesAndGoInReverse) {
  // The local types log their destruction, which makes the order in which the engine releases its
  // add-ons visible in the journal.
  struct First {
    ~First() { journal().push_back("first goes"); }
  };
  struct Second {
    ~Second() { journal().push_back("second goes"); }
  };
  {
    // A separate engine in its own block, so that its destructor runs before the last comparison.
    Engine e{services()};
    First& first = e.install<First>(std::make_unique<First>(), [](First&) { journal().push_back("first ticks"); });
    e.install<Second>(std::make_unique<Second>(), [](Second&) { journal().push_back("second ticks"); });
    EXPECT_EQ(e.addOn<First>(), &first);
    LogCapture log;
    // An engine holds one add-on per type, so this one is refused and destroyed at once. Its
    // destructor writes "first goes", which has to be cleared before the order is checked.
    e.install<First>(std::make_unique<First>(), [](First&) { journal().push_back("a second First ticks"); });
    EXPECT_TRUE(log.contains("is installed already; the second is dropped"));
    take();  // the refused copy went at once
    GameObject* o = e.createObject("Stepper");
    o->addComponent<Stepper>()->label = "row";
    auto* t = o->addComponent<Ticking>();
    e.frame(1.0 / 60);
    EXPECT_EQ(t->ticks, 1);
    // The object still steps in the coming frame, because destruction comes after the add-ons have
    // ticked.
    e.destroy(o);
    e.frame(1.0 / 60);
    EXPECT_EQ(take(), (std::vector<std::string>{"step row", "first ticks", "second ticks", "step row",
                                                "first ticks", "second ticks"}));
  }
  EXPECT_EQ(take(), (std::vector<std::string>{"second goes", "first goes"}));
}

TEST_F(EngineTest, InstalledAddOnsAreFoundAndNeverMadeByAskingForThem) {
  EXPECT_EQ(UiSystem::find(&engine), nullptr);
  EXPECT_EQ(Ads::find(&engine), nullptr);
  // A death test runs the statement in a child process, so the abort leaves this engine usable for
  // the steps that follow. find is the way to ask without that risk: it returns null.
  EXPECT_DEATH(UiSystem::of(engine), "no UiSystem add-on on this engine; installAddOns");
  EXPECT_DEATH(Ads::of(engine), "no Ads add-on on this engine; installAddOns");
  installAddOns(engine);
  EXPECT_EQ(&UiSystem::of(engine), UiSystem::find(&engine));
  EXPECT_EQ(&Ads::of(engine), Ads::find(&engine));
}

// getComponent<T> with T final finds exactly T; with T open to subclasses it also
// finds them; a class nobody registered is still found by its own type.
TEST_F(EngineTest, ComponentsAreFoundByTheirExactTypeOrByABaseClass) {
  GameObject* o = engine.createObject("Parts");
  // The order of adding matters: LoudStepper comes first, so a search for its base class must
  // return it ahead of the plain Stepper.
  auto* loud = o->addComponent<LoudStepper>();
  auto* plain = o->addComponent<Stepper>();
  auto* stray = o->addComponent<Stray>();
  GameObject* other = engine.createObject("Other");
  EXPECT_EQ(o->getComponent<LoudStepper>(), loud);
  EXPECT_EQ(o->getComponent<Stepper>(), loud) << "the first that is a Stepper";
  EXPECT_EQ(o->getComponents<Stepper>(), (std::vector<Stepper*>{loud, plain}));
  EXPECT_EQ(o->getComponent<Stray>(), stray);
  EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
  EXPECT_EQ(other->getComponent<LoudStepper>(), nullptr);
  // An empty object is asked for the same types, so that an answer found for one object cannot
  // leak to another.
  EXPECT_EQ(other->getComponent<Stray>(), nullptr);
  EXPECT_EQ(o->getComponent("LoudStepper"), loud);
}

// Only what has a per-frame step is stepped, in scene order, also after objects
// come, go, are switched off and on or move to the persistent objects.
TEST_F(EngineTest, PerFrameStepsFollowActivationAndSceneOrder) {
  // Makes an object whose step line carries its own name, so the journal shows directly which
  // objects stepped and in what order.
  auto stepper = [&](const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = engine.createObject(name, parent);
    o->addComponent<Stepper>()->label = name;
    return o;
  };
  GameObject* a = stepper("A");
  GameObject* b = stepper("B");
  // A1 is made after B but steps before it: the order follows the tree, parents before children
  // and children before the next root, not the time of creation.
  GameObject* a1 = stepper("A1", a);
  frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"step A", "step A1", "step B"}));
  a->setActive(false);
  frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"step B"}));
  a->setActive(true);
  // Only the component is switched off; its object stays active, yet it must leave the list of
  // steps.
  a1->getComponent<Stepper>()->setEnabled(false);
  stepper("C");
  frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"step A", "step B", "step C"}));
  engine.keepAcrossLoads(b);
  a1->getComponent<Stepper>()->setEnabled(true);
  frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"step B", "step A", "step A1", "step C"}))
      << "persistent objects step first";
  engine.destroy(a);
  frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"step B", "step A", "step A1", "step C"}))
      << "a destroyed object still steps in the frame it is destroyed";
  // One frame later both A and its child are gone, since destroying an object takes its children
  // along.
  frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"step B", "step C"}));
}

TEST_F(EngineTest, PauseStopsGameTimeAndReachesActiveComponents) {
  ASSERT_TRUE(engine.loadSceneNow("Other"));
  frames(2);
  take();
  const double before = engine.time().time;
  engine.setPaused(true);
  frames(10);
  // Exact equality is intended: ten paused frames must add nothing at all, not even a rounding
  // remainder.
  EXPECT_EQ(engine.time().time, before);
  engine.setPaused(false);
  frames(1);
  EXPECT_GT(engine.time().time, before);
  // One line for each change of state, with nothing written by the ten frames in between.
  EXPECT_EQ(take(), (std::vector<std::string>{"other paused", "other resumed"}));
  engine.quit();
  EXPECT_EQ(take(), (std::vector<std::string>{"quit other", "deactivate other", "destroy other"}));
}

TEST_F(EngineTest, DelayedMessagesOutliveASceneLoadAndReachTheNewScenesListeners) {
  ASSERT_TRUE(engine.loadSceneNow("Lifecycle"));
  // Sent while the old scene is loaded. Listeners are looked up on delivery, so the recorder of
  // the next scene receives it.
  engine.bus().send("Ping", {}, 0.2f);
  ASSERT_TRUE(engine.loadSceneNow("Other"));
  take();
  // Eleven frames make about 0.183 s, short of the delay of 0.2 s; the twelfth frame reaches it.
  frames(11);
  EXPECT_EQ(take(), (std::vector<std::string>{"first other"}));
  frames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"other got Ping"}));
}

TEST_F(EngineTest, QuitFromAPerFrameStepTearsDownAfterTheFrame) {
  ASSERT_TRUE(engine.loadSceneNow("Other"));
  // A steps before B, so when A quits, B's step in that frame is still to come and must not run.
  GameObject* a = engine.createObject("A");
  auto* quitter = a->addComponent<Quitter>();
  GameObject* b = engine.createObject("B");
  b->addComponent<Quitter>();
  frames(1);
  take();
  quitter->armed = true;
  frames(1);
  EXPECT_TRUE(engine.quitting());
  // One "frame quitter" line, from A alone. The quit callbacks reach all three objects before the
  // first is taken down, and Quitter writes no line when deactivated.
  EXPECT_EQ(take(), (std::vector<std::string>{"frame quitter", "quit other", "quit quitter", "quit quitter",
                                              "deactivate other", "destroy other", "destroy quitter",
                                              "destroy quitter"}))
      << "no step runs after the quit, and everything goes once the frame is over";
  EXPECT_TRUE(engine.roots().empty());
  // A frame after the quit is allowed and does nothing.
  frames(1);
  EXPECT_TRUE(take().empty());
}

TEST_F(EngineTest, ASceneLoadedAtOnceFromAPerFrameStepReplacesTheSceneAfterTheFrame) {
  ASSERT_TRUE(engine.loadSceneNow("Lifecycle"));
  // The switcher sits on an object of the scene it replaces, so a switch in the middle of its step
  // would destroy the component whose code is running.
  auto* switcher = engine.findAny("Managers/First")->addComponent<SceneSwitcher>();
  frames(1);
  switcher->scene = "NoSuchScene";
  frames(1);
  EXPECT_FALSE(switcher->loaded) << "a bad file still fails where it is asked for";
  EXPECT_EQ(engine.sceneName(), "Lifecycle");
  // After the next frame the switcher is gone with its scene, so its pointer must not be used
  // again; the checks below ask the engine instead.
  switcher->scene = "Other";
  frames(1);
  EXPECT_EQ(engine.sceneName(), "Other");
  EXPECT_NE(engine.find("Listener"), nullptr);
  EXPECT_EQ(engine.find("Root2"), nullptr);
}

TEST_F(EngineTest, ARootKeptAcrossLoadsInItsFirstFrameDoesNotCostItsNeighbourThatFrame) {
  ASSERT_TRUE(engine.loadSceneNow("Other"));
  // Early comes before Late and claims persistence in its first frame, which takes it out of the
  // scene's roots. A walk by position would then step over Late, the object that moved into its
  // place.
  engine.createObject("Early")->addComponent<LateKeeper>();
  GameObject* late = engine.createObject("Late");
  late->addComponent<LateKeeper>();
  auto* counter = late->addComponent<Recorder>();
  take();
  frames(1);
  const std::vector<std::string> seen = take();
  EXPECT_NE(std::find(seen.begin(), seen.end(), "first Late"), seen.end());
  // The per-frame step must also reach Late exactly once, neither skipped nor repeated by its own
  // move to the persistent roots.
  EXPECT_EQ(counter->frames, 1);
  EXPECT_EQ(engine.persistentRoots().size(), 2u);
}

TEST_F(EngineTest, ADisabledComponentStaysDisabledInACopy) {
  ASSERT_TRUE(engine.loadSceneNow("Other"));
  GameObject* original = engine.createObject("Original");
  auto* r = original->addComponent<Recorder>();
  r->setEnabled(false);
  take();
  GameObject* copy = engine.instantiate(*original);
  auto* c = copy->getComponent<Recorder>();
  EXPECT_FALSE(c->enabled());
  // The recorder has no label, hence the trailing blank. The copy takes over the disabled state
  // before activation, otherwise an activate line would follow.
  EXPECT_EQ(take(), (std::vector<std::string>{"create "})) << "created, but not activated";
  frames(1);
  EXPECT_EQ(c->frames, 0);
}

TEST_F(EngineTest, ADestroyQueuedUnderAPersistentObjectSurvivesASceneLoad) {
  ASSERT_TRUE(engine.loadSceneNow("Other"));
  GameObject* keep = engine.createObject("Keep");
  engine.createObject("Child", keep)->addComponent<Recorder>();
  engine.keepAcrossLoads(keep);
  engine.destroy(keep->findChild("Child"));
  // The load comes before the frame in which the destruction is due. The queued request has to
  // outlast it, because its object does too, being under a kept root.
  ASSERT_TRUE(engine.loadSceneNow("Lifecycle"));
  frames(1);
  EXPECT_EQ(engine.findAny("Keep/Child"), nullptr);
  EXPECT_NE(engine.findAny("Keep"), nullptr);
}

TEST_F(EngineTest, AnAsyncLoadReplacedByANewerOneEndsAsFailed) {
  ASSERT_TRUE(engine.loadSceneNow("Lifecycle"));
  std::shared_ptr<AsyncLoad> first = engine.loadSceneAsync("Other");
  first->allowActivation = false;
  frames(1);
  std::shared_ptr<AsyncLoad> second = engine.loadSceneAsync("Rows");
  // Done is set as well as failed, so code waiting for done does not wait for ever on a load that
  // will not happen.
  EXPECT_TRUE(first->done);
  EXPECT_TRUE(first->failed);
  frames(3);
  EXPECT_TRUE(second->done);
  EXPECT_FALSE(second->failed);
  EXPECT_EQ(engine.sceneName(), "Rows");
}

TEST_F(EngineTest, DisablingAComponentEndsItsRoutines) {
  GameObject* o = engine.createObject("Clock");
  auto* t = o->addComponent<Ticking>();
  frames(2);
  EXPECT_EQ(t->ticks, 2);
  t->setEnabled(false);
  // The routine is gone at once, not at the next frame, so it cannot touch a component that is
  // switched off.
  EXPECT_EQ(engine.routines().runningFor(t), 0u);
  frames(2);
  EXPECT_EQ(t->ticks, 2);
  t->setEnabled(true);
  frames(1);
  EXPECT_EQ(t->ticks, 3) << "re-enabling activates it again, with a fresh routine";
  // Exactly one routine: had the old one survived, each frame would count twice from here on.
  EXPECT_EQ(engine.routines().runningFor(t), 1u);
}

TEST_F(EngineTest, ARoutineOnAComponentOfNoObjectIsNotStarted) {
  Recorder loose;
  LogCapture log;
  // Without an object the component has no engine to run the routine; 0 is the answer for a
  // routine that was not started.
  EXPECT_EQ(loose.startRoutine(oneFrame()), 0u);
  EXPECT_TRUE(log.contains("Routine not started"));
}

// Scene files written by each case into a scratch data folder.
class SceneFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    journal().clear();
    // Clears what an interrupted run with the same process id may have left, so a case sees only
    // the files it writes.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before the engine reads it. An existing file is replaced.
  void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  static EngineServices services(const std::filesystem::path& assets) {
    EngineServices s;
    s.assets = assets;
    return s;
  }
  // The process id keeps test processes running side by side out of each other's folders.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("varnholt-scene-files-" + std::to_string(::getpid()));
  // Must be declared after dir, because members are initialised in declaration order and the
  // engine takes its path from dir.
  Engine engine{services(dir)};
};

TEST_F(SceneFileTest, MalformedFilesFailWithAMessageInsteadOfCrashingOrHanging) {
  write("prefabs/Row.json", R"({"name": "Row", "children": [{"name": "Label"}]})");
  write("prefabs/Loop.json", R"({"name": "L", "children": [{"prefab": "Loop"}, {"prefab": "Loop"}]})");
  write("prefabs/Indirect.json", R"({"name": "I", "children": [{"prefab": "Loop2"}]})");
  write("prefabs/Loop2.json", R"({"name": "J", "children": [{"prefab": "Indirect"}]})");
  // Twenty thousand nested objects, about 580,000 characters. A reader that recursed freely could
  // exhaust its stack, so the depth limit has to act while the text is being read.
  std::string deep;
  for (int i = 0; i < 20000; ++i) deep += R"({"name": "n", "children": [)";
  deep += R"({"name": "n"})";
  for (int i = 0; i < 20000; ++i) deep += "]}";
  struct Case {
    std::string scene;
    std::string message;
  };
  // Two of the prefabs include themselves, one directly and one by way of another. Seventy nested
  // lists trip the same depth limit as nested objects. A "set" path may not leave its instance,
  // not even by going down and up again as in "Label/..". 3000000000 does not fit an int, nor
  // 1e300 a float.
  const std::vector<Case> cases = {
      {R"({"objects": [{"prefab": "Row", "name": 5}]})", "every object needs a \"name\""},
      {R"({"objects": [{"name": 5, "with": {}}]})", "\"with\" and \"set\" go with a \"prefab\""},
      {R"({"objects": [{"name": ["x"], "colour": 1}]})", "?: unknown key \"colour\""},
      {R"({"objects": [{"prefab": "Loop"}]})", "prefab Loop includes itself"},
      {R"({"objects": [{"prefab": "Indirect"}]})", "prefab Indirect includes itself"},
      {R"({"objects": [)" + deep + "]}", "nests more than 64 levels deep"},
      {R"({"objects": )" + std::string(70, '[') + std::string(70, ']') + "}",
       "nests more than 64 levels deep"},
      {R"({"objects": [{"name": "Out"}, {"prefab": "Row", "set": {"../Out": {"active": false}}}]})",
       "\"set\" path \"../Out\" leaves the instance"},
      {R"({"objects": [{"prefab": "Row", "set": {"Label/..": {"active": false}}}]})", "leaves the instance"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": 3000000000}]}]})",
       "Recorder.count: expected int"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "count": -3000000000}]}]})",
       "Recorder.count: expected int"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "weight": 1e300}]}]})",
       "Recorder.weight: expected float"},
      {R"({"objects": [{"name": "A", "rotation": 1e300}]})", "\"rotation\" must be a number"},
      {R"({"objects": [{"name": "A", "position": [1e300, 0]}]})", "\"position\" must be"},
  };
  for (const Case& c : cases) {
    // The same file is rewritten for every case, so the engine has to read it afresh at each load.
    write("scenes/Case.json", c.scene);
    LogCapture log;
    // The message shows only the start of the scene, since the deeply nested case would flood the
    // output.
    EXPECT_FALSE(engine.loadSceneNow("Case")) << c.scene.substr(0, 200);
    EXPECT_NE(engine.loadError().find(c.message), std::string::npos) << c.scene.substr(0, 200) << "\n"
                                                                       << engine.loadError();
  }
}

TEST_F(SceneFileTest, APrefabPointingIntoTheSceneIsReadAgainAfterALoad) {
  write("scenes/Case.json", R"({"objects": [{"name": "Target", "components": [{"type": "Recorder"}]}]})");
  write("prefabs/Pointer.json", R"({"name": "P", "components": [{"type": "Recorder", "peer": "Target"}]})");
  ASSERT_TRUE(engine.loadSceneNow("Case"));
  // Asking now makes the engine read the template while the first Target exists. The load that
  // follows destroys that Target, so a template kept as it was would have lost its peer.
  ASSERT_NE(engine.prefab("Pointer"), nullptr);
  ASSERT_TRUE(engine.loadSceneNow("Case"));
  const GameObject* tmpl = engine.prefab("Pointer");
  ASSERT_NE(tmpl, nullptr);
  GameObject* copy = engine.instantiate(*tmpl);
  EXPECT_EQ(copy->getComponent<Recorder>()->peer.get(), engine.find("Target")->getComponent<Recorder>())
      << "the copy points at the new scene's object";
}

// Twenty thousand roots, each pointing at the one before it: the scene builds,
// every reference lands, and it goes again in scene order.
TEST_F(SceneFileTest, ASceneOfManyRootsBuildsResolvesAndGoesInOrder) {
  constexpr int kRoots = 20000;
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < kRoots; ++i) {
    const std::string n = std::to_string(i);
    // The first root has no predecessor and gets no peer. Root 2 becomes an object named R2 with
    // label "2" and peer "R1".
    const std::string peer = i ? R"(, "peer": "R)" + std::to_string(i - 1) + R"(")" : "";
    scene += (i ? "," : "") + std::string(R"({"name": "R)") + n + R"(", "components": [{"type": "Recorder", "label": ")" +
             n + R"(")" + peer + "}]}";
  }
  scene += "]}";
  write("scenes/Many.json", scene);
  write("scenes/Empty.json", R"({"objects": []})");
  ASSERT_TRUE(engine.loadSceneNow("Many")) << engine.loadError();
  ASSERT_EQ(engine.roots().size(), static_cast<std::size_t>(kRoots));
  // The name is written out and has to follow kRoots if that number changes.
  auto* last = engine.find("R19999")->getComponent<Recorder>();
  ASSERT_NE(last->peer.get(), nullptr);
  EXPECT_EQ(last->peer->label, "19998");
  EXPECT_EQ(engine.find("R1")->getComponent<Recorder>()->peer->label, "0");
  engine.frame(1.0 / 60);
  journal().clear();
  ASSERT_TRUE(engine.loadSceneNow("Empty"));
  std::vector<std::string> destroyed;
  for (const std::string& line : journal()) {
    // Teardown also writes deactivate lines; only the destroy lines are kept, so the count equals
    // the number of roots.
    if (line.starts_with("destroy ")) destroyed.push_back(line);
  }
  ASSERT_EQ(destroyed.size(), static_cast<std::size_t>(kRoots));
  EXPECT_EQ(destroyed.front(), "destroy 0");
  EXPECT_EQ(destroyed[1], "destroy 1");
  EXPECT_EQ(destroyed.back(), "destroy 19999");
  EXPECT_TRUE(engine.roots().empty());
  EXPECT_EQ(engine.find("R5"), nullptr);
}

// Ten prefabs, each holding ten of the next: ten billion objects if nothing
// stopped them. The build stops at its budget and names the file it was in.
TEST_F(SceneFileTest, APrefabExpansionPastTheObjectBudgetStopsWithTheFilesName) {
  for (int level = 0; level < 10; ++level) {
    std::string children;
    for (int i = 0; i < 10; ++i) {
      children += std::string(i ? "," : "") + R"({"prefab": "Fan)" + std::to_string(level + 1) + R"("})";
    }
    // The last level gets an empty child list, which ends the chain without asking for a prefab
    // Fan10.
    write("prefabs/Fan" + std::to_string(level) + ".json",
          R"({"name": "F", "children": [)" + (level < 9 ? children : "") + "]}");
  }
  write("scenes/Bomb.json", R"({"objects": [{"name": "Keep"}, {"prefab": "Fan0"}]})");
  write("scenes/Small.json", R"({"objects": [{"name": "Keep"}, {"prefab": "Fan5"}]})");
  // Fan5 expands to 1 + 10 + 100 + 1,000 + 10,000 objects. This load shows that the budget leaves
  // room for large scenes, and provides the scene that the failed load must leave in place.
  ASSERT_TRUE(engine.loadSceneNow("Small")) << engine.loadError();
  EXPECT_EQ(engine.find("F")->childCount(), 10u) << "eleven thousand objects are well within the budget";
  LogCapture log;
  EXPECT_FALSE(engine.loadSceneNow("Bomb"));
  // Only the common start of the prefab names is checked, since the file in which the budget runs
  // out depends on the order of building.
  EXPECT_NE(engine.loadError().find("prefabs/Fan"), std::string::npos) << engine.loadError();
  EXPECT_NE(engine.loadError().find("expands past " + std::to_string(SceneBuilder::kMaxObjects) + " objects"),
            std::string::npos)
      << engine.loadError();
  EXPECT_TRUE(log.contains("Scene not loaded"));
  EXPECT_EQ(engine.sceneName(), "Small") << "the scene that was there stays";
  EXPECT_NE(engine.find("Keep"), nullptr);
}

TEST_F(SceneFileTest, NumbersThatFitTheFieldAreRead) {
  write("scenes/Case.json",
        R"({"objects": [{"name": "A", "set": {}, "prefab": "Row", "components": [{"type": "Recorder", "count": 2147483647, "weight": 2.5}]}]})");
  write("prefabs/Row.json", R"({"name": "Row", "children": [{"name": "Label"}]})");
  ASSERT_TRUE(engine.loadSceneNow("Case")) << engine.loadError();
  // The instance answers to the name given in the scene, A, not to the prefab's own name Row, and
  // it carries the component listed beside the prefab. An empty "set" is accepted.
  auto* r = engine.findAny("A")->getComponent<Recorder>();
  EXPECT_EQ(r->count, 2147483647);
  EXPECT_EQ(r->weight, 2.5f);
}

// A world scene's skeleton: several roots with places left for the world's own
// objects, parameter tables read in order, and the faults a designer makes.
class SkeletonTest : public SceneFileTest {
 protected:
  // The base SetUp has to run first: it empties the scratch folder and would delete the prefabs
  // written here.
  void SetUp() override {
    SceneFileTest::SetUp();
    // First, Box (with a place for more children), the user's roots, Last.
    write("prefabs/Skeleton.json", R"(
      // Order matters.
      {"params": {"title": "none", "more": [], "roots": []},
       "objects": [
         {"name": "First", "components": [{"type": "Recorder", "label": "${title}"}]},
         {"name": "Box", "children": [{"name": "Own"}, "${more}"]},
         "${roots}",
         {"name": "Last", "children": [{"prefab": "Card", "with": [{"w": 10, "label": "kept"}, {"w": 30}]}]}]})");
    // Joins two parameters into one label, so the tests can see which table supplied each part;
    // the defaults alone would give "card 1".
    write("prefabs/Card.json", R"({"params": {"w": 1, "label": "card"}, "name": "Card",
      "components": [{"type": "Recorder", "label": "${label} ${w}"}]})");
  }
  std::vector<std::string> names(const std::vector<std::unique_ptr<GameObject>>& objects) const {
    std::vector<std::string> out;
    for (const auto& o : objects) out.push_back(o->name());
    return out;
  }
  // The path must lead to an object with a Recorder; neither step is checked for null.
  std::string label(const std::string& path) const { return engine.findAny(path)->getComponent<Recorder>()->label; }
};

TEST_F(SkeletonTest, ItsRootsJoinTheSceneInItsOrderWithTheWorldsOwnInTheirPlaces) {
  write("scenes/Case.json", R"({"objects": [
    {"name": "Before"},
    {"prefab": "Skeleton", "with": {"title": "Graveyard", "more": [{"name": "X"}, {"name": "Y"}],
                                    "roots": [{"name": "Service"}]},
     "set": {"Last/Card": {"Recorder": {"label": "set"}}, "Box/Own": {"active": false}}},
    {"name": "After"}]})");
  ASSERT_TRUE(engine.loadSceneNow("Case")) << engine.loadError();
  // The skeleton's roots take the place of its entry between Before and After, and Service fills
  // the place left between Box and Last. No object of the skeleton's own wraps them.
  EXPECT_EQ(names(engine.roots()), (std::vector<std::string>{"Before", "First", "Box", "Service", "Last", "After"}));
  EXPECT_EQ(names(engine.findAny("Box")->children()), (std::vector<std::string>{"Own", "X", "Y"}));
  EXPECT_EQ(label("First"), "Graveyard");
  // "set" acts after the parameters, so it replaces the label the two tables would have produced.
  EXPECT_EQ(label("Last/Card"), "set") << "\"set\" paths start at the skeleton's roots";
  EXPECT_FALSE(engine.findAny("Box/Own")->activeSelf());
}

TEST_F(SkeletonTest, EmptyPlacesLeaveNothingAndLaterParameterTablesWin) {
  // With no parameters given, the lists default to empty and the title to "none", so both places
  // must vanish without leaving an object behind.
  write("scenes/Case.json", R"({"objects": [{"prefab": "Skeleton"}]})");
  ASSERT_TRUE(engine.loadSceneNow("Case")) << engine.loadError();
  EXPECT_EQ(names(engine.roots()), (std::vector<std::string>{"First", "Box", "Last"}));
  EXPECT_EQ(names(engine.findAny("Box")->children()), (std::vector<std::string>{"Own"}));
  EXPECT_EQ(label("First"), "none");
  EXPECT_EQ(label("Last/Card"), "kept 30") << "the second table overrides w and leaves label";
}

TEST_F(SkeletonTest, WrittenWrongItFailsWithAMessageNamingTheFault) {
  // Two prefabs that are wrong in themselves, one mixing the several-roots form with the
  // single-object form and one with no roots at all.
  write("prefabs/Extra.json", R"({"objects": [{"name": "A"}], "name": "B"})");
  write("prefabs/Nothing.json", R"({"objects": []})");
  struct Case {
    std::string scene;
    std::string message;
  };
  // A misspelt parameter is reported, not ignored, also when it stands in the second of two
  // tables. A prefab of several roots has no single object to rename or to hang under a parent, so
  // "name" and use as a child are refused, and a "set" path has to name one of its roots.
  const std::vector<Case> cases = {
      {R"({"objects": [{"prefab": "Skeleton", "with": {"tilte": "x"}}]})", "prefab Skeleton has no parameter \"tilte\""},
      {R"({"objects": [{"prefab": "Card", "with": [{"w": 2}, {"colour": 1}]}]})", "has no parameter \"colour\""},
      {R"({"objects": [{"prefab": "Card", "with": [{"w": 2}, 5]}]})", "must be an object or a list of objects"},
      {R"({"objects": [{"name": "P", "children": [{"prefab": "Skeleton"}]}]})",
       "stands only among a scene's objects"},
      {R"({"objects": [{"prefab": "Skeleton", "name": "World"}]})", "takes only \"with\" and \"set\", not \"name\""},
      {R"({"objects": [{"prefab": "Skeleton", "set": {"Nowhere/Card": {"active": false}}}]})",
       "\"set\" names no child \"Nowhere/Card\""},
      {R"({"objects": [{"prefab": "Skeleton", "set": {"": {"active": false}}}]})", "\"set\" names no child \"\""},
      {R"({"objects": [{"prefab": "Skeleton", "set": {"Box/../Last": {"active": false}}}]})", "leaves the instance"},
      {R"({"objects": [{"prefab": "Extra"}]})", "prefabs/Extra.json: unknown key \"name\" beside \"objects\""},
      {R"({"objects": [{"prefab": "Nothing"}]})", "\"objects\" must be a list of objects"},
  };
  for (const Case& c : cases) {
    write("scenes/Case.json", c.scene);
    LogCapture log;
    EXPECT_FALSE(engine.loadSceneNow("Case")) << c.scene;
    EXPECT_NE(engine.loadError().find(c.message), std::string::npos) << c.scene << "\n" << engine.loadError();
  }
  LogCapture log;
  // A template is one object to copy, which several roots cannot supply, so the answer is null
  // with a logged reason.
  EXPECT_EQ(engine.prefab("Skeleton"), nullptr) << "a skeleton is no template to copy";
  EXPECT_TRUE(log.contains("a prefab of several roots is built only into a scene"));
}

}  // namespace
}  // namespace vh
