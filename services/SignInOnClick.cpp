#include "services/SignInOnClick.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>
#include <vector>

#include "economy/SceneFlowHooks.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/net.h"
#include "services/FirebaseDataBaseScript.h"

VH_COMPONENT(SignInOnClick);

namespace {
// The retry period when the scene gives none that can count down.
constexpr float kDefaultRetrySeconds = 10;
// A probe still unanswered after this long (game time) has failed.
constexpr double kProbeSeconds = 5;
// The line of an empty auth code, the same for a restart and for the retry.
constexpr const char* kNoAuthCode = "SignInOnClick: the game services gave no server auth code";
}  // namespace

// What the sign-ins answered, in the order they answered. The game services
// answer on the main thread, the cloud on a worker of its own: both only put
// their outcome here, and onFrame applies it.
struct SignInOnClick::Inbox {
  struct Answer {
    bool fromCloud = false;
    bool gamesOk = false;
    vh::CloudSignInResult cloud;
  };
  std::mutex mutex;
  std::vector<Answer> answers;

  void put(Answer a) {
    std::lock_guard lock(mutex);
    answers.push_back(std::move(a));
  }
  std::vector<Answer> take() {
    std::lock_guard lock(mutex);
    return std::exchange(answers, {});
  }
};

void SignInOnClick::fields(vh::Fields<SignInOnClick>& f) {
  f("isConnected", &SignInOnClick::isConnected);
  f("FirebaseUID", &SignInOnClick::FirebaseUID);
  f("DisableName", &SignInOnClick::DisableName);
  f("gPlayLogin", &SignInOnClick::gPlayLogin);
  f("firebaseLogin", &SignInOnClick::firebaseLogin);
  f("TimeToLoginAgain", &SignInOnClick::TimeToLoginAgain);
  f("OnStartTime", &SignInOnClick::OnStartTime);
}

void SignInOnClick::onCreate() {
  inbox_ = std::make_shared<Inbox>();
  engine().claimSingleton(this);
}

void SignInOnClick::onActivate() {
  // A period that cannot count down would retry every frame.
  if (!(TimeToLoginAgain > 0) || !std::isfinite(TimeToLoginAgain)) {
    vh::logLine("SignInOnClick.TimeToLoginAgain: " + std::to_string(TimeToLoginAgain) +
                " is no retry period; the retry waits " + std::to_string(static_cast<int>(kDefaultRetrySeconds)) +
                " s");
    TimeToLoginAgain = kDefaultRetrySeconds;
  }
  TimeToLoginAgainTemp = TimeToLoginAgain;
}

void SignInOnClick::onFirstFrame() {
  // A copy met in a later scene is on its way out: it starts nothing.
  if (engine().singleton<SignInOnClick>() != this) return;
  checkInternetConnection();
}

void SignInOnClick::onFrame() {
  retryTick();
  for (Inbox::Answer& a : inbox_->take()) {
    if (a.fromCloud) {
      onCloudSignIn(a.cloud);
    } else {
      onGamesSignIn(a.gamesOk);
    }
  }
}

void SignInOnClick::onDestroy() {
  // Answers still on their way find nobody to apply them.
  inbox_->take();
}

// ---- the launch road

void SignInOnClick::checkInternetConnection() { startRoutine(LaunchRoad()); }

vh::Routine SignInOnClick::LaunchRoad() {
  // The probe's answer may come on any thread, even inside the call.
  struct ProbeAnswer {
    std::atomic<bool> done{false};
    std::atomic<bool> reachable{false};
  };
  auto answer = std::make_shared<ProbeAnswer>();
  vh::Net::of(engine()).connectivity().probe([answer](bool reachable) {
    answer->reachable = reachable;
    answer->done = true;
  });
  const double giveUpAt = time().time + kProbeSeconds;
  co_await vh::waitUntil([&] { return answer->done.load() || time().time >= giveUpAt; });
  if (!answer->done.load() || !answer->reachable.load()) {
    // Offline: nothing else is tried on this road, and no retry is armed.
    vh::logLine("NO Internet");
    OnStartLoadScene();
    co_return;
  }
  vh::logLine("YES Internet");
  OnStartLoginAccount();
}

// ---- the game services

void SignInOnClick::OnStartLoginAccount() {
  gPlayLogin = false;
  firebaseLogin = false;
  vh::GameServices& games = vh::Identity::of(engine()).games();
  vh::GameServicesConfig config;
  config.requestServerAuthCode = true;
  config.forceRefresh = false;
  config.debugLogging = true;
  games.configure(config);
  games.activate();
  if (games.isSignedIn()) {
    startRoutine(SignedInAlready());
    return;
  }
  games.signIn([inbox = inbox_](bool ok) { inbox->put({false, ok, {}}); });
}

