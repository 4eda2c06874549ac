#include "services/ZuNotificationSCript.h"

#include <chrono>
#include <climits>
#include <cmath>
#include <limits>

#include "economy/TimeManager.h"
#include "platform/culture.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/notifications.h"
#include "platform/random.h"
#include "platform/wall_clock.h"
#include "worlds/ExplorationScriptNew.h"

VH_COMPONENT(ZuNotificationSCript);

namespace {

constexpr double kDay = 86400;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The starter pack's time left, read by the field's name alone, as the pack's
// object carries it: nullopt when no component of "StarterPackManager" has it.
// A pack not offered yet (its countdown, "startEventTime", not started: the
// tutorial is not over) holds its whole duration but has no time running out,
// so it counts as 0: no reminder speaks of an offer the player never saw.
std::optional<double> packTimeLeft(const vh::GameObject& pack) {
  for (vh::Component* c : pack.getComponents<vh::Component>()) {
    const vh::ComponentType* type = vh::ComponentRegistry::instance().find(c->typeName());
    const vh::FieldInfo* field = type ? type->field("timeEventHolder") : nullptr;
    if (!field) continue;
    const vh::FieldInfo* running = type->field("startEventTime");
    if (running && running->text(*c) == "false") return 0.0;
    return vh::Culture::invariant().parseNumber(field->text(*c));
  }
  return std::nullopt;
}

}  // namespace

void ZuNotificationSCript::fields(vh::Fields<ZuNotificationSCript>& f) {
  f("ShowPopupNotificationMessage", &ZuNotificationSCript::ShowPopupNotificationMessage);
  f("ScheduleNotificationTime", &ZuNotificationSCript::ScheduleNotificationTime);
  f("numMessageUsed", &ZuNotificationSCript::numMessageUsed);
}

void ZuNotificationSCript::onActivate() {
  tableDone_ = false;
  listenAll();
  // Nothing asked of the service yet in this run: this is the launch, the app's
  // first report that it is in front, and what the last quit left goes.
  const vh::Notifications& n = vh::Notifications::of(engine());
  if (n.journal().empty() || !n.pending().empty()) bus().send("OnCancelScheduleNotification", 0, 0, this);
}

void ZuNotificationSCript::listenAll() {
  if (listening_) return;
  listening_ = true;
  listen("OnCancelScheduleNotification", [this](const vh::Message&) { OnCancelScheduleNotification(); });
  listen("OnStartSchedulaNotification", [this](const vh::Message&) { OnStartSchedulaNotification(); });
  listen("OnSetupNotificationBusiness", [this](const vh::Message& m) { OnSetupNotificationBusiness(m.payload); });
}

void ZuNotificationSCript::onDeactivate() {
  // A one-off still waiting is not lost with the world.
  scheduleWaiting();
  if (!listening_) return;
  listening_ = false;
  stopListening("OnCancelScheduleNotification");
  stopListening("OnStartSchedulaNotification");
  stopListening("OnSetupNotificationBusiness");
}

// A one-off that came while the app was in front had no table to wait for.
void ZuNotificationSCript::onFrame() { scheduleWaiting(); }

void ZuNotificationSCript::onPause(bool paused) {
  if (paused) {
    leave();
    return;
  }
  tableDone_ = false;
  bus().send("OnCancelScheduleNotification", 0, 0, this);
}

void ZuNotificationSCript::onQuit() { leave(); }

void ZuNotificationSCript::leave() {
  bus().send("OnCancelScheduleNotification", 0, 0, this);
  bus().send("OnStartSchedulaNotification", 0, 0, this);
  tableDone_ = true;
  scheduleWaiting();
}

void ZuNotificationSCript::OnCancelScheduleNotification() { vh::Notifications::of(engine()).cancelAll(); }

