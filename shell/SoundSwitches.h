// What the effects switch and the music switch share: the saved reading of a
// switch key and the icons of the switch buttons.
#pragma once

#include <string>
#include <vector>

#include "platform/fields.h"
#include "platform/save_store.h"

namespace vh {
class GameObject;
}

namespace sound {

// A switch key holds 1 (on) or 2 (off); anything else, a value of another type
// included, reads as Other and leaves the component as it was created.
enum class SwitchReading { Absent, On, Off, Other };

// Reads `key`; an Other reading writes one log line naming `who` and the key.
SwitchReading readSwitch(vh::SaveStore& save, const std::string& key, const std::string& who);

// Icons on: every button shows its child "IconOn" and hides "IconOff"; off the reverse.
void showIcons(const std::vector<vh::ObjectRef>& buttons, bool on);

}  // namespace sound
