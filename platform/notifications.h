// Local reminder notifications: what the game asks the device to show later,
// while the app is not in front.
//
// - Notifications::of(engine): an add-on installed by installAddOns
//   (platform/add_ons.h). It keeps the pending set: schedule() adds a reminder,
//   due its delay after the wall clock's now, in place of a pending one of the
//   same id; cancelAll() empties it. Every request is also kept, in order, in a
//   journal that tests and the driver read. Main thread only.
// - The backend is where the reminders really go. By default there is none: the
//   set and the journal are the record (headless runs, tests). A window puts the
//   desktop one in (useDesktopReminders): it keeps the pending set with due times
//   in "reminders.json" of the data folder (rewritten whole and atomically after
//   every change) and, where the user's timer service can be found at run time,
//   hands it each reminder as a transient timer. Its units are all named
//   "varnholt-reminder-" + id, so cancel-all stops ours and nothing else.
// - Programs are started with an argument vector, never through a shell: a
//   reminder's text is one argument, whatever quotes or ";" it holds.
// - Failures never stop play: an unreadable "reminders.json" is moved aside
//   ("reminders.json.unreadable") and the set starts empty; a timer service that
//   fails is logged and left alone for the run, the file staying the record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/types.h"

namespace vh {

class Engine;
class DataFolder;
class WallClock;

// One reminder as the game asks for it.
struct Reminder {
  int id = 0;
  double delaySeconds = 0;  // from the moment it is scheduled
  std::string title;
  std::string text;
  bool sound = true;
  bool vibration = true;
  bool light = true;
  std::string smallIcon = "icon_bell";  // the service's bell
  Color smallIconColor{0, 0.5f, 0, 1};
  std::string ticker = "Ticker";
  std::string largeIcon = "app_icon";
};

struct PendingReminder {
  Reminder reminder;
  UtcTime due;
};

// "id 2 in 1800 s \"Varnholt\" \"Your boost ...\"" - the driver's line.
std::string reminderText(const Reminder& r);

class ReminderBackend {
 public:
  virtual ~ReminderBackend() = default;
  // What a previous run left pending (read once, when the backend is put in).
  virtual std::vector<PendingReminder> load() = 0;
  // `added` has just joined the set (`replaced`: a pending one of its id went).
  virtual void scheduled(const PendingReminder& added, bool replaced, const std::vector<PendingReminder>& all) = 0;
  virtual void cancelledAll() = 0;
};

class Notifications {
 public:
  static Notifications& of(Engine& engine);
  static Notifications* find(const Engine* engine);

  explicit Notifications(Engine& engine);
  ~Notifications();
  Notifications(const Notifications&) = delete;
  Notifications& operator=(const Notifications&) = delete;

  void schedule(Reminder r);
  void cancelAll();

  // In the order they were scheduled.
  const std::vector<PendingReminder>& pending() const { return pending_; }

  struct Request {
    bool cancelAll = false;
    Reminder reminder;  // what was scheduled (unused for a cancel-all)
  };
  const std::vector<Request>& journal() const { return journal_; }

  // Puts a backend in (nullptr: the record only) and takes what it left pending.
  void setBackend(std::unique_ptr<ReminderBackend> backend);

 private:
  Engine* engine_;
  std::unique_ptr<ReminderBackend> backend_;
  std::vector<PendingReminder> pending_;
  std::vector<Request> journal_;
};

// ---- the desktop backend

// The user's timer service and the notifier its timers run, by program name
// (looked up on PATH) or path.
struct TimerService {
  std::string run = "systemd-run";
  std::string control = "systemctl";
  std::string notify = "notify-send";
};

inline constexpr const char* kReminderUnitPrefix = "varnholt-reminder-";

// The argument vectors handed to the programs (argv[0] first).
std::vector<std::string> timerArguments(const TimerService& service, const Reminder& r);
std::vector<std::string> stopOneArguments(const TimerService& service, int id);
std::vector<std::string> stopAllArguments(const TimerService& service);

// The program's path: `name` itself when it holds a '/', else the first
// executable of that name on PATH; "" when there is none.
std::string findProgram(const std::string& name);

// Starts argv[0] (found as findProgram does) with exactly these arguments, no
// shell, and waits for it. Its exit status; -1 when it could not be started or
// did not exit normally.
int runProgram(const std::vector<std::string>& argv);

class DesktopReminders final : public ReminderBackend {
 public:
  // `useTimer` false: the file only.
  DesktopReminders(const DataFolder& files, TimerService service, bool useTimer);

  std::vector<PendingReminder> load() override;
  void scheduled(const PendingReminder& added, bool replaced, const std::vector<PendingReminder>& all) override;
  void cancelledAll() override;

 private:
  void write(const std::vector<PendingReminder>& all);
  // Runs a timer-service program; the first failure turns the service off.
  void useService(const std::vector<std::string>& argv, const std::string& what);

  const DataFolder* files_;
  TimerService service_;
  bool timer_;
};

// The desktop backend on this engine, with the timer service when both of its
// programs are found (logged either way).
void useDesktopReminders(Engine& engine, TimerService service = {});

}  // namespace vh
