#include "services/RateReviewScript.h"

VH_COMPONENT(RateReviewScript);

void RateReviewScript::fields(vh::Fields<RateReviewScript>& f) {
  f("hasRateReview", &RateReviewScript::hasRateReview)("clearToShow", &RateReviewScript::clearToShow)(
      "ratePopup", &RateReviewScript::ratePopup);
}

void RateReviewScript::onActivate() {
  if (ratePopup) ratePopup->setActive(false);
}

void RateReviewScript::OnCheckIfHasRateReview() {
  clearToShow = true;
  if (hasRateReview) OnShowPopup();
}

void RateReviewScript::OnShowPopup() {
  if (ratePopup) ratePopup->setActive(true);
}
