// The game's log: plain-text lines to stderr and, once a log file is opened, to
// that file too. Safe to call from any thread; lines are never interleaved.
// Tests capture lines with LogCapture.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

void logLine(std::string_view line);

namespace log {
// Appends every later line to this file (created if missing). False when it cannot be opened.
bool openFile(const std::filesystem::path& file);
void closeFile();
// Stderr output is on by default; the driver turns it off for quiet runs.
void setStderr(bool on);
}  // namespace log

// Collects every line logged while it lives (nested captures each see all lines).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const;
  bool contains(std::string_view fragment) const;
  void clear();

 private:
  friend void logLine(std::string_view line);
  void add(std::string_view line);
  std::vector<std::string> lines_;
};

}  // namespace vh
