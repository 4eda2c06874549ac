/*
 * Writes each analytics event as one line of JSON, moving a full file aside first. The line is
 * built before the size check because its exact length decides whether it still fits. A failed
 * rotation or write ends in failed, and that event is not tried again.
 */
#include "platform/analytics_file.h"

#include "platform/culture.h"
#include "platform/files.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "platform/wall_clock.h"

namespace vh {

std::string analyticsLine(std::string_view service, const std::string& time, const std::string& name,
                          const std::vector<AnalyticsParam>& params) {
  Json line = Json::object();
  line["service"] = service;
  line["time"] = time;
  line["name"] = name;
  Json list = Json::array();
  for (const AnalyticsParam& p : params) {
    Json item = Json::object();
    item["name"] = p.name;
    if (const auto* text = std::get_if<std::string>(&p.value)) {
      item["string"] = *text;
    } else {
      item["double"] = std::get<double>(p.value);  // not finite: null
    }
    list.push_back(std::move(item));
  }
  line["params"] = std::move(list);
  return jsonText(line);
}

AnalyticsFile::AnalyticsFile(const DataFolder& folder, const WallClock& clock, std::uintmax_t limitBytes)
    : folder_(&folder), clock_(&clock), limit_(limitBytes) {}

void AnalyticsFile::append(std::string_view service, const std::string& name,
                           const std::vector<AnalyticsParam>& params) {
  const UtcTime now = clock_->utcNow();
  static const Culture invariant = Culture::invariant();
  // The offset is asked for at the same instant as the time, so the two agree around a clock
  // change.
  const std::string time = invariant.formatIso8601(now, clock_->localOffsetAt(now));
  const std::string line = analyticsLine(service, time, name, params) + "\n";
  std::string error;
  // A failed rotation skips the write, so the file does not grow past its limit.
  if (!rotateIfFull(line.size(), &error) || !folder_->appendText(kFileName, line, &error)) {
    failed(error);
    return;
  }
  failing_ = false;
}

// The size is read from the file each time: another run on the same folder may
// have written to it meanwhile.
bool AnalyticsFile::rotateIfFull(std::size_t lineBytes, std::string* error) {
  const std::optional<std::uintmax_t> size = folder_->fileSize(kFileName);
  // With a limit of 100 and 90 bytes present, a line of 10 still fits and one of 11 rotates. An
  // empty file takes a line of any length, as rotating it would gain no room.
  if (!size || *size == 0 || *size + lineBytes <= limit_) return true;
  return folder_->rename(kFileName, std::string(kFileName) + ".1", error);
}

void AnalyticsFile::failed(const std::string& error) {
  // Only the first failure of a run is logged; a successful append clears the flag.
  if (failing_) return;
  failing_ = true;
  logLine("Analytics: " + error + "; events are not written to " + std::string(kFileName) + " until it works again");
}

}  // namespace vh
