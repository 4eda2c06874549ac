/*
 * Plays the game in a desktop window: a session on the system clock loads the first scene, then
 * the window backend runs its engine.
 */
#include "app/window_glue.h"

#include <iostream>

#include "app/session.h"
#include "platform/window_runner.h"

namespace vh {

int playWindow(const LaunchOptions& options) {
  const WindowRunner run = windowRunner();
  // Returns before a session exists, so the data folder and log stay untouched.
  if (!run) return -1;
  Session session(options, /*virtualClock=*/false);
  std::string error;
  if (!session.start(error)) {
    std::cerr << "varnholt: " << error << "\n";
    return 1;
  }
  WindowOptions w;
  // Landscape 960 x 540 unless a size is given (540x960 for portrait).
  if (options.width > 0 && options.height > 0) {
    // Both sizes must be positive: 800 x 0 keeps the default.
    w.width = options.width;
    w.height = options.height;
  }
  w.seconds = options.seconds.value_or(0);
  w.screenshot = options.screenshot;
  for (const LaunchOptions::Tap& t : options.taps) w.taps.push_back({t.at, t.x, t.y});
  const int rc = run(session.engine(), w);
  // Skipped if the run already quit the engine; the session's destructor checks likewise.
  if (!session.engine().quitting()) session.engine().quit();
  return rc;
}

}  // namespace vh
