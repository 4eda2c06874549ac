// Who the player is: the platform's game services, the cloud user
// authentication and the cloud services' dependency check.
//
// - GameServices: configure, activate, ask whether the local user is signed in,
//   sign in (the completion runs on the main thread, in a later frame's add-on
//   step, never inside the call), read the server auth code.
// - CloudAuth: the current user (a sign-in kept from an earlier run), and a
//   sign-in with a credential made from a server auth code. The sign-in's
//   completion runs on a WORKER thread: it may only record its outcome
//   (Bus::post or an atomic/mutexed slot) for the main thread to apply.
// - DependencyCheck: checks and fixes what the cloud services need; its
//   completion also runs on a worker thread.
// - Identity::of(engine): the engine's three services, an add-on installed by
//   installAddOns (platform/add_ons.h) with the fakes below; the session puts
//   the local provider in (--identity local, the window's default). Its
//   per-frame step runs the main-thread completions that are due and joins the
//   fakes' finished workers, so a headless run is the same every time.
//
// The server auth code is a credential. AuthCode has no text output of any
// kind; only a cloud authentication reads it (through AuthCodeAccess), and a
// code is accepted once. Nothing logs or stores one.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vh {

class Engine;

class AuthCode {
 public:
  AuthCode() = default;
  AuthCode(AuthCode&& o) noexcept;
  AuthCode& operator=(AuthCode&& o) noexcept;
  AuthCode(const AuthCode&) = delete;
  AuthCode& operator=(const AuthCode&) = delete;
  ~AuthCode();

  bool empty() const { return value_.empty(); }

 private:
  friend class AuthCodeAccess;
  std::string value_;
};

// For providers only: how a code is made and read back. Game code never uses it.
class AuthCodeAccess {
 public:
  static AuthCode make(std::string value);
  static const std::string& read(const AuthCode& code) { return code.value_; }
};

// A random code of 32 hex digits from the operating system's random source.
std::string freshSecret();

struct GameServicesConfig {
  bool requestServerAuthCode = true;
  bool forceRefresh = false;
  bool debugLogging = false;
};

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual std::string_view kind() const = 0;
  virtual void configure(const GameServicesConfig& config) = 0;
  virtual void activate() = 0;
  virtual bool isSignedIn() const = 0;
  // `done(ok)` runs on the main thread in a later frame (Identity's step).
  virtual void signIn(std::function<void(bool ok)> done) = 0;
  // A fresh code on every read; may be empty.
  virtual AuthCode serverAuthCode() = 0;
};

struct CloudUser {
  std::string uid;
  std::string displayName;  // may be empty
};

struct CloudSignInResult {
  enum class Outcome { Success, Failure, Cancelled };
  Outcome outcome = Outcome::Failure;
  CloudUser user;     // Success
  std::string error;  // Failure
};

struct Credential {
  AuthCode code;
};

class CloudAuth {
 public:
  virtual ~CloudAuth() = default;
  virtual std::string_view kind() const = 0;
  virtual std::optional<CloudUser> currentUser() const = 0;
  Credential credentialFromAuthCode(AuthCode code) const { return Credential{std::move(code)}; }
  // `done` runs on a worker thread.
  virtual void signInWithCredential(Credential credential, std::function<void(CloudSignInResult)> done) = 0;
};

enum class DependencyStatus { Available, UnavailableOther };
std::string_view dependencyStatusName(DependencyStatus s);

class DependencyCheck {
 public:
  virtual ~DependencyCheck() = default;
  // `done` runs on a worker thread.
  virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
};

// Work handed to the main thread or to worker threads by a provider. Identity's
// step runs the main-thread jobs queued before it, and joins workers that have
// finished (or, with joinAll, every worker) so their posts land in order.
class IdentityJobs {
 public:
  ~IdentityJobs();
  void onMainThread(std::function<void()> job);
  void onWorker(std::function<void()> job);
  void runMainThreadJobs();
  void joinWorkers();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> main_;
  std::vector<std::thread> workers_;
};

