#include "platform/local_identity.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/wall_clock.h"

namespace vh {

namespace {

constexpr std::string_view kIdentityFile = "identity.json";
constexpr std::string_view kPlayerName = "Player";
// Codes issued and not used yet, newest last; an older one than these no longer
// signs in (a real service lets its codes expire as well).
constexpr std::size_t kUnusedCodesKept = 16;

void wipe(std::string& secret) {
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

}  // namespace

// The identity the three services share. The user never changes after the
// constructor, so a worker may read it; `kept` is atomic; the codes are behind
// a mutex. The file is touched on the main thread only.
class LocalIdentityState {
 public:
  LocalIdentityState(const DataFolder& files, const WallClock& clock) : files_(&files) {
    load(clock);
  }

  // The last owner goes on the main thread (Identity joins its workers first):
  // a kept user whose write was still queued is written now.
  ~LocalIdentityState() {
    if (kept_ && !keptWritten_) write();
    std::lock_guard lock(mutex_);
    for (std::string& code : unused_) wipe(code);
  }

  const CloudUser& user() const { return user_; }
  bool kept() const { return kept_; }

  AuthCode issue() {
    std::string code = freshSecret();
    std::lock_guard lock(mutex_);
    if (unused_.size() == kUnusedCodesKept) {
      wipe(unused_.front());
      unused_.erase(unused_.begin());
    }
    unused_.push_back(code);
    return AuthCodeAccess::make(std::move(code));
  }

  // Any thread. The error text of a refused code, "" when it is accepted (and
  // from then on used up).
  std::string use(const AuthCode& code) {
    if (code.empty()) return "the auth code is empty";
    const std::string& value = AuthCodeAccess::read(code);
    std::lock_guard lock(mutex_);
    const auto found = std::find(unused_.begin(), unused_.end(), value);
    if (found == unused_.end()) return "the auth code was not issued by this device, or was used already";
    wipe(*found);
    unused_.erase(found);
    kept_ = true;
    return "";
  }

  // Main thread: "kept" goes to the file.
  void writeKept() {
    if (keptWritten_) return;
    keptWritten_ = write();
  }

 private:
  void load(const WallClock& clock) {
    if (!files_->exists(kIdentityFile)) {
      makeNew();
      if (write()) logLine("LocalIdentity: a new identity, written to " + std::string(kIdentityFile));
      return;
    }
    const std::string problem = read();
    if (problem.empty()) return;
    // The reasons above never quote the file: it may hold the id or the name.
    const std::string base = std::string(kIdentityFile) + ".corrupt-" + fileNameTime(clock.utcNow());
    std::string aside = base;
    for (int n = 2; files_->exists(aside); ++n) aside = base + "-" + std::to_string(n);
    makeNew();
    std::string error;
    if (files_->rename(kIdentityFile, aside, &error)) {
      logLine("LocalIdentity: " + std::string(kIdentityFile) + " " + problem + "; moved aside as " + aside +
              ", a new identity made");
      write();
    } else {
      // Never overwritten: what could not be moved stays for someone to look at.
      fileIsOurs_ = false;
      logLine("LocalIdentity: " + std::string(kIdentityFile) + " " + problem + " and cannot be moved aside (" + error +
              "); a new identity for this run only");
    }
  }

  // "" when the file held an identity, else what is wrong with it.
  std::string read() {
    const std::optional<std::string> text = files_->readText(kIdentityFile);
    if (!text) return "cannot be read";
    const std::optional<Json> json = parseJson(*text);
    if (!json) return "is not JSON";
    if (!json->is_object()) return "is not a JSON object";
    const auto uid = json->find("uid");
    if (uid == json->end() || !uid->is_string() || uid->get_ref<const std::string&>().empty())
      return "has no \"uid\" text";
    const auto name = json->find("name");
    if (name == json->end() || !name->is_string()) return "has no \"name\" text";
    const auto kept = json->find("kept");
    if (kept == json->end() || !kept->is_boolean()) return "has no \"kept\" true or false";
    user_ = CloudUser{uid->get<std::string>(), name->get<std::string>()};
    kept_ = kept->get<bool>();
    keptWritten_ = kept_;
    return "";
  }

  void makeNew() {
    user_ = CloudUser{"local-" + freshSecret(), std::string(kPlayerName)};
    kept_ = false;
    keptWritten_ = false;
  }

  bool write() {
    if (!fileIsOurs_) return false;
    Json j = Json::object();
    j["uid"] = user_.uid;
    j["name"] = user_.displayName;
    j["kept"] = kept_.load();
    std::string error;
    if (files_->writeJson(kIdentityFile, j, &error, 2)) return true;
    // Once: a folder that cannot be written stays so for the run.
    if (!writeFailed_) logLine("LocalIdentity: " + error + "; the identity is kept for this run only");
    writeFailed_ = true;
    return false;
  }

  const DataFolder* files_;
  CloudUser user_;
  std::atomic<bool> kept_{false};
  bool keptWritten_ = false;  // main thread
  bool writeFailed_ = false;  // and logged
  bool fileIsOurs_ = true;    // false: a damaged file that could not be moved aside
  std::mutex mutex_;
  std::vector<std::string> unused_;
};

LocalGameServices::LocalGameServices(std::shared_ptr<LocalIdentityState> state, IdentityJobs& jobs)
    : state_(std::move(state)), jobs_(&jobs) {}

void LocalGameServices::signIn(std::function<void(bool ok)> done) {
  signedIn_ = true;
  jobs_->onMainThread([done = std::move(done)] { done(true); });
}

AuthCode LocalGameServices::serverAuthCode() {
  if (!signedIn_) return AuthCode();
  return state_->issue();
}

LocalCloudAuth::LocalCloudAuth(std::shared_ptr<LocalIdentityState> state, IdentityJobs& jobs)
    : state_(std::move(state)), jobs_(&jobs) {}

std::optional<CloudUser> LocalCloudAuth::currentUser() const {
  if (!state_->kept()) return std::nullopt;
  return state_->user();
}

void LocalCloudAuth::signInWithCredential(Credential credential, std::function<void(CloudSignInResult)> done) {
  // A job is copied around; the code is not, so it travels behind a pointer.
  auto code = std::make_shared<AuthCode>(std::move(credential.code));
  IdentityJobs* jobs = jobs_;
  jobs_->onWorker([state = state_, code, done = std::move(done), jobs] {
    CloudSignInResult r;
    r.error = state->use(*code);
    if (r.error.empty()) {
      r.outcome = CloudSignInResult::Outcome::Success;
      r.user = state->user();
      // The file is the main thread's; a state replaced meanwhile writes its own.
      jobs->onMainThread([weak = std::weak_ptr<LocalIdentityState>(state)] {
        if (auto s = weak.lock()) s->writeKept();
      });
    } else {
      r.outcome = CloudSignInResult::Outcome::Failure;
    }
    done(std::move(r));
  });
}

void LocalDependencyCheck::checkAndFixDependencies(std::function<void(DependencyStatus)> done) {
  jobs_->onWorker([done = std::move(done)] { done(DependencyStatus::Available); });
}

void useLocalIdentity(Engine& engine) {
  Identity& id = Identity::of(engine);
  auto state = std::make_shared<LocalIdentityState>(engine.files(), engine.clock());
  id.setProviders(std::make_unique<LocalGameServices>(state, id.jobs()),
                  std::make_unique<LocalCloudAuth>(state, id.jobs()), std::make_unique<LocalDependencyCheck>(id.jobs()));
}

}  // namespace vh
