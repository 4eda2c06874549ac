// The default analytics sinks: both services append one JSON line per event to
// "analytics.jsonl" in the data folder:
//   {"service":"events","time":"2024-10-30T21:15:03.120394+00:00","name":"App_Time_Spent",
//    "params":[{"name":"user_id","string":"..."},{"name":"Time_Spent","double":12.5}]}
// Parameters keep their order and their type. Before a line would take the
// file past its limit (4 MiB), the full file becomes "analytics.jsonl.1",
// replacing an older one, and a fresh file is begun.
//
// A file that cannot be written is logged once, until a write works again;
// the event is lost to the file only, play goes on. Main thread only (it
// writes through the DataFolder).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics.h"

namespace vh {

class DataFolder;
class WallClock;

class AnalyticsFile {
 public:
  static constexpr std::string_view kFileName = "analytics.jsonl";
  static constexpr std::uintmax_t kDefaultLimitBytes = 4u * 1024 * 1024;

  // Both must outlive the file.
  AnalyticsFile(const DataFolder& folder, const WallClock& clock, std::uintmax_t limitBytes = kDefaultLimitBytes);

  void append(std::string_view service, const std::string& name, const std::vector<AnalyticsParam>& params);

 private:
  bool rotateIfFull(std::size_t lineBytes, std::string* error);
  void failed(const std::string& error);

  const DataFolder* folder_;
  const WallClock* clock_;
  std::uintmax_t limit_;
  bool failing_ = false;  // the last write failed and was logged
};

// The JSON line of one event, without its line end.
std::string analyticsLine(std::string_view service, const std::string& time, const std::string& name,
                          const std::vector<AnalyticsParam>& params);

// The two services' sinks, sharing one file.
class FileEventAnalytics final : public EventAnalytics {
 public:
  explicit FileEventAnalytics(std::shared_ptr<AnalyticsFile> file) : file_(std::move(file)) {}
  void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) override {
    file_->append("events", name, params);
  }

 private:
  std::shared_ptr<AnalyticsFile> file_;
};

class FileCustomAnalytics final : public CustomAnalytics {
 public:
  explicit FileCustomAnalytics(std::shared_ptr<AnalyticsFile> file) : file_(std::move(file)) {}
  void customEvent(const std::string& name) override { file_->append("custom", name, {}); }

 private:
  std::shared_ptr<AnalyticsFile> file_;
};

}  // namespace vh
