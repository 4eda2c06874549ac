/*
 * Runs the weekend deal as a chain of coroutines: a probe loop, a version check against the cached
 * feed, the day gate, the icon loads and finally the deal's data. Requests share one slot,
 * pending_ and fetched_, so the chain relies on a single check running at a time. The save keys
 * carry the state between runs: which day's deal is active, how much time was left and when, and
 * whether a deal ended today. Once a deal is loaded, the frame countdown owns its end; a purchase
 * only sets the timer to 0 and lets the next frame close it.
 */
#include "services/WeekendDealsHandler.h"

#include <cmath>
#include <memory>
#include <optional>

#include "platform/culture.h"
#include "platform/date_time.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/image_codec.h"
#include "platform/log.h"
#include "platform/net.h"
#include "platform/random.h"
#include "platform/save_store.h"
#include "platform/stamp.h"
#include "platform/wall_clock.h"
#include "services/WeekendDeals.h"
#include "worlds/WeekendDealCall.h"

VH_COMPONENT(WeekendDealsHandler);

namespace {

constexpr const char* kCacheFile = "QVWDealsJson.json";
constexpr float kProbePause = 3;
constexpr float kGrantEndDelay = 0.5f;

void say(const std::string& line) { vh::logLine(line); }

// A GET with the deal's time-out and a cap on what it may bring.
vh::HttpRequest request(const std::string& address, std::size_t cap) {
  vh::HttpRequest r;
  r.url = address;
  r.timeoutSeconds = WeekendDealsHandler::kTimeoutSeconds;
  r.maxBodyBytes = cap;
  return r;
}

// The worlds ask for a check through their seam; the object may hold no handler
// (a stand-in), then nothing is asked.
[[maybe_unused]] const bool seamFilled = [] {
  // The constant exists for its initialiser: running the lambda registers the starter while this
  // file's statics are set up, so no other code has to call it.
  WeekendDealCall::setStarter([](vh::GameObject& handler) {
    if (auto* deals = handler.getComponent<WeekendDealsHandler>()) deals->OnStartWeekendDeal();
  });
  return true;
}();

}  // namespace

void WeekendDealsHandler::fields(vh::Fields<WeekendDealsHandler>& f) {
  f("url", &WeekendDealsHandler::url);
  f("ScriptversionNum", &WeekendDealsHandler::ScriptversionNum);
  f("networkState", &WeekendDealsHandler::networkState);
  f("dayToday", &WeekendDealsHandler::dayToday);
  f("EventInput", &WeekendDealsHandler::EventInput);
  f("JsonVersion", &WeekendDealsHandler::JsonVersion);
  f("DealsNames", &WeekendDealsHandler::DealsNames);
  f("DealsAmounts", &WeekendDealsHandler::DealsAmounts);
  f("IconScript", &WeekendDealsHandler::IconScript);
  f("timerWeekend", &WeekendDealsHandler::timerWeekend);
  f("StartTime", &WeekendDealsHandler::StartTime);
  f("hasData", &WeekendDealsHandler::hasData);
  f("bundleId", &WeekendDealsHandler::bundleId);
}

// The singleton claim comes first because the other entry points test owner_; a copy that loses
// the claim registers no listener and leaves its fields alone.
void WeekendDealsHandler::onCreate() {
  owner_ = engine().claimSingleton(this);
  if (!owner_) return;  // a later scene's copy goes with its object
  hasData = false;
  StartTime = false;
  // Sized to four whatever the fields held before, since the loaders and the payout index 0 to 3
  // without a bounds check.
  DealsNames.assign(4, std::string());
  DealsAmounts.assign(4, 0.0);
  IconScript.assign(4, vh::SpriteRef{});
  if (url.empty()) url = vh::Net::of(engine()).endpoint("weekendDeal");
  ScriptversionNum = random().range(1, 10000);
  // Must follow the endpoint fallback above, so that either address gets the suffix. The number is
  // drawn once and stays the same for every request of the run.
  url += "?rand=" + std::to_string(ScriptversionNum);
  // Listened for the whole run: the object lives as long as the run.
  listen("OnSuccessBuyDeals", [this](const vh::Message&) { OnSuccessBuyDeals(); });
}

// Clearing checking_ matters here: left true, a later OnStartWeekendDeal would only set again_ and
// start no routine.
void WeekendDealsHandler::onDeactivate() {
  pending_.reset();
  checking_ = false;
  again_ = false;
}

