// The local identity provider: game services, cloud sign-in and dependency
// check that need no outside service, so a launch signs in offline.
//
// - One identity per data folder, kept in "identity.json": a random user id
//   ("local-" and 32 hex digits), the name "Player", and whether the cloud user
//   is kept ("kept"). Read, or made and written, when the provider is put in;
//   an unreadable or malformed file is moved aside as
//   "identity.json.corrupt-<time>" and a new identity is made (one log line).
// - Game services: not signed in when a run starts; a sign-in always succeeds
//   (its completion runs on the main thread at the next Identity step). Each
//   auth-code read after the sign-in is a fresh random secret, remembered in
//   memory only until it is used.
// - Cloud sign-in: on a worker thread. Only a code issued in this run and not
//   used yet is accepted, once; an empty, made-up or used code fails with an
//   error text that never holds the code. An accepted code gives the
//   identity's user, and the user is kept from then on: currentUser() has it,
//   in this run and in later ones.
// - Dependency check: always available, reported from a worker thread.
//
// Threads: only the main thread reads or writes identity.json; a worker hands
// the write of "kept" to the main thread (IdentityJobs::onMainThread). No log
// line carries the user id, the name or a code.
#pragma once

#include <memory>

#include "platform/identity.h"

namespace vh {

class Engine;
class LocalIdentityState;  // identity.json and the codes issued in this run

class LocalGameServices final : public GameServices {
 public:
  LocalGameServices(std::shared_ptr<LocalIdentityState> state, IdentityJobs& jobs);
  std::string_view kind() const override { return "local"; }
  void configure(const GameServicesConfig& config) override { config_ = config; }
  void activate() override {}
  bool isSignedIn() const override { return signedIn_; }
  void signIn(std::function<void(bool ok)> done) override;
  AuthCode serverAuthCode() override;

 private:
  std::shared_ptr<LocalIdentityState> state_;
  IdentityJobs* jobs_;
  GameServicesConfig config_;
  bool signedIn_ = false;
};

class LocalCloudAuth final : public CloudAuth {
 public:
  LocalCloudAuth(std::shared_ptr<LocalIdentityState> state, IdentityJobs& jobs);
  std::string_view kind() const override { return "local"; }
  std::optional<CloudUser> currentUser() const override;
  void signInWithCredential(Credential credential, std::function<void(CloudSignInResult)> done) override;

 private:
  std::shared_ptr<LocalIdentityState> state_;
  IdentityJobs* jobs_;
};

class LocalDependencyCheck final : public DependencyCheck {
 public:
  explicit LocalDependencyCheck(IdentityJobs& jobs) : jobs_(&jobs) {}
  void checkAndFixDependencies(std::function<void(DependencyStatus)> done) override;

 private:
  IdentityJobs* jobs_;
};

// Replaces the engine's identity providers (Identity::of(engine)) with the
// local ones on the engine's data folder. Call before a scene has used them.
void useLocalIdentity(Engine& engine);

}  // namespace vh
