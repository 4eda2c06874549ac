/*
 * Shows and hides help popups at the request of two registered UI actions. OnShow writes one title
 * and message into every layout's copy, and OnCloseAllHelp hides them all. A setup check at
 * creation sets idle_, which turns both into no-ops, clicks included.
 */
#include "shell/HelpManagerScript.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui_actions.h"
#include "platform/ui_write.h"

VH_COMPONENT(HelpManagerScript);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("HelpManagerScript.OnShow", [](vh::Component& c, const std::string& a) {
    // atoi gives 0 for empty or non-numeric text, so such an argument opens entry 0.
    static_cast<HelpManagerScript&>(c).OnShow(std::atoi(a.c_str()));
  });
  vh::registerUiAction("HelpManagerScript.OnCloseAllHelp",
                       [](vh::Component& c, const std::string&) { static_cast<HelpManagerScript&>(c).OnCloseAllHelp(); });
  return true;
}();

}  // namespace

void HelpManagerScript::onCreate() {
  // One popup, title and message per layout, and at least one entry.
  if (HelPopUp.size() < 2 || UI_Title.size() < 2 || UI_Message.size() < 2 || TitleOfMessage.empty() ||
      helpMesssage.empty()) {
    vh::logLine("HelpManagerScript on " + gameObject().path() +
                ": needs two popups with their titles and messages and at least one entry; the help shows nothing");
    idle_ = true;
  }
}

void HelpManagerScript::onFirstFrame() {
  // Runs even when idle, so popups left visible in the scene are hidden anyway.
  for (const vh::ObjectRef& popup : HelPopUp) vh::ui::setShown(popup, false);
}

void HelpManagerScript::OnShow(int numMessage) {
  if (idle_) return;
  bus().send("PopButton", 1, 0, this);
  // An entry needs both texts: with 5 titles and 4 messages, the valid numbers are 0 to 3.
  const auto entries = std::min(TitleOfMessage.size(), helpMesssage.size());
  if (numMessage < 0 || static_cast<std::size_t>(numMessage) >= entries) {
    vh::logLine("HelpManagerScript: no help entry " + std::to_string(numMessage) + "; nothing shown");
    return;
  }
  const std::size_t copies = std::min({HelPopUp.size(), UI_Title.size(), UI_Message.size()});
  for (std::size_t i = 0; i < copies; ++i) {
    vh::ui::setShown(HelPopUp[i], true);
    vh::ui::setText(UI_Title[i], TitleOfMessage[static_cast<std::size_t>(numMessage)]);
    vh::ui::setText(UI_Message[i], helpMesssage[static_cast<std::size_t>(numMessage)]);
  }
}

void HelpManagerScript::OnCloseAllHelp() {
  if (idle_) return;
  bus().send("PopButton", 1, 0, this);
  // Walks every popup, including any beyond the label lists that OnShow never reaches.
  for (const vh::ObjectRef& popup : HelPopUp) vh::ui::setShown(popup, false);
}
