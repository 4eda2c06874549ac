// The rate prompt, in the least form the offline earnings need: whether the
// prompt is due (`hasRateReview`), whether the screen is free for it
// (`clearToShow`), the check and the showing of its popup. The economy asks for
// the check with "OnCheckIfHasRateReview".
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class RateReviewScript : public vh::Component {
 public:
  bool hasRateReview = false;
  bool clearToShow = false;
  vh::ObjectRef ratePopup;

  static void fields(vh::Fields<RateReviewScript>& f);

  void onActivate() override;
  void onDeactivate() override;

  void OnCheckIfHasRateReview();
  void OnShowPopup();
};
