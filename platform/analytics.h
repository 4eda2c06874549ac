// The two analytics services the game reports to.
//
// - EventAnalytics (the first service): named events with ordered, typed
//   parameters (a string or a double each).
// - CustomAnalytics (the second service): custom events that are a name only.
// - Analytics::of(engine): both sinks, an add-on installed by installAddOns
//   (platform/add_ons.h). By default both append to "analytics.jsonl" in the
//   data folder (one JSON line per event: service, time, name, parameters),
//   rotated past 4 MiB; an unwritable file is logged and play goes on. Every
//   event is also kept, in order, in a record that tests and the driver read
//   ("print analytics"). Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vh {

class Engine;

struct AnalyticsParam {
  std::string name;
  std::variant<std::string, double> value;
};

// One reported event, as the record keeps it.
struct AnalyticsEvent {
  std::string service;  // "events" (the first service) or "custom" (the second)
  std::string name;
  std::vector<AnalyticsParam> params;
};

// "events: App_Time_Spent user_id=\"...\" Time_Spent=12.5" - the driver's line.
std::string analyticsEventText(const AnalyticsEvent& e);

class EventAnalytics {
 public:
  virtual ~EventAnalytics() = default;
  virtual void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) = 0;
};

class CustomAnalytics {
 public:
  virtual ~CustomAnalytics() = default;
  virtual void customEvent(const std::string& name) = 0;
};

class Analytics {
 public:
  static Analytics& of(Engine& engine);
  static Analytics* find(const Engine* engine);

  explicit Analytics(Engine& engine);
  ~Analytics();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // What the game calls: the event goes into the record and to the sink.
  void logEvent(const std::string& name, const std::vector<AnalyticsParam>& params);
  void customEvent(const std::string& name);

  // Replaces a sink (nullptr: the record only).
  void setEventSink(std::unique_ptr<EventAnalytics> sink) { events_ = std::move(sink); }
  void setCustomSink(std::unique_ptr<CustomAnalytics> sink) { custom_ = std::move(sink); }

  // Everything reported since the engine started, oldest first (the last
  // kRecordLimit; `dropped()` counts the older ones no longer kept).
  static constexpr std::size_t kRecordLimit = 10000;
  const std::vector<AnalyticsEvent>& record() const { return record_; }
  std::size_t dropped() const { return dropped_; }

 private:
  void keep(AnalyticsEvent e);

  Engine* engine_;
  std::unique_ptr<EventAnalytics> events_;
  std::unique_ptr<CustomAnalytics> custom_;
  std::vector<AnalyticsEvent> record_;
  std::size_t dropped_ = 0;
};

}  // namespace vh