void WeekendDealsHandler::OnStartWeekendDeal() {
  if (!owner_) return;
  if (checking_) {
    again_ = true;
    return;
  }
  checking_ = true;
  startRoutine(RunChecks());
}

// again_ is cleared before each check, not after it, so a call that arrives while OnCheck waits
// survives to the loop test. Three calls during one check therefore give one further check, not
// three. Nothing waits between the last test and the clearing of checking_, so no call falls in
// between.
vh::Routine WeekendDealsHandler::RunChecks() {
  do {
    again_ = false;
    co_await OnCheck();
  } while (again_);
  checking_ = false;
}

vh::Routine WeekendDealsHandler::OnCheck() {
  // The local day is read once per check. A probe that keeps failing past midnight still goes on
  // with the day on which the check began.
  dayToday = std::string(WeekendDealRules::dayName(vh::datePartsOf(vh::localNow(clock())).dayOfWeek));
  networkState = false;
  // The probe loop: until the feed answers, tried again every 3 s.
  while (!networkState) {
    // This answer proves only that the feed can be reached; its body is not used. OnUpdateFeed
    // asks again, so a check with a current cache makes two feed requests, and one that must
    // refresh the cache makes three.
    co_await fetch(url, kFeedBytes);
    if (fetched_.ok) {
      networkState = true;
      say("WeekendDeal OnCheckUpdate");
    } else {
      say("Netword Error: " + fetched_.error);
      co_await vh::waitSeconds(kProbePause);
    }
  }
  co_await OnUpdateFeed();
}

// The address is taken by value so that it lives in the coroutine's frame across the wait. The
// outcome replaces the previous one in fetched_, so a caller must read or move out what it needs
// before the next fetch.
vh::Routine WeekendDealsHandler::fetch(std::string address, std::size_t cap) {
  pending_ = vh::Net::of(engine()).http().get(request(address, cap));
  co_await vh::waitUntil([this] { return pending_->done(); });
  fetched_ = Fetched{pending_->ok(), pending_->error(), pending_->body()};
  pending_.reset();
}

