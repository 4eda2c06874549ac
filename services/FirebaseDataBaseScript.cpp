#include "services/FirebaseDataBaseScript.h"

#include <climits>

#include "economy/UnitPricing.h"
#include "platform/culture.h"
#include "platform/date_time.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/save_store.h"
#include "platform/wall_clock.h"
#include "services/SignInOnClick.h"
#include "upgrades/UpgradeCatalogue.h"
#include "worlds/CloudSaveHooks.h"

VH_COMPONENT(FirebaseDataBaseScript);

namespace {

using vh::Json;

FirebaseDataBaseScript* onTimeTracker(const vh::Engine& engine) {
  vh::GameObject* o = engine.find("TimeTracker");
  return o ? o->getComponent<FirebaseDataBaseScript>() : nullptr;
}

// The restore question reads the cloud save through the worlds' seam, and its
// local answer asks for a save cycle through it.
[[maybe_unused]] const bool seamFilled = [] {
  CloudSaveHooks::setSource([](const vh::Engine& engine) -> std::optional<CloudSaveHooks::CloudView> {
    FirebaseDataBaseScript* c = onTimeTracker(engine);
    if (!c) return std::nullopt;
    const auto* signIn = c->gameObject().getComponent<SignInOnClick>();
    CloudSaveHooks::CloudView v;
    v.isConnected = signIn && signIn->isConnected;
    v.firstAnswer = c->firstAnswer();
    v.hasExistingData = c->hasExistingData;
    v.chips = c->FirebaseDataChips();
    v.cash = c->FirebaseDataCash();
    v.DataSave = c->DataSave;
    v.cloudDateSave = c->cloudDateSave();
    return v;
  });
  CloudSaveHooks::setSaveDataBase([](vh::Engine& engine) {
    if (FirebaseDataBaseScript* c = onTimeTracker(engine)) c->OnUseLocalData();
  });
  return true;
}();

[[maybe_unused]] const bool restoredKeysGuarded = [] {
  vh::Engine::atEverySceneEnd(&FirebaseDataBaseScript::atSceneEnd);
  return true;
}();

bool isSideWorld(const std::string& scene) { return scene == "Resort" || scene == "Banker"; }

}  // namespace

void FirebaseDataBaseScript::fields(vh::Fields<FirebaseDataBaseScript>& f) {
  f("TimeToSave", &FirebaseDataBaseScript::TimeToSave)("mainsceneName", &FirebaseDataBaseScript::mainsceneName)(
      "Currency_2", &FirebaseDataBaseScript::Currency_2)("Currency_3", &FirebaseDataBaseScript::Currency_3)(
      "maxMilestones", &FirebaseDataBaseScript::maxMilestones)("hasExistingData",
                                                               &FirebaseDataBaseScript::hasExistingData)(
      "OnStartTime", &FirebaseDataBaseScript::OnStartTime)("Chips", &FirebaseDataBaseScript::Chips)(
      "UserCash", &FirebaseDataBaseScript::UserCash)("DataSave", &FirebaseDataBaseScript::DataSave)(
      "starts", &FirebaseDataBaseScript::starts);
}

CloudSaveRules::Names FirebaseDataBaseScript::names() const {
  return CloudSaveRules::Names{mainsceneName, Currency_2, Currency_3};
}

bool FirebaseDataBaseScript::signedIn() const { return !UserID.empty(); }

void FirebaseDataBaseScript::onCreate() {}

// ---- files

// A file of ours that does not read as a document is moved aside and made again
// from the template: the game goes on, and what was there stays for a look.
Json FirebaseDataBaseScript::readDocument(const char* file) {
  std::string error;
  std::optional<std::string> text = files().readText(file, &error);
  if (text) {
    if (std::optional<Json> doc = vh::parseJson(*text, &error); doc && doc->is_object()) return *doc;
    if (error.empty()) error = "not an object";
    const std::string aside = std::string(file) + ".corrupt-" + vh::fileNameTime(clock().utcNow());
    files().rename(file, aside);
    vh::logLine("FirebaseDataBaseScript: " + std::string(file) + " is unreadable (" + error + "); moved aside as " +
                aside + ", made again from the template");
  }
  Json doc = CloudSaveRules::templateDocument(names());
  writeDocument(file, doc);
  return doc;
}