vh::Routine SignInOnClick::SignedInAlready() {
  co_await vh::waitSeconds(0.5f);
  // Empty or not, the code goes on to the cloud step.
  vh::AuthCode code = vh::Identity::of(engine()).games().serverAuthCode();
  gPlayLogin = true;
  OnLoginFirebase(std::move(code));
}

void SignInOnClick::onGamesSignIn(bool ok) {
  if (!ok) {
    // Signed out for the run: no retry.
    vh::logLine("SignInOnClick: the game services sign-in failed");
    OnStartLoadScene();
    return;
  }
  gPlayLogin = true;
  vh::AuthCode code = vh::Identity::of(engine()).games().serverAuthCode();
  if (code.empty()) {
    authCodeMissing();
    return;
  }
  OnLoginFirebase(std::move(code));
}

void SignInOnClick::authCodeMissing() {
  vh::logLine(kNoAuthCode);
  OnStartTime = true;
  // At most 3 restarts in the run; signed in by now, each takes the 0.5 s road.
  if (numLoginAttemp <= 2) {
    ++numLoginAttemp;
    OnStartLoginAccount();
    return;
  }
  // No restart left: the armed retry goes on in the background.
  OnStartLoadScene();
}

// ---- the cloud

void SignInOnClick::OnLoginFirebase(vh::AuthCode authCode) {
  auth = &vh::Identity::of(engine()).cloud();
  // The already-signed-in road goes on even without a code; the cloud decides.
  if (authCode.empty()) vh::logLine("SignInOnClick: the cloud sign-in goes on without a server auth code");
  // The code lives on only inside the credential, which goes to the cloud.
  vh::Credential credential = auth->credentialFromAuthCode(std::move(authCode));
  if (std::optional<vh::CloudUser> kept = auth->currentUser()) {
    // Signed in from an earlier run: the credential is not used.
    vh::logLine("SignInOnClick: the cloud user of an earlier sign-in is kept");
    signedInAs(*kept);
    return;
  }
  auth->signInWithCredential(std::move(credential), [inbox = inbox_](vh::CloudSignInResult r) {
    inbox->put({true, false, std::move(r)});
  });
}

void SignInOnClick::onCloudSignIn(const vh::CloudSignInResult& result) {
  using Outcome = vh::CloudSignInResult::Outcome;
  switch (result.outcome) {
    case Outcome::Success:
      // The line names neither the player nor the id.
      vh::logLine("SignInOnClick: User signed in successfully");
      signedInAs(result.user);
      break;
    case Outcome::Failure:
      vh::logLine("SignInOnClick encountered an error: " + result.error);
      OnStartTime = true;
      OnStartLoadScene();
      break;
    case Outcome::Cancelled:
      vh::logLine("SignInOnClick was canceled.");
      OnStartLoadScene();
      OnStartTime = true;
      break;
  }
}

void SignInOnClick::signedInAs(const vh::CloudUser& user) {
  firebaseLogin = true;
  // The first identity of the run names the cloud document and the analytics.
  if (!FirebaseUID.empty() && FirebaseUID != user.uid) {
    vh::logLine("SignInOnClick: a later sign-in reported another user; the first identity stays");
  } else {
    FirebaseUID = user.uid;
    DisableName = user.displayName;
  }
  isConnected = true;
  if (auto* cloudSave = gameObject().getComponent<FirebaseDataBaseScript>()) {
    cloudSave->StartFirebaseDataBase();
  } else {
    vh::logLine("SignInOnClick: no FirebaseDataBaseScript on \"" + gameObject().name() + "\"; no cloud save");
  }
  OnStartLoadScene();
}

// ---- the retry

void SignInOnClick::retryTick() {
  if (!OnStartTime) return;
  TimeToLoginAgain -= time().dt();
  if (TimeToLoginAgain >= 0) return;
  OnStartTime = false;
  TimeToLoginAgain = TimeToLoginAgainTemp;
  if (gPlayLogin) {
    if (firebaseLogin) return;
    vh::AuthCode code = vh::Identity::of(engine()).games().serverAuthCode();
    if (code.empty()) {
      vh::logLine(kNoAuthCode);
      OnStartTime = true;
      return;
    }
    OnLoginFirebase(std::move(code));
    return;
  }
  if (!firebaseLogin) OnStartLoginAccount();
}

// ---- the hand-off

void SignInOnClick::OnStartLoadScene() {
  if (OnGotoScene) return;
  OnGotoScene = true;
  startRoutine(DelayEnterScene());
}

vh::Routine SignInOnClick::DelayEnterScene() {
  co_await vh::waitSeconds(3);
  vh::logLine("OnDelayEnterScene");
  if (flagSign) co_return;
  if (!SceneFlowHooks::startSplashLoad(find("Main Camera"))) {
    vh::logLine("SignInOnClick: no loading screen on \"Main Camera\"; the splash stays");
  }
  flagSign = true;
}
