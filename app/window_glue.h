// Playing in the desktop window (see platform/sdl/window.h for the keys).
#pragma once

#include "app/options.h"

namespace vh {

// -1 when this build has no window backend; otherwise the exit code of the run.
int playWindow(const LaunchOptions& options);

}  // namespace vh
