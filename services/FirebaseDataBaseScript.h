// The cloud save on "TimeTracker": a copy of the main world's progress kept in
// the cloud database under the signed-in user ("users/<id>/android"), so that a
// player who reinstalls can take it back.
//
// - Two files in the data folder: the mirror "GameData_Bitcoin.json" (rewritten
//   by each save cycle, uploaded whole) and the cloud copy
//   "FirebaseGameData_Bitcoin.json" (what the cloud held at install, shown by
//   the restore question and read by the restore). Both start as the template.
// - Save cycles every `TimeToSave` s once signed in and connected, at each
//   pause, and at the question's local answer; only in "MainScene" and only
//   once the question is settled does a cycle write the mirror and upload it
//   3 s later. Nothing is uploaded before the question is settled.
// - The cloud copy is retaken from the first notification carrying a document
//   while the question is unsettled and the copy is not the signed-in user's,
//   so nobody is shown or given the template.
// - A restore (the cloud answer, "OnLoadFirebaseDatabase") runs only for a copy
//   of the signed-in user that passes CloudSaveRules::validate; otherwise it
//   writes nothing, logs why, and the question stays unsettled. From the
//   restore to the reload 0.5 s later save cycles are held, and every restored
//   key is written again in the frame that opens "SplashScreen".
// - A cloud document neither restored nor chosen is kept as
//   "cloud-previous-<time>.json" before the first upload replaces it.
// - Threads: the database's notifications arrive through the bus on the main
//   thread; save cycles, uploads and files are main-thread only. Files are
//   written whole to a temporary file, then renamed (DataFolder).
// - The user id and name never reach the log.
#pragma once

#include <optional>
#include <string>

#include "platform/cloud_database.h"
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/json_text.h"
#include "services/CloudSaveRules.h"

class FirebaseDataBaseScript final : public vh::Component {
 public:
  // Settings.
  float TimeToSave = 10;  // while the timer runs, the seconds left
  std::string mainsceneName = "PalvexMainScene";
  std::string Currency_2 = "Programmers";
  std::string Currency_3 = "Gold";
  // The longest all-business milestone list a restore accepts (the upgrade
  // lists are held to their catalogues).
  int maxMilestones = 64;

  // State others read.
  bool hasExistingData = false;
  bool OnStartTime = false;
  double Chips = 0;
  std::string UserCash;
  std::string DataSave;
  // How often the launch started the cloud save in this run.
  int starts = 0;

  static void fields(vh::Fields<FirebaseDataBaseScript>& f);

  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;
  void onPause(bool paused) override;
  void onDestroy() override;

  // Called by the launch after every successful cloud sign-in.
  void StartFirebaseDataBase();
  // One save cycle.
  void OnSaveDataBase();
  // The question's local answer (through the seam's sink): the cloud's document
  // was shown and turned down, so the upload may replace it; then a save cycle.
  void OnUseLocalData();
  double FirebaseDataChips();
  double FirebaseDataCash();
  // The first notification of the user's node has arrived.
  bool firstAnswer() const { return firstAnswer_; }
  // The cloud copy's "DateSave", "" when it has none.
  std::string cloudDateSave();
  // The restore's 0.5 s window is open.
  bool restoring() const { return restoring_.has_value(); }

  // At every scene end: a restore's keys written a last time once the old
  // world's objects are gone (installed once, at start-up).
  static void atSceneEnd(vh::Engine& engine);

  // The files, by name in the data folder.
  static constexpr const char* kMirror = "GameData_Bitcoin.json";
  static constexpr const char* kCloudCopy = "FirebaseGameData_Bitcoin.json";

 private:
  CloudSaveRules::Names names() const;
  vh::Json readDocument(const char* file);
  bool writeDocument(const char* file, const vh::Json& doc);
  void onConnected(const vh::CloudSnapshot& s);
  void onUserNode(const vh::CloudSnapshot& s);
  void retakeCloudCopy(const vh::CloudSnapshot& s);
  void keepUnaccountedDocument();
  void OnLoadFirebaseDatabase();
  void rewriteRestoredKeys();
  vh::Routine UploadData();
  vh::Routine EnterRestoredWorld();
  std::string nodePath() const { return "users/" + UserID + "/" + platformNode; }
  bool signedIn() const;

  bool isNewInstall = false;
  bool hasFinishTutorial = false;
  float TimeToSaveTemp = 10;
  std::string UserID, UserName;
  std::string platformNode;
  std::string datalocation;

  bool firstAnswer_ = false;
  bool connectedOnce_ = false;
  vh::Cloud::Subscription connection_ = 0, userNode_ = 0;
  // The node's document as the latest notification had it, and whether the
  // player has taken it (restore) or turned it down (local answer).
  std::optional<std::string> cloudDocument_;
  bool documentAccounted_ = false;
  bool uploadedOnce_ = false;
  // The mirror as this device last uploaded it (the node holds it, if anything).
  std::string lastMirror_;
  // The mirror as this component last wrote or read it: a cycle whose file
  // still holds that text takes the parsed document from here.
  std::string mirrorText_;
  vh::Json mirrorDoc_;
  vh::Json readMirror();
  // The copy being restored, until the reload.
  std::optional<vh::Json> restoring_;
  bool reloadAsked_ = false;
  bool listening_ = false;
};