// The mirror, parsed again only when its text is not what was last seen (the
// large upgrade lists make a parse the dearest part of a cycle).
Json FirebaseDataBaseScript::readMirror() {
  const std::optional<std::string> text = files().readText(kMirror);
  if (text && !mirrorText_.empty() && *text == mirrorText_) return mirrorDoc_;
  return readDocument(kMirror);
}

bool FirebaseDataBaseScript::writeDocument(const char* file, const Json& doc) {
  std::string error;
  std::string text = vh::jsonText(doc);
  if (files().writeText(file, text, &error)) {
    if (std::string_view(file) == kMirror) {
      mirrorText_ = std::move(text);
      mirrorDoc_ = doc;
    }
    return true;
  }
  vh::logLine("FirebaseDataBaseScript: cannot write " + std::string(file) + " (" + error + ")");
  return false;
}

// ---- life

void FirebaseDataBaseScript::onActivate() {
  if (!listening_) {
    listenFor<int>("OnLoadFirebaseDatabase", [this](int) { OnLoadFirebaseDatabase(); });
    listening_ = true;
  }
  TimeToSaveTemp = TimeToSave;
  datalocation = (files().root() / kMirror).string();
  if (files().exists(kMirror)) {
    lastMirror_ = vh::jsonText(readDocument(kMirror));
    isNewInstall = false;
    return;
  }
  const Json doc = CloudSaveRules::templateDocument(names());
  writeDocument(kMirror, doc);
  writeDocument(kCloudCopy, doc);
  lastMirror_ = vh::jsonText(doc);
  isNewInstall = true;
  // A player past tutorial step 11 before the mirror existed has settled the
  // question by playing: the local progress is what goes up.
  const std::vector<bool> steps = save().getBoolArray("TotalTutorial");
  if (steps.size() > 11 && steps[11]) save().setInt("OnShowRestorDataPopup", 1);
}

void FirebaseDataBaseScript::onDeactivate() {
  stopListening("OnLoadFirebaseDatabase");
  listening_ = false;
}

void FirebaseDataBaseScript::onDestroy() {
  if (vh::Cloud* cloud = vh::Cloud::find(&engine())) {
    if (connection_) cloud->unsubscribe(connection_);
    if (userNode_) cloud->unsubscribe(userNode_);
  }
  connection_ = userNode_ = 0;
}

void FirebaseDataBaseScript::StartFirebaseDataBase() {
  ++starts;
  if (const auto* signIn = gameObject().getComponent<SignInOnClick>()) {
    UserID = signIn->FirebaseUID;
    UserName = signIn->DisableName;
  }
  platformNode = "android";
  if (connection_ || connectedOnce_) return;
  connection_ = vh::Cloud::of(engine()).subscribe(std::string(vh::kCloudConnectedPath),
                                                  [this](const vh::CloudSnapshot& s) { onConnected(s); });
}

void FirebaseDataBaseScript::onConnected(const vh::CloudSnapshot& s) {
  if (connectedOnce_ || !s.value.is_boolean() || !s.value.get<bool>()) return;
  connectedOnce_ = true;
  vh::Cloud& cloud = vh::Cloud::of(engine());
  cloud.unsubscribe(connection_);
  connection_ = 0;
  userNode_ = cloud.subscribe(nodePath(), [this](const vh::CloudSnapshot& v) { onUserNode(v); });
  OnStartTime = true;
}

void FirebaseDataBaseScript::onUserNode(const vh::CloudSnapshot& s) {
  if (s.bad) return;  // logged by the database; the files keep what they hold
  if (!s.value.is_object() && !s.value.is_null()) {
    vh::logLine("FirebaseDataBaseScript: a notification of the user's node that is not an object was skipped");
    return;
  }
  const bool first = !firstAnswer_;
  firstAnswer_ = true;
  const Json* id = s.child("UserId");
  if (!s.value.is_object() || !id) {
    vh::logLine("No Data");
    hasExistingData = false;
    cloudDocument_.reset();
  } else {
    vh::logLine("Has Data");
    hasExistingData = true;
    cloudDocument_ = s.raw;
    retakeCloudCopy(s);
  }
  // The question waits for this first answer; ask it again now it can be settled.
  if (first && !save().exists("OnShowRestorDataPopup")) bus().send("OnShowRestorDataPopup", 0, 0, this);
}

