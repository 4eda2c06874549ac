#include "platform/analytics.h"

#include "platform/add_ons.h"
#include "platform/analytics_file.h"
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

std::string cutAnalyticsText(std::string text) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that does not continue a UTF-8 sequence.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters++ == kAnalyticsTextLimit) {
      text.resize(i);
      break;
    }
  }
  return text;
}

Analytics::Analytics(Engine& engine) : engine_(&engine) {
  auto file = std::make_shared<AnalyticsFile>(engine.files(), engine.clock());
  events_ = std::make_unique<FileEventAnalytics>(file);
  custom_ = std::make_unique<FileCustomAnalytics>(file);
}

Analytics::~Analytics() = default;

void Analytics::logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
  AnalyticsEvent e{"events", cutAnalyticsText(name), params};
  for (AnalyticsParam& p : e.params) {
    p.name = cutAnalyticsText(std::move(p.name));
    if (auto* text = std::get_if<std::string>(&p.value)) *text = cutAnalyticsText(std::move(*text));
  }
  if (events_) events_->logEvent(e.name, e.params);
  keep(std::move(e));
}

void Analytics::customEvent(const std::string& name) {
  AnalyticsEvent e{"custom", cutAnalyticsText(name), {}};
  if (custom_) custom_->customEvent(e.name);
  keep(std::move(e));
}

void Analytics::keep(AnalyticsEvent e) {
  if (record_.size() >= kRecordLimit) {
    // Drop the older half at once, so keeping stays cheap.
    const std::size_t drop = kRecordLimit / 2;
    record_.erase(record_.begin(), record_.begin() + static_cast<std::ptrdiff_t>(drop));
    dropped_ += drop;
  }
  record_.push_back(std::move(e));
}

}  // namespace vh
