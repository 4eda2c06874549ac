/*
 * Keeps the list of pending reminders and passes each change to a backend when one is set.
 * Scheduling and cancelling first note the request in a journal, then update the list in memory,
 * then tell the backend. The desktop backend writes the whole list to a JSON file and afterwards
 * runs child processes that ask the user's timer service to show the notification later. When that
 * service is absent or fails, the file alone keeps the record.
 */
#include "platform/notifications.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/fields.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/wall_clock.h"

// POSIX leaves this declaration to the program; runProgram passes it on, so a child sees the same
// environment as the game.
extern char** environ;

namespace vh {

namespace {

constexpr const char* kFile = "reminders.json";
constexpr const char* kAside = "reminders.json.unreadable";

// Whole seconds, rounded up, and at least one: a timer set for 0 s fires at once.
long long wholeSeconds(double seconds) {
  const double up = std::ceil(seconds);
  // The cap comes before the cast, since converting a double beyond the range of long long is
  // undefined. A delay of 0.2 gives 1, and 2.1 gives 3.
  return up < 1 ? 1 : static_cast<long long>(std::min(up, 9.0e15));
}

double unixSeconds(UtcTime t) { return inSeconds(t.time_since_epoch()); }

}  // namespace

std::string reminderText(const Reminder& r) {
  // To the millisecond: the delays come from float timers and a clock in ticks.
  char delay[64];
  std::snprintf(delay, sizeof delay, "%.3f", r.delaySeconds);
  std::string d = delay;
  if (d.find('.') != std::string::npos) {
    // Trailing zeros go first, then a point left bare: "2.500" becomes "2.5", and "10.000" becomes
    // "10." and then "10". The search for a point above protects the zeros of a number without
    // one.
    d.erase(d.find_last_not_of('0') + 1);
    if (d.back() == '.') d.pop_back();
  }
  // Dumping the title and text as JSON quotes and escapes them, so a line break inside a text
  // cannot split the line.
  return "id " + std::to_string(r.id) + " in " + d + " s " + Json(r.title).dump() + " " + Json(r.text).dump();
}

Notifications& Notifications::of(Engine& engine) {
  if (Notifications* n = engine.addOn<Notifications>()) return *n;
  missingAddOn("Notifications");
}

Notifications* Notifications::find(const Engine* engine) {
  return engine ? engine->addOn<Notifications>() : nullptr;
}

Notifications::Notifications(Engine& engine) : engine_(&engine) {}
Notifications::~Notifications() = default;

void Notifications::schedule(Reminder r) {
  journal_.push_back({false, r});
  PendingReminder p{r, engine_->clock().utcNow() + ticksFromSeconds(r.delaySeconds)};
  // A reminder of the same id takes the place of the pending one.
  const auto same = std::find_if(pending_.begin(), pending_.end(),
                                 [&](const PendingReminder& q) { return q.reminder.id == r.id; });
  // Remembered before the erase, which invalidates the iterator. With ids 3 and 5 pending,
  // scheduling 3 again leaves 5, 3 and tells the backend that one was replaced.
  const bool replaced = same != pending_.end();
  if (replaced) pending_.erase(same);
  pending_.push_back(std::move(p));
  if (backend_) backend_->scheduled(pending_.back(), replaced, pending_);
}

void Notifications::cancelAll() {
  journal_.push_back({true, {}});
  pending_.clear();
  if (backend_) backend_->cancelledAll();
}

void Notifications::setBackend(std::unique_ptr<ReminderBackend> backend) {
  backend_ = std::move(backend);
  // What the backend loads replaces the list, so reminders scheduled earlier drop out of it.
  // Setting null leaves the list as it is.
  if (backend_) pending_ = backend_->load();
}

// ---- programs

std::vector<std::string> timerArguments(const TimerService& service, const Reminder& r) {
  // Without AccuracySec systemd may fire a timer up to a minute late. With --collect a failed unit
  // is unloaded too, which frees its name for the next reminder of the same id.
  return {service.run,
          "--user",
          "--quiet",
          "--collect",
          "--unit=" + std::string(kReminderUnitPrefix) + std::to_string(r.id),
          "--on-active=" + std::to_string(wholeSeconds(r.delaySeconds)) + "s",
          "--timer-property=AccuracySec=1s",
          service.notify,
          "--icon=" + r.largeIcon,
          // Title and text after "--", so a text that starts with "-" is no option.
          "--",
          r.title,
          r.text};
}

std::vector<std::string> stopOneArguments(const TimerService& service, int id) {
  // The service manager takes a bare name for a .service unit, so the suffix is needed to reach
  // the timer.
  return {service.control, "--user", "stop", std::string(kReminderUnitPrefix) + std::to_string(id) + ".timer"};
}

// The service matches the pattern itself against its own units: only ours.
std::vector<std::string> stopAllArguments(const TimerService& service) {
  return {service.control, "--user", "stop", std::string(kReminderUnitPrefix) + "*.timer"};
}

std::string findProgram(const std::string& name) {
  if (name.empty()) return "";
  // A name with a slash is a path and is checked as it stands, without a search through PATH.
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0 ? name : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // Running while start equals the size lets a trailing empty entry count. An empty entry means
  // the current directory: "/bin:" tries /bin and then "." for the name.
  while (start <= dirs.size()) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    std::error_code ec;
    // Directories usually pass the X_OK test as well, hence the second check for a regular file.
    if (::access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate, ec)) return candidate;
    start = end + 1;
  }
  return "";
}