void ZuNotificationSCript::OnStartSchedulaNotification() {
  numMessageUsed = static_cast<int>(ShowPopupNotificationMessage.size());
  if (numMessageUsed == 0) return;
  vh::Engine& e = engine();
  const bool inMain = e.sceneName() == "MainScene";
  vh::GameObject* timeObj = e.find("TimeManager");
  const TimeManager* boost = timeObj ? timeObj->getComponent<TimeManager>() : nullptr;
  const bool boosting = boost && boost->adMultiplierStatus;
  vh::GameObject* packObj = e.find("StarterPackManager");
  // The pack's time left; 0 (nothing to remind of) without a pack.
  const double pack = packObj ? packTimeLeft(*packObj).value_or(0.0) : 0.0;
  vh::GameObject* explorationObj = e.find("Exploration");
  const ExplorationScriptNew* exploration =
      explorationObj ? explorationObj->getComponent<ExplorationScriptNew>() : nullptr;
  const std::string product = device().productName;

  for (int i = 0; i < numMessageUsed; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    double delay = at < ScheduleNotificationTime.size() ? static_cast<double>(ScheduleNotificationTime[at]) : kNaN;
    std::string title = product;
    bool use = true;
    switch (i) {
      case 2:  // the boost's end
      case 5:  // four hours after it
        use = inMain && boosting;
        if (use) delay = static_cast<double>(boost->adTimerHolder) + (i == 5 ? 14400 : 0);
        break;
      case 6:  // three hours before the starter pack ends, in the main world
        use = inMain && pack > 0;
        if (use && pack - 10800 < 0) {
          vh::logLine("less 0 3hrs");
          use = false;
        }
        if (use) delay = pack - 10800;
        break;
      case 7:  // a day before it ends, in any world
        use = pack > 0 && pack - kDay >= 0;
        if (use) delay = pack - kDay;
        break;
      case 8:  // the mission's end
        use = exploration && exploration->OnStartTime;
        if (use) {
          delay = static_cast<double>(exploration->timeShowup);
          title = "Finding Orlevan Finished!";
        }
        break;
      case 9:  // the next challenge day
        use = exploration && !exploration->OnStartTime;
        if (use) {
          delay = challengeDelay(vh::localNow(clock()));
          title = "Finding Orlevan Challenge!";
        }
        break;
      case 10:  // the boost's cool-down, during a mission
        use = exploration && !exploration->OnCanBoostExploration && exploration->OnStartTime;
        if (use) {
          delay = static_cast<double>(exploration->timeBoostTemp);
          title = "Finding Orlevan Exploration!";
        }
        break;
      default:
        break;
    }
    if (!use) continue;
    if (!std::isfinite(delay) || delay < 0) {
      vh::logLine("Reminders: row " + std::to_string(i) + " has no delay of 0 s or more (" +
                  (at < ScheduleNotificationTime.size() ? vh::shortestText(delay) : std::string("none")) +
                  "); it is skipped");
      continue;
    }
    vh::Reminder r;
    r.id = i;
    r.delaySeconds = delay;
    r.title = std::move(title);
    r.text = ShowPopupNotificationMessage[at];
    vh::Notifications::of(e).schedule(std::move(r));
  }
}

void ZuNotificationSCript::OnSetupNotificationBusiness(const vh::Payload& request) {
  const auto* pair = std::get_if<std::vector<std::string>>(&request);
  if (!pair || pair->size() != 2) {
    vh::logLine("Reminders: OnSetupNotificationBusiness takes two strings {text, seconds}, not " +
                (pair ? std::to_string(pair->size()) + " strings" : std::string(vh::payloadKind(request))) +
                "; nothing is scheduled");
    return;
  }
  // The seconds are a float in the device's number format.
  const std::optional<double> read = culture().parseNumber((*pair)[1]);
  const double seconds = read ? static_cast<double>(static_cast<float>(*read)) : kNaN;
  if (!std::isfinite(seconds) || seconds < 0) {
    vh::logLine("Reminders: the seconds \"" + (*pair)[1] + "\" of \"" + (*pair)[0] +
                "\" are not a finite number of 0 or more in " + culture().name() + "; nothing is scheduled");
    return;
  }
  if (tableDone_) {
    scheduleOneOff((*pair)[0], seconds);
  } else {
    // Before this pause's or quit's cancel-all: kept until after the table.
    waiting_.push_back({(*pair)[0], clock().utcNow() + vh::ticksFromSeconds(seconds)});
  }
}

void ZuNotificationSCript::scheduleWaiting() {
  if (waiting_.empty()) return;
  std::vector<Waiting> due;
  due.swap(waiting_);
  const vh::UtcTime now = clock().utcNow();
  for (const Waiting& w : due) scheduleOneOff(w.text, std::max(0.0, vh::inSeconds(w.due - now)));
}

void ZuNotificationSCript::scheduleOneOff(const std::string& text, double delaySeconds) {
  vh::Reminder r;
  // Above every id of the table, which is the text array's length.
  r.id = random().range(static_cast<int>(ShowPopupNotificationMessage.size()), INT_MAX);
  r.delaySeconds = delaySeconds;
  r.title = device().productName;
  r.text = text;
  vh::Notifications::of(engine()).schedule(std::move(r));
}

double ZuNotificationSCript::challengeDelay(vh::LocalTime now) {
  const int d = vh::datePartsOf(now).dayOfWeek;
  const vh::LocalTime midnight = std::chrono::floor<std::chrono::days>(now) + std::chrono::days(1);
  const double m = vh::inSeconds(midnight - now);
  // Sunday to Tuesday: the coming Wednesday; Wednesday to Saturday: the coming Sunday.
  const int target = d <= 2 ? 3 : 7;
  return (target - d - 1) * kDay + m;
}
