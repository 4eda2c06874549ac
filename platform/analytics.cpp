/*
 * Hands each reported event to its sink, when one is set, and then stores a copy in a bounded
 * in-memory record. The record therefore fills in the same way with or without sinks. Both
 * reporting calls end in keep, the one place where the record grows or shrinks.
 */
#include "platform/analytics.h"

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/fields.h"

namespace vh {

std::string analyticsEventText(const AnalyticsEvent& e) {
  std::string s = e.service + ": " + e.name;
  for (const AnalyticsParam& p : e.params) {
    s += " " + p.name + "=";
    if (const auto* text = std::get_if<std::string>(&p.value)) {
      s += "\"" + *text + "\"";
    } else {
      s += shortestText(std::get<double>(p.value));
    }
  }
  return s;
}

Analytics& Analytics::of(Engine& engine) {
  if (Analytics* a = engine.addOn<Analytics>()) return *a;
  missingAddOn("Analytics");
}

Analytics* Analytics::find(const Engine* engine) { return engine ? engine->addOn<Analytics>() : nullptr; }

Analytics::Analytics(Engine& engine) : engine_(&engine) {}

Analytics::~Analytics() = default;

void Analytics::logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  if (events_) events_->logEvent(name, params);
  keep(AnalyticsEvent{"events", name, params});
}

void Analytics::customEvent(const std::string& name) {
  if (custom_) custom_->customEvent(name);
  keep(AnalyticsEvent{"custom", name, {}});
}

void Analytics::keep(AnalyticsEvent e) {
  // With 10000 events kept, the next one removes 5000 and leaves 5001. Positions in the record
  // shift by that amount, which dropped_ adds up.
  if (record_.size() >= kRecordLimit) {
    // Drop the older half at once, so keeping stays cheap.
    const std::size_t drop = kRecordLimit / 2;
    record_.erase(record_.begin(), record_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  record_.push_back(std::move(e));
}

}  // namespace vh
