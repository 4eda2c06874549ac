#include "platform/cloud_database.h"

#include "platform/add_ons.h"
#include "platform/cloud_http.h"
#include "platform/cloud_local_store.h"
#include "platform/engine.h"
#include "platform/http.h"
#include "platform/log.h"
#include "platform/net.h"

namespace vh {

const Json* CloudSnapshot::child(std::string_view key) const {
  if (!value.is_object()) return nullptr;
  auto it = value.find(key);
  return it == value.end() ? nullptr : &*it;
}

CloudSnapshot cloudSnapshot(std::string path, std::string raw) {
  CloudSnapshot s;
  s.path = std::move(path);
  if (raw.size() > kCloudMaxValueBytes) {
    s.bad = true;
    s.why = "a value of " + std::to_string(raw.size()) + " bytes, over the cap of " +
            std::to_string(kCloudMaxValueBytes);
    return s;
  }
  std::string error;
  std::optional<Json> parsed = parseJson(raw, &error);
  if (!parsed) {
    s.bad = true;
    s.why = "a value that is not JSON (" + error + ")";
    return s;
  }
  s.value = std::move(*parsed);
  s.raw = std::move(raw);
  return s;
}

Cloud* Cloud::find(const Engine* engine) { return engine ? engine->addOn<Cloud>() : nullptr; }

Cloud& Cloud::of(Engine& engine) {
  Cloud* c = find(&engine);
  if (c == nullptr) missingAddOn("Cloud");
  return *c;
}

Cloud::Cloud(Engine& engine) : engine_(&engine) {
  // The one listener the reports arrive at; they were posted from the backend's
  // thread and are applied here, on the main thread.
  engine.bus().listenFor<std::vector<std::string>>(
      "OnCloudValue",
      [this](const std::vector<std::string>& report) {
        if (report.size() != 2) return;
        deliver(std::stoull(report[0]), report[1]);
      },
      this);
  chooseBackend();
}

void Cloud::chooseBackend() {
  Engine& engine = *engine_;
  const std::string& url = Net::of(engine).endpoint("cloud");
  const std::string scheme = urlScheme(url);
  if (scheme == "http" || scheme == "https") {
    if (db_ && db_->kind() == "http") return;
    db_.reset();
    use(std::make_unique<HttpCloudDatabase>(Net::of(engine).http(), url));
  } else if (!db_ || db_->kind() != "local") {
    db_.reset();  // one store on cloud.db at a time
    use(std::make_unique<LocalCloudStore>(engine.files().root() / "cloud.db",
                                          fileNameTime(engine.clock().utcNow())));
  }
}

Cloud::~Cloud() {
  // The backend's threads stop before the bus they post to goes.
  db_.reset();
  engine_->bus().removeOwner(this);
}

void Cloud::use(std::unique_ptr<CloudDatabase> database) {
  subs_.clear();
  db_ = std::move(database);
  Bus* bus = &engine_->bus();
  db_->setReport([bus](CloudDatabase::WatchId id, std::string raw) {
    bus->post("OnCloudValue", std::vector<std::string>{std::to_string(id), std::move(raw)});
  });
}

LocalCloudStore* Cloud::local() { return dynamic_cast<LocalCloudStore*>(db_.get()); }

Cloud::Subscription Cloud::subscribe(std::string path, OnValue onValue) {
  const Subscription id = next_++;
  db_->watch(id, path);
  subs_.emplace(id, Sub{std::move(path), std::move(onValue)});
  return id;
}

void Cloud::unsubscribe(Subscription subscription) {
  if (subs_.erase(subscription) == 0) return;
  db_->unwatch(subscription);
}

void Cloud::setRawJson(const std::string& path, std::string json) { db_->setRawJson(path, std::move(json)); }

void Cloud::deliver(Subscription id, const std::string& raw) {
  auto it = subs_.find(id);
  if (it == subs_.end()) return;
  CloudSnapshot snapshot = cloudSnapshot(it->second.path, raw);
  if (snapshot.bad) logLine("Cloud: a notification was skipped: " + snapshot.why);
  // A copy: the callback may end its own subscription.
  const OnValue onValue = it->second.onValue;
  onValue(snapshot);
}

void Cloud::frame() { db_->frame(); }

}  // namespace vh
