// The reminders' pending set, the desktop backend's file and the argument
// vectors it hands the timer service, played against a stand-in program that
// records what it was given (never the real service).
#include "platform/notifications.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "TempDataFolder.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/wall_clock.h"

namespace {

// Quotes, a command substitution, a ";" and a newline: a shell would split or run it.
const std::string kNasty = "He said \"hi\"; $(touch /tmp/varnholt-pwned) `id` 'x'\nnext line & | > out";

class StandIn {
 public:
  // A program that appends its arguments, each ended by a NUL and the call by
  // a newline-free marker, to `calls`, and exits with `status`.
  StandIn(const std::filesystem::path& dir, int status) : calls_(dir / "calls"), program_(dir / "stand-in.sh") {
    std::ofstream s(program_);
    // The argument is passed to printf as data for %s, so nothing in it is read as a format. No
    // argument can contain a NUL, which makes it a sure end mark, and newlines inside a text
    // survive. A run with the argument "x" records the program's path, NUL, x, NUL, and then the
    // marker byte 1.
    s << "#!/bin/sh\nfor a in \"$0\" \"$@\"; do printf '%s\\0' \"$a\" >> '" << calls_.string()
      << "'; done\nprintf '\\1' >> '" << calls_.string() << "'\nexit " << status << "\n";
    // Closed before it is run: the text has to be written out, and Linux refuses to execute a file
    // that is still open for writing.
    s.close();
    ::chmod(program_.c_str(), 0755);
  }
  std::string path() const { return program_.string(); }

  // Each call's arguments, argv[0] as the program saw it first.
  std::vector<std::vector<std::string>> calls() const {
    // When the program was never run there is no file; the text read is then empty and the result
    // is an empty list.
    std::ifstream in(calls_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    // Begins with one empty call, and each marker opens the next, so there is always one spare at
    // the end for pop_back() to drop.
    std::vector<std::vector<std::string>> out(1);
    std::string arg;
    for (char c : all.str()) {
      if (c == '\1') {
        out.emplace_back();
      } else if (c == '\0') {
        out.back().push_back(arg);
        arg.clear();
      } else {
        arg += c;
      }
    }
    out.pop_back();
    return out;
  }

 private:
  std::filesystem::path calls_, program_;
};

// Sets only what the tests vary, and the title; sound, icons and the other settings keep the
// defaults of Reminder.
vh::Reminder reminder(int id, double delay, std::string text) {
  vh::Reminder r;
  r.id = id;
  r.delaySeconds = delay;
  r.title = "Varnholt";
  r.text = std::move(text);
  return r;
}

TEST(ReminderService, TheRecordKeepsThePendingSetAndEveryRequestInOrder) {
  vh::TempDataFolder dir;
  auto engine = dir.engine();
  vh::Notifications& n = vh::Notifications::of(*engine);
  n.schedule(reminder(0, 60, "a"));
  n.schedule(reminder(1, 120, "b"));
  n.schedule(reminder(0, 90, "a again"));  // the same id replaces the pending one
  ASSERT_EQ(n.pending().size(), 2u);
  // A replaced reminder moves to the end: id 0 was scheduled first but now stands after id 1.
  EXPECT_EQ(n.pending()[0].reminder.id, 1);
  EXPECT_EQ(n.pending()[1].reminder.text, "a again");
  // The delay counts from the engine's clock, which stands at the fixed test instant because no
  // frame has run.
  EXPECT_EQ(n.pending()[1].due, vh::TempDataFolder::testInstant() + vh::ticksFromSeconds(90));
  EXPECT_EQ(vh::reminderText(n.pending()[1].reminder), "id 0 in 90 s \"Varnholt\" \"a again\"");
  n.cancelAll();
  EXPECT_TRUE(n.pending().empty());
  // Three schedules and the cancel. The journal keeps the request that was replaced, though the
  // pending set does not.
  ASSERT_EQ(n.journal().size(), 4u);
  EXPECT_TRUE(n.journal()[3].cancelAll);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "reminders.json"))
      << "the record alone writes no file";
}

TEST(ReminderService, EveryNotificationCarriesTheCommonSettings) {
  const vh::Reminder r;
  EXPECT_TRUE(r.sound && r.vibration && r.light);
  EXPECT_EQ(r.smallIconColor, (vh::Color{0, 0.5f, 0, 1}));
  EXPECT_EQ(r.ticker, "Ticker");
  EXPECT_EQ(r.largeIcon, "app_icon");
}

TEST(ReminderService, ATextWithShellCharactersStaysOneArgument) {
  const vh::TimerService service;
  // The delay of 1799.2 s becomes 1800 s: parts of a second round up, so a timer is not set
  // earlier than asked. The "--" ends the options, so a title or text that begins with a dash is
  // still shown as text. The id goes into the unit name, by which one timer can be stopped later.
  const std::vector<std::string> argv = vh::timerArguments(service, reminder(7, 1799.2, kNasty));
  const std::vector<std::string> expected = {"systemd-run",
                                             "--user",
                                             "--quiet",
                                             "--collect",
                                             "--unit=varnholt-reminder-7",
                                             "--on-active=1800s",
                                             "--timer-property=AccuracySec=1s",
                                             "notify-send",
                                             "--icon=app_icon",
                                             "--",
                                             "Varnholt",
                                             kNasty};
  EXPECT_EQ(argv, expected);
  EXPECT_EQ(vh::stopAllArguments(service),
            (std::vector<std::string>{"systemctl", "--user", "stop", "varnholt-reminder-*.timer"}))
      << "cancel-all names only our units";

  // The real spawner hands the same vector over unchanged.
  vh::TempDataFolder dir;
  const StandIn standIn(dir.path(), 0);
  std::vector<std::string> spawned = argv;
  // Only the program is exchanged; every other argument stays as timerArguments() built it.
  spawned[0] = standIn.path();
  EXPECT_EQ(vh::runProgram(spawned), 0);
  const auto calls = standIn.calls();
  ASSERT_EQ(calls.size(), 1u);
  // The first entry can be compared too, because the script records $0, its own path, ahead of the
  // arguments.
  EXPECT_EQ(calls[0], spawned);
  EXPECT_FALSE(std::filesystem::exists("/tmp/varnholt-pwned")) << "nothing of the text ran";
}

