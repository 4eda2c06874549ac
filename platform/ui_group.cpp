#include "platform/ui_group.h"

namespace vh {
VH_COMPONENT(UiGroup);
}  // namespace vh
