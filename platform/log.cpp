/*
 * Sends each log line to stderr, to an optional append-mode file and to the captures alive at that
 * moment. One process-wide state holds these outputs, and its single mutex guards them together
 * with the lines stored inside the captures. Code holding that mutex must not log or query a
 * capture, because std::mutex is not recursive and the thread would block on itself.
 */
#include "platform/log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>

namespace vh {
namespace {

struct LogState {
  std::mutex mutex;
  std::ofstream file;
  bool toStderr = true;
  std::vector<LogCapture*> captures;
};

LogState& state() {
  // Built on the first call, so a line logged during another file's static initialisation finds a
  // ready state.
  static LogState s;
  return s;
}

}  // namespace

void logLine(std::string_view line) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) {
    std::cerr << line << '\n';
  }
  if (s.file.is_open()) {
    s.file << line << '\n';
    s.file.flush();
  }
  for (LogCapture* c : s.captures) c->add(line);
}

namespace log {

bool openFile(const std::filesystem::path& file) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  // An ofstream that is already open refuses a second open, so switching files closes the first.
  if (s.file.is_open()) s.file.close();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  s.file.open(file, std::ios::app);
  return s.file.is_open();
}

void closeFile() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.file.close();
}

void setStderr(bool on) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.toStderr = on;
}

}  // namespace log

LogCapture::LogCapture() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  s.captures.push_back(this);
}

LogCapture::~LogCapture() {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  std::erase(s.captures, this);
}

// Called with the log mutex held.
void LogCapture::add(std::string_view line) { lines_.emplace_back(line); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(state().mutex);
  return lines_;
}

bool LogCapture::contains(std::string_view fragment) const {
  std::lock_guard lock(state().mutex);
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

void LogCapture::clear() {
  std::lock_guard lock(state().mutex);
  lines_.clear();
}

}  // namespace vh
