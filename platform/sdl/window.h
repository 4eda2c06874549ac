// The desktop window: shows an engine's scenes through SDL2 and feeds it input.
//
// - Runs frames until the window is closed, the engine quits, or `seconds` of
//   play have passed; then writes the screenshot, if one was asked for.
// - The window's size is the device's screen size, and its shape its orientation
//   (landscape when wider than high) until a key picks a reading: 1 landscape
//   left, 2 landscape right, 3 portrait, 4 upside down, 5 face up, 6 face down,
//   7 unknown; 0 goes back to following the window. P pauses, Esc quits.
// - A click or touch that lifts close to where it went down is a tap; moving
//   further drags the list under it; the wheel scrolls it.
// - Outside pages the game opens are handed to xdg-open (no shell in between).
// - Sound plays through SDL_mixer; with no sound device the game runs silent.
// The runner is also installed as windowRunner() (window_runner.h).
#pragma once

#include "platform/window_runner.h"

namespace vh {

// Returns the process exit code: 0, or 1 when the window or renderer cannot be made.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace vh
