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
// This header needs no SDL headers, so the app can include it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vh {

class Engine;

struct WindowOptions {
  int width = 960;
  int height = 540;
  double seconds = 0;          // stop after this many seconds of play (0: run until closed)
  std::string screenshot;      // PNG written when the run stops
  std::string title = "Varnholt";
  bool sound = true;
  bool hidden = false;         // no window on screen (benchmarks)
  // When > 0 each frame advances the game by exactly this many seconds.
  double fixedStep = 0;
  // Taps sent through the window's own event queue at given seconds of play, in
  // window pixels (tests drive the real input path with these).
  struct Tap {
    double at = 0;
    int x = 0, y = 0;
  };
  std::vector<Tap> taps;
  // Called after every frame is drawn.
  std::function<void()> afterFrame;
};

// Reads --size WxH, --portrait, --seconds N, --screenshot FILE, --mute and
// --tap T,X,Y from args, removing what it used; false (with error set) on a bad value.
bool takeWindowArgs(std::vector<std::string>& args, WindowOptions& options, std::string* error);

// Returns the process exit code: 0, or 1 when the window or renderer cannot be made.
int runWindow(Engine& engine, const WindowOptions& options);

}  // namespace vh