vh::Routine WeekendDealsHandler::OnUpdateFeed() {
  // Provisional: a deal already running replaces it with its own day at the gate below.
  EventInput = dayToday;
  co_await fetch(url, kFeedBytes);
  say("WeekendDeal Start Updates " + EventInput);
  if (!fetched_.ok) {
    say("Error Link : " + fetched_.error);
    co_return;
  }
  std::string why;
  std::optional<vh::Json> feed = vh::parseJson(fetched_.body, &why);
  if (!feed || !feed->is_object()) {
    say("WeekendDeal: the feed is not a JSON object (" + (feed ? std::string("another value") : why) + "); no deal");
    co_return;
  }
  // Checked before use because the version becomes part of the icon file names and is the value
  // compared with the stored one.
  std::optional<std::string> version = WeekendDealRules::versionOf(*feed);
  if (!version) {
    say("WeekendDeal: the feed's \"Version_\" is missing or not 1 to 32 of A-Z a-z 0-9 . _ -; no deal, nothing written");
    co_return;
  }
  JsonVersion = *version;

  // The stored version, when it is one (a damaged one is treated as none).
  std::optional<std::string> stored;
  if (save().kindOf("jsonversion") == vh::SaveStore::Kind::String &&
      WeekendDealRules::validVersion(save().getString("jsonversion"))) {
    stored = save().getString("jsonversion");
  }
  std::string fullAddress;  // set: the feed is downloaded in full
  if (files().exists(kCacheFile)) {
    if (!stored || *stored != JsonVersion) {
      // A new version (or none stored): the feed once more, under a doubled "?rand=".
      fullAddress = url + "?rand=" + std::to_string(ScriptversionNum);
    } else {
      // With equal versions the cached copy is used in place of the text just fetched. The three
      // steps feed each other: a failed read skips the parse and a failed parse skips the version,
      // with why holding the reason.
      std::optional<std::string> cached = files().readText(kCacheFile, &why);
      std::optional<vh::Json> parsed = cached ? vh::parseJson(*cached, &why) : std::nullopt;
      std::optional<std::string> cachedVersion = parsed ? WeekendDealRules::versionOf(*parsed) : std::nullopt;
      if (!cachedVersion) {
        say(std::string("WeekendDeal: the cached feed ") + kCacheFile + " does not read (" +
            (parsed ? std::string("bad \"Version_\"") : why) + "); deleted, fetched again");
        files().remove(kCacheFile);
        say("Downloading Json File");
        fullAddress = url;
      } else {
        feed = std::move(parsed);
        JsonVersion = *cachedVersion;
      }
    }
  } else {
    say("Downloading Json File");
    fullAddress = url;
  }

  std::string fullText;
  if (!fullAddress.empty()) {
    co_await fetch(fullAddress, kFeedBytes);
    if (!fetched_.ok) {
      say("WeekendDeal: the feed's download failed (" + fetched_.error + "); nothing written");
      co_return;
    }
    // Parsed and checked anew, since this is a separate answer and may carry another version than
    // the first one. JsonVersion follows the text that will be written.
    feed = vh::parseJson(fetched_.body, &why);
    version = feed && feed->is_object() ? WeekendDealRules::versionOf(*feed) : std::nullopt;
    if (!version) {
      say("WeekendDeal: the downloaded feed is malformed or its \"Version_\" is bad; nothing written");
      co_return;
    }
    JsonVersion = *version;
    // Moved out now because the write waits for the day gate, and the icon downloads will reuse
    // fetched_.
    fullText = std::move(fetched_.body);
  }

  // The day gate, decided before anything is written: a feed whose entry for the
  // day in use is broken leaves the cache and the keys as they were.
  const std::string active = activeDealDate();
  bool admitted = true;
  if (!active.empty()) {
    say("ActiveDealDate");
    // The saved day outranks both the admission test and endedToday. A deal started on Saturday
    // and checked on Sunday still reads the Saturday entry.
    EventInput = active;  // a running deal keeps the day it started on, also after midnight
  } else if (!WeekendDealRules::dayAdmitted(*feed, EventInput) || endedToday()) {
    admitted = false;
  }
  std::optional<WeekendDealRules::DealEntry> deal;
  if (admitted) {
    deal = WeekendDealRules::readEntry(*feed, EventInput, culture(), &why);
    if (!deal) {
      say("WeekendDeal: the feed's " + EventInput + " entry is refused: " + why + "; no deal");
      co_return;
    }
    // All four addresses are resolved before the first write, so one bad icon refuses the entry
    // while the cache, the version key and the old icons are still intact.
    for (std::string& icon : deal->icons) {
      std::optional<std::string> address = WeekendDealRules::iconAddress(url, icon, &why);
      if (!address) {
        say("WeekendDeal: the feed's " + EventInput + " entry is refused: " + why + "; no deal");
        co_return;
      }
      icon = *address;
    }
  }

  if (!fullAddress.empty()) {
    // The icons of the version replaced go, and any left under the new names are
    // fetched afresh.
    for (int n = 1; n <= 4; ++n) {
      // With "1.2" stored and "1.3" arriving, each n loses both its 1.2 and its 1.3 file. When the
      // versions are equal, as after a lost cache file, the second removal alone covers it.
      if (stored && *stored != JsonVersion) files().remove(WeekendDealRules::iconFileName(n, *stored));
      files().remove(WeekendDealRules::iconFileName(n, JsonVersion));
    }
    if (!files().writeText(kCacheFile, fullText, &why)) say("WeekendDeal: cannot write " + std::string(kCacheFile) + ": " + why);
    save().setString("jsonversion", JsonVersion);
  }
  // A day without a deal stops only here, after the cache and the version key were brought up to
  // date.
  if (!admitted) co_return;
  // Pins the day for later checks until endDeal removes the key. It is written before the icons
  // load, so a check that fails on them leaves the day pinned for the next one.
  if (active.empty()) save().setString("ActiveDealDate", EventInput);
  co_await OnLoadIcons(std::move(*deal));
}

vh::Routine WeekendDealsHandler::OnLoadIcons(WeekendDealRules::DealEntry deal) {
  // Kept outside the loop: the frame holds them across the waits.
  std::string file, address;
  bool made = false;
  // n counts from 1 for the file and sprite names, while the arrays count from 0. A kept file is
  // tried first; one that does not decode is deleted and downloaded in the same pass.
  for (int n = 1; n <= 4; ++n) {
    file = WeekendDealRules::iconFileName(n, JsonVersion);
    address = deal.icons[static_cast<std::size_t>(n - 1)];
    made = false;
    if (files().exists(file)) {
      std::optional<std::vector<std::uint8_t>> bytes = files().readBytes(file);
      made = bytes && makeIcon(n, *bytes, file);
      if (!made) {
        say("WeekendDeal: the kept icon " + file + " does not read; fetched again");
        files().remove(file);
      }
    }
    if (!made) {
      say("Downloading " + address);
      co_await fetch(address, kIconBytes);
      made = fetched_.ok ? keepIcon(n, file, address) : false;
      if (!fetched_.ok) say("Error Download " + fetched_.error);
    }
    // The data load comes with the fourth icon only: a failed fourth icon means no deal on this check.
    if (made && n == 4) OnLoadData(deal);
  }
}