// Scripted by the driver ("signin games ok|fails|empty", "signin cloud
// ok|fails|cancels|kept", "deps ok|fails"). The fixed identity is
// kFakeUid / kFakeName. Every code it issues is kept for the secrets checks.
inline constexpr std::string_view kFakeUid = "fake-uid-7f3a";
inline constexpr std::string_view kFakeName = "Fake Player";

class FakeGameServices final : public GameServices {
 public:
  enum class Mode { Ok, Fails, Empty };
  explicit FakeGameServices(IdentityJobs& jobs) : jobs_(&jobs) {}
  std::string_view kind() const override { return "fake"; }
  void configure(const GameServicesConfig& config) override;
  void activate() override { ++activations_; }
  bool isSignedIn() const override { return signedIn_; }
  void signIn(std::function<void(bool ok)> done) override;
  AuthCode serverAuthCode() override;

  void setMode(Mode m) { mode_ = m; }
  Mode mode() const { return mode_; }
  int signIns() const { return signIns_; }
  int codeReads() const { return codeReads_; }
  const GameServicesConfig& config() const { return config_; }
  // Every code issued so far (tests look for them where they must not be).
  const std::vector<std::string>& issuedCodes() const { return issued_; }

 private:
  IdentityJobs* jobs_;
  Mode mode_ = Mode::Ok;
  bool signedIn_ = false;
  GameServicesConfig config_;
  int activations_ = 0, signIns_ = 0, codeReads_ = 0;
  std::vector<std::string> issued_;
};

class FakeCloudAuth final : public CloudAuth {
 public:
  enum class Mode { Ok, Fails, Cancels, Kept };
  explicit FakeCloudAuth(IdentityJobs& jobs) : jobs_(&jobs) {}
  std::string_view kind() const override { return "fake"; }
  std::optional<CloudUser> currentUser() const override;
  void signInWithCredential(Credential credential, std::function<void(CloudSignInResult)> done) override;

  void setMode(Mode m) { mode_ = m; }
  Mode mode() const { return mode_; }
  // Credential sign-ins made, and how many carried an empty code.
  int signIns() const { return signIns_; }
  int emptyCodes() const { return emptyCodes_; }

 private:
  IdentityJobs* jobs_;
  Mode mode_ = Mode::Ok;
  bool signedIn_ = false;  // a successful sign-in makes the user current
  int signIns_ = 0, emptyCodes_ = 0;
};

class FakeDependencyCheck final : public DependencyCheck {
 public:
  explicit FakeDependencyCheck(IdentityJobs& jobs) : jobs_(&jobs) {}
  void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void setAvailable(bool ok) { ok_ = ok; }
  int checks() const { return checks_; }

 private:
  IdentityJobs* jobs_;
  bool ok_ = true;
  int checks_ = 0;
};

class Identity {
 public:
  static Identity& of(Engine& engine);
  static Identity* find(const Engine* engine);

  explicit Identity(Engine& engine);
  ~Identity();
  Identity(const Identity&) = delete;
  Identity& operator=(const Identity&) = delete;

  GameServices& games() { return *games_; }
  CloudAuth& cloud() { return *cloud_; }
  DependencyCheck& deps() { return *deps_; }
  IdentityJobs& jobs() { return jobs_; }

  // The fakes, or nullptr when another kind is installed.
  FakeGameServices* fakeGames();
  FakeCloudAuth* fakeCloud();
  FakeDependencyCheck* fakeDeps();

  // Replaces the three; do it before a scene has used them.
  void setProviders(std::unique_ptr<GameServices> games, std::unique_ptr<CloudAuth> cloud,
                    std::unique_ptr<DependencyCheck> deps);

  // The add-on step: main-thread completions, then the finished workers.
  void frame();

 private:
  Engine* engine_;
  IdentityJobs jobs_;  // declared first: providers go before their jobs
  std::unique_ptr<GameServices> games_;
  std::unique_ptr<CloudAuth> cloud_;
  std::unique_ptr<DependencyCheck> deps_;
};

}  // namespace vh