TEST(ReminderService, TheSpawnerReportsTheExitStatusAndAProgramItCannotFind) {
  vh::TempDataFolder dir;
  const StandIn fails(dir.path(), 3);
  // The program's own exit status comes through, while -1 below means that nothing was started. An
  // empty vector gives -1 as well, with no first element to read.
  EXPECT_EQ(vh::runProgram({fails.path(), "x"}), 3);
  EXPECT_EQ(vh::runProgram({(dir.path() / "no-such-program").string()}), -1);
  EXPECT_EQ(vh::runProgram({}), -1);
  EXPECT_EQ(vh::findProgram(""), "");
}

TEST(ReminderService, TheDesktopBackendKeepsTheFileAndHandsEachReminderToTheTimer) {
  vh::TempDataFolder dir;
  auto engine = dir.engine();
  const StandIn standIn(dir.path(), 0);
  vh::TimerService service{standIn.path(), standIn.path(), "notify-send"};
  vh::Notifications& n = vh::Notifications::of(*engine);
  n.setBackend(std::make_unique<vh::DesktopReminders>(engine->files(), service, true));
  n.cancelAll();
  n.schedule(reminder(2, 1800, kNasty));
  n.schedule(reminder(2, 900, "again"));

  const auto calls = standIn.calls();
  // The cancel, the first schedule, the stop of the replaced timer and the second schedule. The
  // count also shows that the first schedule sent no stop, since nothing with id 2 was pending.
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0], vh::stopAllArguments(service));
  EXPECT_EQ(calls[1].back(), kNasty);
  EXPECT_EQ(calls[2], vh::stopOneArguments(service, 2)) << "a replaced reminder's timer goes first";
  EXPECT_EQ(calls[3].back(), "again");

  const auto doc = engine->files().readJson("reminders.json");
  ASSERT_TRUE(doc);
  ASSERT_EQ((*doc)["reminders"].size(), 1u);
  EXPECT_EQ((*doc)["reminders"][0]["text"], "again");
  EXPECT_EQ((*doc)["reminders"][0]["delay"], 900);

  // The next run finds what this one left pending, due at the same instant.
  auto next = dir.engine();
  vh::Notifications& m = vh::Notifications::of(*next);
  // Setting the backend is what loads the file: the pending set is filled without any call to
  // schedule().
  m.setBackend(std::make_unique<vh::DesktopReminders>(next->files(), service, false));
  ASSERT_EQ(m.pending().size(), 1u);
  EXPECT_EQ(m.pending()[0].reminder.text, "again");
  EXPECT_EQ(m.pending()[0].due, n.pending()[0].due);
}

TEST(ReminderService, AFailingTimerServiceLeavesTheFileAsTheRecord) {
  vh::TempDataFolder dir;
  auto engine = dir.engine();
  const StandIn fails(dir.path(), 1);
  vh::LogCapture log;
  vh::Notifications& n = vh::Notifications::of(*engine);
  // Every call to this service exits with 1. The first schedule meets that failure and the second
  // goes to the file alone, yet both end up in the record below.
  n.setBackend(std::make_unique<vh::DesktopReminders>(engine->files(),
                                                      vh::TimerService{fails.path(), fails.path(), "notify-send"}, true));
  n.schedule(reminder(0, 60, "a"));
  n.schedule(reminder(1, 60, "b"));
  EXPECT_EQ(fails.calls().size(), 1u) << "a failed service is not asked again this run";
  EXPECT_TRUE(log.contains("reminders.json keeps the record"));
  const auto doc = engine->files().readJson("reminders.json");
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["reminders"].size(), 2u);
}

TEST(ReminderService, AnUnreadableFileIsMovedAsideAndNothingIsPending) {
  // Three ways to be unreadable: broken syntax, sound JSON that is not an object, and an entry
  // whose id has the wrong type. One bad entry is enough to set the whole file aside.
  for (const std::string body : {"{not json", "[1, 2]", "{\"reminders\": [{\"id\": \"x\"}]}"}) {
    SCOPED_TRACE(body);
    vh::TempDataFolder dir;
    auto engine = dir.engine();
    ASSERT_TRUE(engine->files().writeText("reminders.json", body));
    // Has to exist before setBackend(), which reads the file and logs the move.
    vh::LogCapture log;
    vh::Notifications& n = vh::Notifications::of(*engine);
    n.setBackend(std::make_unique<vh::DesktopReminders>(engine->files(), vh::TimerService{}, false));
    EXPECT_TRUE(n.pending().empty());
    EXPECT_FALSE(engine->files().exists("reminders.json"));
    // The old content is kept byte for byte under the new name, and the original name is free for
    // the next write.
    EXPECT_EQ(engine->files().readText("reminders.json.unreadable"), body);
    EXPECT_TRUE(log.contains("moved aside"));
  }
}

}  // namespace
