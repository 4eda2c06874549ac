// The launch on the persistent "TimeTracker": from its first frame it probes the
// network, signs the player in to the game services, trades their server auth
// code for a cloud sign-in and starts the cloud save. Whatever happens on that
// road it hands the launch on exactly once: 3 s after the road ends, the splash
// on "Main Camera" starts loading the main world.
//
// - The road may run twice (the analytics start it again once the cloud
//   services are ready); the second run signs in again but hands off nothing.
// - An empty auth code restarts the game-services step at most 3 times in the
//   run; a cloud sign-in that fails or is cancelled, or a code still missing,
//   arms the retry, which tries again every `TimeToLoginAgain` seconds, without
//   limit, until a cloud sign-in succeeds.
// - Threads: everything runs on the main thread. The cloud sign-in completes on
//   a worker; it only records its outcome, applied at the next frame step.
// - The auth code goes straight from the game services to the cloud credential;
//   it is never logged, stored or kept. No log line names the player or the id.
// - Once signed in, the identity is the run's: a later sign-in that reports
//   another user id leaves it as it is (logged).
// A copy met in a later scene goes with its object and starts nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/identity.h"

class SignInOnClick final : public vh::Component {
 public:
  // Read by the analytics, the cloud save and the restore question. Never set
  // back during the run once a cloud user is signed in.
  bool isConnected = false;
  std::string FirebaseUID;
  std::string DisableName;  // may be empty: readers take it unchanged
  // The game-services sign-in of the current attempt, and the cloud sign-in.
  bool gPlayLogin = false;
  bool firebaseLogin = false;
  // The retry period in seconds; while a retry is pending, the seconds left.
  float TimeToLoginAgain = 10;
  // A retry is pending.
  bool OnStartTime = false;

  static void fields(vh::Fields<SignInOnClick>& f);

  void onCreate() override;
  void onActivate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroy() override;

  // One run of the launch road: probe, then the game-services step.
  void checkInternetConnection();
  // The game-services step; also the restarts' and the retry's.
  void OnStartLoginAccount();
  // The cloud step with the code the game services gave.
  void OnLoginFirebase(vh::AuthCode authCode);
  // The hand-off: safe to call any number of times; the splash starts once.
  void OnStartLoadScene();

 private:
  struct Inbox;
  vh::Routine LaunchRoad();
  vh::Routine SignedInAlready();
  vh::Routine DelayEnterScene();
  void onGamesSignIn(bool ok);
  void onCloudSignIn(const vh::CloudSignInResult& result);
  void authCodeMissing();
  void signedInAs(const vh::CloudUser& user);
  void retryTick();

  float TimeToLoginAgainTemp = 10;  // the period, copied at each activation
  int numLoginAttemp = 0;           // restarts made after an empty code, this run
  bool OnGotoScene = false;         // the hand-off has been started
  bool flagSign = false;            // the hand-off has started the splash's load
  vh::CloudAuth* auth = nullptr;    // taken when the cloud step runs
  // Completions land here (the cloud's from its worker) and are applied in
  // onFrame; shared, as a completion may come after we are gone.
  std::shared_ptr<Inbox> inbox_;
};