// Runs a program without a shell and blocks the calling thread until it ends. Returns its exit
// status, or -1 when it is not found, cannot be started or is ended by a signal.
int runProgram(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  const std::string program = findProgram(argv[0]);
  if (program.empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers refer to the caller's strings, which outlive the spawn; the null entry after them
  // marks the end of the list.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, args.data(), environ) != 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    // A signal handler can interrupt the wait while the child still runs, so only other errors
    // give up.
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---- the desktop backend

DesktopReminders::DesktopReminders(const DataFolder& files, TimerService service, bool useTimer)
    : files_(&files), service_(std::move(service)), timer_(useTimer) {}

std::vector<PendingReminder> DesktopReminders::load() {
  if (!files_->exists(kFile)) return {};
  std::string error;
  std::vector<PendingReminder> out;
  const std::optional<Json> doc = files_->readJson(kFile, &error);
  bool ok = doc && doc->is_object() && doc->contains("reminders") && (*doc)["reminders"].is_array();
  if (ok) {
    for (const Json& e : (*doc)["reminders"]) {
      // Each field is checked before it is read: get throws on a wrong type, and [] on a const
      // object requires the key to exist. One bad entry rejects the whole file, including the good
      // entries read before it.
      if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer() || !e.contains("due") ||
          !e["due"].is_number() || !e.contains("delay") || !e["delay"].is_number() || !e.contains("title") ||
          !e["title"].is_string() || !e.contains("text") || !e["text"].is_string()) {
        ok = false;
        error = "an entry is not {id, delay, due, title, text}";
        break;
      }
      PendingReminder p;
      p.reminder.id = e["id"].get<int>();
      p.reminder.delaySeconds = e["delay"].get<double>();
      p.reminder.title = e["title"].get<std::string>();
      p.reminder.text = e["text"].get<std::string>();
      p.due = UtcTime{} + ticksFromSeconds(e["due"].get<double>());
      out.push_back(std::move(p));
    }
  } else if (error.empty()) {
    error = "not {\"reminders\": [...]}";
  }
  if (ok) return out;
  std::string moveError;
  // Renaming keeps the unreadable content, which the next write would otherwise replace.
  const bool moved = files_->rename(kFile, kAside, &moveError);
  logLine(std::string("Reminders: ") + kFile + " does not read (" + error + "); " +
          (moved ? std::string("moved aside to ") + kAside : "could not move it aside: " + moveError) +
          "; nothing is pending");
  return {};
}

void DesktopReminders::write(const std::vector<PendingReminder>& all) {
  // Starts as an array so that an empty list is written as [] and not null; load accepts only an
  // array.
  Json list = Json::array();
  for (const PendingReminder& p : all) {
    list.push_back({{"id", p.reminder.id},
                    {"delay", p.reminder.delaySeconds},
                    {"due", unixSeconds(p.due)},
                    {"title", p.reminder.title},
                    {"text", p.reminder.text}});
  }
  std::string error;
  if (!files_->writeJson(kFile, Json{{"reminders", list}}, &error, 1)) {
    logLine(std::string("Reminders: could not write ") + kFile + ": " + error);
  }
}

void DesktopReminders::useService(const std::vector<std::string>& argv, const std::string& what) {
  if (!timer_) return;
  const int status = runProgram(argv);
  if (status == 0) return;
  // The first failure switches the service off for the rest of the run, so later reminders go to
  // the file only and the log gets a single line.
  timer_ = false;
  logLine("Reminders: the timer service failed to " + what + " (" + argv[0] + " exit " + std::to_string(status) +
          "); it is not asked again this run, " + kFile + " keeps the record");
}

void DesktopReminders::scheduled(const PendingReminder& added, bool replaced, const std::vector<PendingReminder>& all) {
  // The record is written before any program runs, so it does not depend on the service. The unit
  // name holds only the id, so an old timer has to be stopped before a new one can take its name.
  write(all);
  if (replaced) useService(stopOneArguments(service_, added.reminder.id), "stop a reminder it replaces");
  useService(timerArguments(service_, added.reminder), "take reminder " + std::to_string(added.reminder.id));
}

void DesktopReminders::cancelledAll() {
  write({});
  useService(stopAllArguments(service_), "cancel our reminders");
}

void useDesktopReminders(Engine& engine, TimerService service) {
  // All three programs must be found. Otherwise the backend is still installed, with its timer
  // off, and just keeps the file.
  const bool found = !findProgram(service.run).empty() && !findProgram(service.control).empty() &&
                     !findProgram(service.notify).empty();
  logLine(found ? "Reminders: handed to the user's timer service (" + service.run + "), kept in " + kFile
                : "Reminders: no user timer service (" + service.run + ", " + service.control + ", " + service.notify +
                      "); " + kFile + " keeps the record");
  Notifications::of(engine).setBackend(std::make_unique<DesktopReminders>(engine.files(), std::move(service), found));
}

}  // namespace vh