// Decodes the download within the side limit and stores a fresh PNG encoding of it, not the
// received bytes. A failed write is logged but does not fail the icon: the sprite is built from
// the bytes in memory, and the next check finds no readable file and downloads again.
bool WeekendDealsHandler::keepIcon(int n, const std::string& file, const std::string& address) {
  const std::vector<std::uint8_t> bytes(fetched_.body.begin(), fetched_.body.end());
  std::string why;
  std::optional<vh::Image> image = vh::decodeImage(bytes, kIconSide, &why);
  std::optional<std::vector<std::uint8_t>> png = image ? vh::encodePng(*image, &why) : std::nullopt;
  if (!png) {
    say("Error Download " + address + ": " + why);
    return false;
  }
  if (!files().writeBytes(file, *png, &why)) say("WeekendDeal: cannot keep " + file + ": " + why);
  return makeIcon(n, *png, address);
}

// Shared by kept files and new downloads; source only names the origin in the log. On failure the
// slot in IconScript keeps the sprite it had.
bool WeekendDealsHandler::makeIcon(int n, const std::vector<std::uint8_t>& bytes, const std::string& source) {
  std::string why;
  std::optional<vh::Image> image = vh::decodeImage(bytes, kIconSide, &why);
  if (!image) {
    say("WeekendDeal: icon " + std::to_string(n) + " from " + source + ": " + why);
    return false;
  }
  IconScript[static_cast<std::size_t>(n - 1)] =
      vh::addRuntimeSprite("WeekendDeal" + std::to_string(n), std::make_shared<const vh::Image>(std::move(*image)));
  return true;
}

void WeekendDealsHandler::OnLoadData(const WeekendDealRules::DealEntry& deal) {
  for (std::size_t i = 0; i < 4; ++i) {
    DealsAmounts[i] = deal.amounts[i];
    DealsNames[i] = deal.names[i];
  }
  timerWeekend = deal.time;
  StartTime = true;
  paid_ = false;
  // The full duration set above is the default for a new deal; a saved time left replaces it.
  // After a purchase that saved value is 0, so reloading the deal cannot reopen the sale even
  // though paid_ was just reset.
  if (save().exists("WeekendDealsTimeLeft")) OnCalculateTime();
  // Saved after the catch-up, so it holds the time really left. Above 0 it makes endedToday answer
  // false.
  save().setFloat("SetTime", timerWeekend);
  bundleId = deal.iapId;
  say("WeekendDeal deal loaded: " + EventInput + ", " + culture().toText(timerWeekend) + " s left");
  if (WeekendDeals* p = panel()) p->OnUpdateData();
  hasData = true;
}

void WeekendDealsHandler::OnCalculateTime() {
  float left = save().getFloat("WeekendDealsTimeLeft", 0);
  if (save().kindOf("WeekendDealsTimeLeft") != vh::SaveStore::Kind::Float || !std::isfinite(left) || left < 0) {
    say("WeekendDeal: \"WeekendDealsTimeLeft\" is not a time left; the deal is over");
    left = 0;
  }
  // A missing or unreadable stamp is the earliest date: the deal is over.
  const std::string stamp = save().getString("WeekendDealsTimeLeftOffline");
  const std::optional<double> away = vh::secondsSinceStamp(clock(), stamp);
  if (!away) say("WeekendDeal: \"WeekendDealsTimeLeftOffline\" is no stamp; the deal is over");
  // With 3600 s saved and 600 s away, 3000 s remain; with 4000 s away the result is 0, and the
  // next frame ends the deal through the usual path.
  timerWeekend = !away || *away > left ? 0.0f : static_cast<float>(left - *away);
  StartTime = true;
}

void WeekendDealsHandler::onFrame() {
  if (!owner_ || !StartTime) return;
  timerWeekend -= time().dt();
  // The test is strictly below 0, so a timer set to exactly 0 by a catch-up or a grant ends once a
  // frame has subtracted its time.
  if (timerWeekend < 0) endDeal();
}

