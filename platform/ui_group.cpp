#include "platform/ui_group.h"

namespace vh {
VH_COMPONENT(UiGroup);
VH_COMPONENT(UiMask);
}  // namespace vh
