#include "services/RateReviewScript.h"

#include "platform/ui_write.h"

VH_COMPONENT(RateReviewScript);

void RateReviewScript::fields(vh::Fields<RateReviewScript>& f) {
  f("hasRateReview", &RateReviewScript::hasRateReview)("clearToShow", &RateReviewScript::clearToShow)(
      "ratePopup", &RateReviewScript::ratePopup);
}

void RateReviewScript::onActivate() {
  vh::ui::setShown(ratePopup, false);
  // The world's offline earnings report here that their popup is dealt with
  // (TimeManager's check and GameManager's collect).
  listen("OnCheckIfHasRateReview", [this](const vh::Message&) { OnCheckIfHasRateReview(); });
}

void RateReviewScript::onDeactivate() { stopListening("OnCheckIfHasRateReview"); }

void RateReviewScript::OnCheckIfHasRateReview() {
  clearToShow = true;
  if (hasRateReview) OnShowPopup();
}

void RateReviewScript::OnShowPopup() { vh::ui::setShown(ratePopup, true); }