// Removing the time left lets the next deal start with its full duration, and removing the active
// day hands the choice back to the day gate. The 0 in "SetTime" together with today's "DealDate_"
// is what endedToday recognises, so the same day does not start another deal.
void WeekendDealsHandler::endDeal() {
  timerWeekend = 0;
  StartTime = false;
  save().remove("WeekendDealsTimeLeft");
  save().remove("ActiveDealDate");
  save().setFloat("SetTime", 0);
  save().setInt("DealDate_", vh::datePartsOf(vh::localNow(clock())).day);
  if (WeekendDeals* p = panel()) {
    p->OnCloseWeekendDeal();
    p->OnHideButtons();
  }
}

void WeekendDealsHandler::OnSuccessBuyDeals() {
  if (!StartTime || !(timerWeekend > 0) || paid_) {
    say(std::string("WeekendDeal: \"OnSuccessBuyDeals\" pays nothing: ") +
        (paid_ ? "this deal is paid already" : "no deal runs"));
    return;
  }
  // Set before the goods are sent, so another message during the 0.5 s until the end finds the
  // deal paid.
  paid_ = true;
  // Sold: a quit before the deal ends cannot sell it again.
  save().setFloat("WeekendDealsTimeLeft", 0);
  save().setString("WeekendDealsTimeLeftOffline", vh::stampText(clock()));
  bus().send("OnIncrementMoney", DealsAmounts[0], 0, this);
  bus().send("OnIncrementGold", DealsAmounts[1], 0, this);
  bus().send("OnPermanentMultiplier", DealsAmounts[2], 0, this);
  // The time warp amount goes out as a whole number, cut toward zero: 2.9 is sent as 2.
  bus().send("OnDealsTimeWarp", static_cast<int>(std::trunc(DealsAmounts[3])), 0, this);
  startRoutine(endAfterGrant());
}

vh::Routine WeekendDealsHandler::endAfterGrant() {
  co_await vh::waitSeconds(kGrantEndDelay);
  timerWeekend = 0;  // the countdown ends the deal at its next frame
}

void WeekendDealsHandler::saveTimeLeft() {
  save().setString("WeekendDealsTimeLeftOffline", vh::stampText(clock()));
  // A paid deal saves 0, not the timer, which still runs during the 0.5 s after the grant.
  // Otherwise a pause in that span would overwrite the 0 saved at the sale.
  save().setFloat("WeekendDealsTimeLeft", paid_ ? 0.0f : timerWeekend);
}

void WeekendDealsHandler::onPause(bool paused) {
  if (!owner_ || !StartTime) return;
  if (paused) {
    saveTimeLeft();
  } else {
    StartTime = false;
    OnCalculateTime();
  }
}

void WeekendDealsHandler::onQuit() {
  if (owner_ && StartTime) saveTimeLeft();
}

// Looked up on each call, since the panel belongs to the scene and this object outlives scenes.
// Null when the scene has none; both callers test for it.
WeekendDeals* WeekendDealsHandler::panel() const {
  vh::GameObject* o = find("WeekEndDealPrefab");
  return o ? o->getComponent<WeekendDeals>() : nullptr;
}

// Returns an empty result when no deal is active. A value that is no day name is also deleted, so
// it is reported once and cannot block the day gate again.
std::string WeekendDealsHandler::activeDealDate() {
  if (!save().exists("ActiveDealDate")) return {};
  const std::string day =
      save().kindOf("ActiveDealDate") == vh::SaveStore::Kind::String ? save().getString("ActiveDealDate") : "";
  if (WeekendDealRules::isDayName(day)) return day;
  say("WeekendDeal: \"ActiveDealDate\" \"" + day + "\" is no day name; deleted");
  save().remove("ActiveDealDate");
  return {};
}

bool WeekendDealsHandler::endedToday() {
  if (save().kindOf("SetTime") != vh::SaveStore::Kind::Float || save().kindOf("DealDate_") != vh::SaveStore::Kind::Int)
    return false;
  const float setTime = save().getFloat("SetTime");
  const int day = save().getInt("DealDate_");
  // A time that is negative or not finite, or a day outside 1-31, counts as missing.
  if (!std::isfinite(setTime) || setTime < 0 || day < 1 || day > 31) return false;
  // Both halves are needed: a time of 0 says that the deal ran out, and the matching day says that
  // it did so today.
  return setTime == 0 && day == vh::datePartsOf(vh::localNow(clock())).day;
}