// The cloud copy is what the cloud held for this user: taken at the first
// document after install, and again whenever the question is still open and
// the copy is not this user's (the template, or another user's), so nobody is
// shown or given what is not theirs.
void FirebaseDataBaseScript::retakeCloudCopy(const vh::CloudSnapshot& s) {
  const bool settled = save().exists("OnShowRestorDataPopup");
  Json copy = readDocument(kCloudCopy);
  const Json* copyId = copy.contains("UserId") ? &copy["UserId"] : nullptr;
  const bool copyIsTheUsers = copyId && copyId->is_string() && copyId->get_ref<const std::string&>() == UserID;
  if (!isNewInstall && (settled || copyIsTheUsers)) return;
  isNewInstall = false;
  copy = readDocument(kMirror);
  auto take = [&](const std::string& key, bool (Json::*isType)() const noexcept, const char* type) {
    const Json* v = s.child(key);
    if (!v) return;
    if (!((*v).*isType)()) {
      vh::logLine("FirebaseDataBaseScript: the cloud's " + key + " is not " + type + "; skipped");
      return;
    }
    copy[key] = *v;
  };
  take("UserId", &Json::is_string, "a text");
  take("DateSave", &Json::is_string, "a text");
  take(Currency_3, &Json::is_number, "a number");
  take("OpenResort", &Json::is_string, "a text");
  take("OpenOldSchool", &Json::is_string, "a text");
  take(mainsceneName, &Json::is_object, "an object");
  take("TutorialTrigger", &Json::is_object, "an object");
  writeDocument(kCloudCopy, copy);
}

void FirebaseDataBaseScript::onFrame() {
  if (!OnStartTime || restoring_) return;
  TimeToSave -= time().dt();
  if (TimeToSave < 0) {
    TimeToSave = TimeToSaveTemp;
    OnSaveDataBase();
  }
}

void FirebaseDataBaseScript::onPause(bool paused) {
  if (paused) OnSaveDataBase();
}

// ---- the save cycle

void FirebaseDataBaseScript::OnSaveDataBase() {
  const std::string& scene = engine().sceneName();
  if (scene != "MainScene" && !isSideWorld(scene)) return;
  // Between a restore and the reload nothing may write over the restored keys.
  if (restoring_) return;
  hasFinishTutorial = save().exists("OnShowRestorDataPopup");
  const auto* signIn = gameObject().getComponent<SignInOnClick>();
  if (signIn && signIn->isConnected) bus().send("OnFirebaseReport", 0, 0, this);
  if (!signedIn() || !connectedOnce_ || !hasFinishTutorial || scene != "MainScene") return;

  vh::logLine("Saving");
  CloudSaveRules::Who who{UserID, UserName, ""};
  DataSave = culture().formatDate(vh::localNow(clock()), "yyyy-MM-dd hh:mm:ss tt");
  who.dateSave = DataSave;
  Json doc = readMirror();
  CloudSaveRules::fillDocument(doc, save(), names(), who);
  Chips = save().getDouble("TotalGold", 10);
  UserCash = CloudSaveRules::numberText(save().getDouble("TotalMoney_Bitcoin", 100));
  writeDocument(kMirror, doc);
  startRoutine(UploadData());
}

void FirebaseDataBaseScript::OnUseLocalData() {
  // The sink also settles a question with nothing in the cloud; only a document
  // that was there to be shown counts as turned down.
  if (hasExistingData) documentAccounted_ = true;
  OnSaveDataBase();
}

vh::Routine FirebaseDataBaseScript::UploadData() {
  for (const char* what : {" Gold Unlocked", " Angel Unlocked", " Cash Unlocked"}) {
    co_await vh::waitSeconds(1);
    vh::logLine(engine().sceneName() + what);
  }
  std::optional<std::string> text = files().readText(kMirror);
  if (text) {
    if (!uploadedOnce_) keepUnaccountedDocument();
    vh::Cloud::of(engine()).setRawJson(nodePath(), *text);
    uploadedOnce_ = true;
    lastMirror_ = *text;
  }
  OnStartTime = true;
  TimeToSave = TimeToSaveTemp;
}

