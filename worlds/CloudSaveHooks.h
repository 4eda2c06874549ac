// What the restore question (shell/TutorialManager) asks of the cloud save and
// the launch sign-in on "TimeTracker" (services/FirebaseDataBaseScript,
// services/SignInOnClick). The shell and the services never include each other:
// the services fill the source and the sink here once at start-up, the
// tutorial reads through them. Without a source, "TimeTracker" has no cloud
// save, so the question is never asked; without a sink a local answer uploads
// nothing.
// Threads: main thread only. The cloud's answers arrive on a worker, but the
// cloud save records them on the main thread before any read here, so a view
// is a plain copy of fields.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vh {
class Engine;
}

namespace CloudSaveHooks {

// What the question reads, as it stands this frame.
struct CloudView {
  bool isConnected = false;      // SignInOnClick.isConnected
  bool firstAnswer = false;      // the first notification of the user's node has arrived
  bool hasExistingData = false;  // the cloud holds a document for the signed-in user
  double chips = 0;              // FirebaseDataChips(): the cloud copy's "Gold"
  double cash = 0;               // FirebaseDataCash(): the cloud copy's main-world "UserCash"
  std::string DataSave;          // this device's last save cycle in the run, "" before the first
  std::string cloudDateSave;     // the cloud copy's "DateSave", "" when it has none
};

// Empty when the object "TimeTracker" is missing or carries no cloud save.
// Setting a source gives back the one it replaces (a test puts it back).
using Source = std::function<std::optional<CloudView>(const vh::Engine&)>;
Source setSource(Source source);
std::optional<CloudView> view(const vh::Engine& engine);

// FirebaseDataBaseScript.OnSaveDataBase() on "TimeTracker": rewrites the local
// mirror and starts the upload now that the question is settled.
using SaveSink = std::function<void(vh::Engine&)>;
SaveSink setSaveDataBase(SaveSink sink);
void OnSaveDataBase(vh::Engine& engine);

}  // namespace CloudSaveHooks
