/*
 * Passes two messages to one handler while the component is active; a usable pair becomes one
 * custom event, and a message for which pairOf returns null sends nothing.
 */
#include "services/UnityAnalyticsTracker.h"

#include "platform/analytics.h"
#include "platform/engine.h"
#include "services/AnalyticsRules.h"

VH_COMPONENT(UnityAnalyticsTracker);

void UnityAnalyticsTracker::fields(vh::Fields<UnityAnalyticsTracker>&) {}

void UnityAnalyticsTracker::onActivate() {
  listen("OnSendAnalytics_Unity", [this](const vh::Message& m) { OnSendEvent(m); });
  // The rows send their unlocks under this name.
  listen("OnSendAnalyticsEvent", [this](const vh::Message& m) { OnSendEvent(m); });
}

void UnityAnalyticsTracker::onDeactivate() {
  // Both names subscribed in onActivate are released here, so the two lists must stay matched.
  stopListening("OnSendAnalytics_Unity");
  stopListening("OnSendAnalyticsEvent");
}

void UnityAnalyticsTracker::OnSendEvent(const vh::Message& m) {
  const auto* pair = AnalyticsRules::pairOf(m, "UnityAnalyticsTracker");
  if (!pair) return;
  vh::Analytics::of(engine()).customEvent((*pair)[0] + " - " + (*pair)[1]);
}