// No progress is lost to a silent settlement: a document in the cloud that the
// player neither took back nor turned down, and that is not this device's own
// last upload, is kept beside the save before the first upload replaces it.
void FirebaseDataBaseScript::keepUnaccountedDocument() {
  if (!cloudDocument_ || documentAccounted_) return;
  const std::optional<Json> cloud = vh::parseJson(*cloudDocument_);
  const std::optional<Json> ours = vh::parseJson(lastMirror_);
  if (cloud && ours && *cloud == *ours) return;
  const std::string name = "cloud-previous-" + vh::fileNameTime(clock().utcNow()) + ".json";
  std::string error;
  if (files().writeText(name, *cloudDocument_, &error)) {
    vh::logLine("FirebaseDataBaseScript: the cloud held progress that was neither restored nor chosen; kept as " +
                name + " before the upload replaces it");
  } else {
    vh::logLine("FirebaseDataBaseScript: cannot keep the cloud's earlier progress as " + name + " (" + error + ")");
  }
  documentAccounted_ = true;
}

// ---- what the question reads

double FirebaseDataBaseScript::FirebaseDataChips() {
  const Json copy = readDocument(kCloudCopy);
  const auto it = copy.find(Currency_3);
  return it == copy.end() ? 0 : CloudSaveRules::readNumber(*it, culture()).value_or(0);
}

double FirebaseDataBaseScript::FirebaseDataCash() {
  const Json copy = readDocument(kCloudCopy);
  const auto node = copy.find(mainsceneName);
  if (node == copy.end() || !node->is_object() || !node->contains("UserCash")) return 0;
  return CloudSaveRules::readNumber((*node)["UserCash"], culture()).value_or(0);
}

std::string FirebaseDataBaseScript::cloudDateSave() {
  const Json copy = readDocument(kCloudCopy);
  const auto it = copy.find("DateSave");
  return it != copy.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// ---- the restore

void FirebaseDataBaseScript::OnLoadFirebaseDatabase() {
  // A second answer during a restore changes nothing.
  if (restoring_) return;
  std::string error;
  const std::optional<std::string> text = files().readText(kCloudCopy, &error);
  std::optional<Json> copy = text ? vh::parseJson(*text, &error) : std::nullopt;
  if (!copy) {
    vh::logLine("FirebaseDataBaseScript: no restore: the cloud copy does not read (" + error + ")");
    return;
  }
  CloudSaveRules::Limits limits;
  limits.levelCap = UnitPricing::kMaxLevel;
  limits.milestones = static_cast<std::size_t>(std::max(0, maxMilestones));
  if (std::optional<std::string> key = UpgradeCatalogue::keyForScene(engine().tables(), "MainScene")) {
    using List = UpgradeCatalogue::List;
    // A list is first saved at twice its catalogue's length (upgrades/UpgradeRows).
    if (auto rows = UpgradeCatalogue::read(engine().tables(), List::Cash, *key)) limits.cashUpgrades = 2 * rows->size();
    if (auto rows = UpgradeCatalogue::read(engine().tables(), List::Programmer, *key)) {
      limits.programmerUpgrades = 2 * rows->size();
    }
  }
  const std::string why = CloudSaveRules::validate(*copy, UserID, names(), limits, culture());
  if (!why.empty()) {
    vh::logLine("FirebaseDataBaseScript: no restore: " + why + "; nothing was written");
    return;
  }
  // The mirror becomes the cloud's progress; the next upload sends it back
  // with the device's values refreshed from the restored keys.
  files().writeText(kMirror, *text);
  mirrorText_.clear();
  lastMirror_ = *text;
  documentAccounted_ = true;
  CloudSaveRules::restore(*copy, save(), names(), culture());
  restoring_ = std::move(*copy);
  reloadAsked_ = false;
  startRoutine(EnterRestoredWorld());
}

vh::Routine FirebaseDataBaseScript::EnterRestoredWorld() {
  co_await vh::waitSeconds(0.5f);
  // The running world may have paid out in the half second: the restored
  // values are the ones the reloaded world must read.
  rewriteRestoredKeys();
  reloadAsked_ = true;
  engine().loadScene("SplashScreen");
}

void FirebaseDataBaseScript::rewriteRestoredKeys() {
  if (restoring_) CloudSaveRules::restore(*restoring_, save(), names(), culture(), false);
}

// The old world's components save as they go, after the frame's last step:
// once they are gone the restored keys are written a last time.
void FirebaseDataBaseScript::atSceneEnd(vh::Engine& engine) {
  vh::GameObject* o = engine.findAny("TimeTracker");
  FirebaseDataBaseScript* c = o ? o->getComponent<FirebaseDataBaseScript>() : nullptr;
  if (!c || !c->restoring_ || !c->reloadAsked_) return;
  c->rewriteRestoredKeys();
  c->restoring_.reset();
  c->reloadAsked_ = false;
}
