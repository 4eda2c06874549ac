/*
 * Reads a saved switch into one of four outcomes and sets the paired icons of its buttons.
 */
#include "shell/SoundSwitches.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/ui_write.h"

namespace sound {

SwitchReading readSwitch(vh::SaveStore& save, const std::string& key, const std::string& who) {
  const std::optional<vh::SaveStore::Kind> kind = save.kindOf(key);
  if (!kind) return SwitchReading::Absent;
  // The type is checked before getInt, so a value saved as another type goes to the log line
  // below, as does an integer such as 3.
  if (*kind == vh::SaveStore::Kind::Int) {
    const int v = save.getInt(key);
    if (v == 1) return SwitchReading::On;
    if (v == 2) return SwitchReading::Off;
  }
  vh::logLine(who + ": \"" + key + "\" is neither 1 nor 2; the switch stays as it was until it is pressed");
  return SwitchReading::Other;
}

void showIcons(const std::vector<vh::ObjectRef>& buttons, bool on) {
  for (const vh::ObjectRef& b : buttons) {
    // Empty entries in the scene's list are skipped.
    if (!b) continue;
    vh::ui::setShown(b->findChild("IconOn"), on);
    vh::ui::setShown(b->findChild("IconOff"), !on);
  }
}

}  // namespace sound
