// The weekend deal's panel, on "WeekEndDealPrefab" of a world scene. It holds
// no deal of its own: it shows what WeekendDealsHandler has loaded, four goods in
// each layout (icon, amount and name; an amount of 0 hides its item), a
// countdown while it is open during a deal, and the buttons that open it, which
// show only while a deal runs. The service fills it after each data load and
// closes it when the deal ends; a panel of a later scene fills itself at its
// first frame when the service already has data.
// Each item is an object whose second child carries the icon (and, below it, a
// small label) and whose third child carries the item's text label.
// The buy button buys the deal (offer `bundleId`) in the store; the store's
// completing message "OnSuccessBuyDeals" goes to the service.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

namespace vh {
class UiText;
}
class WeekendDealsHandler;

class WeekendDeals final : public vh::Component {
 public:
  std::vector<vh::ObjectRef> WeekendPanels;
  std::vector<vh::ObjectRef> WeekendBtns;
  std::vector<vh::ObjectRef> itemDealsLandscape;
  std::vector<vh::ObjectRef> itemDealsPortrait;
  vh::Ref<vh::UiText> timerText, timerTextPort;
  std::vector<vh::ObjectRef> IapPricesAmount;
  bool OnOpenWeekendDeal = false;
  // The cash formatter's words by power of 1000 (the wallet's when empty).
  std::vector<std::string> prefix;

  static void fields(vh::Fields<WeekendDeals>& f);

  void onCreate() override;
  void onFirstFrame() override;
  void onFrame() override;

  void OnUpdateData();
  void OnShowWeekendDeal();
  void OnCloseWeekendDeal();
  void OnHideButtons();
  // The buy button: the deal in the store.
  void OnBuyDeal();
  std::string GEtNumberNoDecimal(double value) const;

 private:
  WeekendDealsHandler* service() const;
  void fillItem(const vh::ObjectRef& item, std::size_t index);
};
