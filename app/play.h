// Starting the game from its launch options: a window, or a headless run.
#pragma once

#include "app/options.h"
#include "app/script.h"

namespace vh {

int play(const LaunchOptions& options);
int playHeadless(const LaunchOptions& options);

// The driver's links to the UI layer (taps, labels, layouts).
ScriptHooks uiHooks();

}  // namespace vh
