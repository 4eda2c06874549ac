/*
 * Runs the sign-in services and the job queue that carries their completions. A fake provider
 * settles its outcome inside the call, then hands the callback to IdentityJobs: a game sign-in
 * queues it for the main thread, a cloud sign-in or dependency check starts a thread for it.
 * Identity::frame() runs the queued callbacks and then waits for the threads. The fakes keep raw
 * pointers to Identity's IdentityJobs, which therefore has to outlive them.
 */
#include "platform/identity.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/add_ons.h"
#include "platform/engine.h"

namespace vh {

// A moved-from string has an unspecified value, so the clear is what makes empty() true on the
// source.
AuthCode::AuthCode(AuthCode&& o) noexcept : value_(std::move(o.value_)) { o.value_.clear(); }

AuthCode& AuthCode::operator=(AuthCode&& o) noexcept {
  // Without this test a self-assignment would overwrite the code it is meant to keep.
  if (this != &o) {
    std::fill(value_.begin(), value_.end(), '\0');
    value_ = std::move(o.value_);
    o.value_.clear();
  }
  return *this;
}

// The code's characters are overwritten before the memory goes back.
AuthCode::~AuthCode() { std::fill(value_.begin(), value_.end(), '\0'); }

AuthCode AuthCodeAccess::make(std::string value) {
  AuthCode c;
  c.value_ = std::move(value);
  return c;
}

std::string freshSecret() {
  std::random_device device;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string s;
  s.reserve(32);
  // Four digits come from each 32-bit draw, the low half of each byte, lowest byte first:
  // 0x12345678 gives "8642". Eight draws make the 32 digits.
  for (int i = 0; i < 8; ++i) {
    const unsigned v = device();
    for (int k = 0; k < 4; ++k) s += kHex[(v >> (k * 8)) & 0xF];
  }
  return s;
}

std::string_view dependencyStatusName(DependencyStatus s) {
  return s == DependencyStatus::Available ? "Available" : "UnavailableOther";
}

// ---- jobs

IdentityJobs::~IdentityJobs() { joinWorkers(); }

void IdentityJobs::onMainThread(std::function<void()> job) {
  std::lock_guard lock(mutex_);
  main_.push_back(std::move(job));
}

void IdentityJobs::onWorker(std::function<void()> job) {
  // The thread is already running before it is recorded, so the job may even finish before the
  // lock is taken.
  std::thread t(std::move(job));
  std::lock_guard lock(mutex_);
  workers_.push_back(std::move(t));
}

void IdentityJobs::runMainThreadJobs() {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    // The swap lets the jobs run without the lock; a job that calls onMainThread() would otherwise
    // deadlock on mutex_.
    due.swap(main_);
  }
  // A job may queue another: that one runs at the next step.
  for (auto& job : due) job();
}

void IdentityJobs::joinWorkers() {
  std::vector<std::thread> running;
  {
    std::lock_guard lock(mutex_);
    // Joining happens outside the lock because a running worker may itself need mutex_ to queue a
    // job.
    running.swap(workers_);
  }
  for (std::thread& t : running) {
    if (t.joinable()) t.join();
  }
}

// ---- fakes

void FakeGameServices::configure(const GameServicesConfig& config) { config_ = config; }

void FakeGameServices::signIn(std::function<void(bool ok)> done) {
  ++signIns_;
  const bool ok = mode_ != Mode::Fails;
  // A failed attempt leaves an earlier sign-in in place, and isSignedIn() turns true before the
  // callback runs.
  if (ok) signedIn_ = true;
  jobs_->onMainThread([done = std::move(done), ok] { done(ok); });
}

AuthCode FakeGameServices::serverAuthCode() {
  ++codeReads_;
  // Mode::Empty signs in successfully but yields an empty code; the read is counted either way.
  if (!signedIn_ || mode_ == Mode::Empty) return AuthCode();
  std::string code = "fake-code-" + freshSecret();
  issued_.push_back(code);
  return AuthCodeAccess::make(std::move(code));
}

std::optional<CloudUser> FakeCloudAuth::currentUser() const {
  if (mode_ == Mode::Kept || signedIn_) return CloudUser{std::string(kFakeUid), std::string(kFakeName)};
  return std::nullopt;
}

void FakeCloudAuth::signInWithCredential(Credential credential, std::function<void(CloudSignInResult)> done) {
  ++signIns_;
  if (credential.code.empty()) ++emptyCodes_;
  CloudSignInResult r;
  switch (mode_) {
    case Mode::Ok:
    case Mode::Kept:
      r.outcome = CloudSignInResult::Outcome::Success;
      r.user = CloudUser{std::string(kFakeUid), std::string(kFakeName)};
      // Set on the calling thread, so currentUser() reports the user even before the callback has
      // run.
      signedIn_ = true;
      break;
    case Mode::Fails:
      r.outcome = CloudSignInResult::Outcome::Failure;
      r.error = "the credential was refused";
      break;
    case Mode::Cancels:
      r.outcome = CloudSignInResult::Outcome::Cancelled;
      break;
  }
  jobs_->onWorker([done = std::move(done), r = std::move(r)]() mutable { done(std::move(r)); });
}

void FakeDependencyCheck::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  ++checks_;
  const DependencyStatus s = ok_ ? DependencyStatus::Available : DependencyStatus::UnavailableOther;
  jobs_->onWorker([done = std::move(done), s] { done(s); });
}

// ---- the add-on

Identity& Identity::of(Engine& engine) {
  if (Identity* i = engine.addOn<Identity>()) return *i;
  missingAddOn("Identity");
}

Identity* Identity::find(const Engine* engine) { return engine ? engine->addOn<Identity>() : nullptr; }

Identity::Identity(Engine& engine) : engine_(&engine) {
  games_ = std::make_unique<FakeGameServices>(jobs_);
  cloud_ = std::make_unique<FakeCloudAuth>(jobs_);
  deps_ = std::make_unique<FakeDependencyCheck>(jobs_);
}

// Waits while the providers still exist, since a callback on a worker may still be using them.
Identity::~Identity() { jobs_.joinWorkers(); }

FakeGameServices* Identity::fakeGames() { return dynamic_cast<FakeGameServices*>(games_.get()); }
FakeCloudAuth* Identity::fakeCloud() { return dynamic_cast<FakeCloudAuth*>(cloud_.get()); }
FakeDependencyCheck* Identity::fakeDeps() { return dynamic_cast<FakeDependencyCheck*>(deps_.get()); }

void Identity::setProviders(std::unique_ptr<GameServices> games, std::unique_ptr<CloudAuth> cloud,
                            std::unique_ptr<DependencyCheck> deps) {
  // Workers started by the old providers end before those are destroyed. The new pointers must not
  // be null: games(), cloud() and deps() dereference them.
  jobs_.joinWorkers();
  games_ = std::move(games);
  cloud_ = std::move(cloud);
  deps_ = std::move(deps);
}

void Identity::frame() {
  jobs_.runMainThreadJobs();
  // This blocks until the workers end, including those started by the callbacks just run;
  // main-thread jobs they queue wait for the next frame.
  jobs_.joinWorkers();
}

}  // namespace vh
