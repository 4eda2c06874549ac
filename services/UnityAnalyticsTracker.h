// The second analytics service's reporter, on the persistent "TimeTracker": a
// pair of strings handed over by the rewards, the tutorial, the side businesses
// ("OnSendAnalytics_Unity") or a business row on its unlock
// ("OnSendAnalyticsEvent") becomes the custom event first + " - " + second.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class UnityAnalyticsTracker final : public vh::Component {
 public:
  static void fields(vh::Fields<UnityAnalyticsTracker>& f);

  void onActivate() override;
  void onDeactivate() override;

 private:
  void OnSendEvent(const vh::Message& m);
};
