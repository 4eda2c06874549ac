// The way into the desktop window from code that is not built with SDL: the
// window backend, when it is linked in, installs its runner here at start, so the
// app asks windowRunner() instead of depending on the backend.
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
  bool hidden = false;         // no window on screen
  // When > 0 each frame advances the game by exactly this many seconds.
  double fixedStep = 0;
  // Taps sent through the window's own event queue at given seconds of play, in
  // window pixels (tests drive the real input path with these).
  struct Tap {
    double at = 0;
    int x = 0, y = 0;
  };
  std::vector<Tap> taps;
  // Presses at (x0, y0), moves to (x1, y1) and lifts there.
  struct Drag {
    double at = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };
  std::vector<Drag> drags;
  // Called after every frame (drawn or not).
  std::function<void()> afterFrame;
  // When set, counts the frames that were drawn and presented (a frame in which
  // nothing looks different is neither).
  int* presentedFrames = nullptr;
};

// Returns the process exit code.
using WindowRunner = int (*)(Engine& engine, const WindowOptions& options);

// nullptr when the build has no window backend.
WindowRunner windowRunner();
void setWindowRunner(WindowRunner runner);

}  // namespace vh
