#include "app/play.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/session.h"
#include "app/window_glue.h"
#include "platform/log.h"
#include "platform/orientation.h"
#include "platform/ui.h"
#include "platform/ui_text.h"

namespace vh {

ScriptHooks uiHooks() {
  ScriptHooks hooks;
  hooks.tap = [](GameObject& object) { return UiSystem::of(object.engine()).tap(object).error; };
  // The label's text as the game set it, rich-text tags included.
  hooks.text = [](GameObject& object) -> std::optional<std::string> {
    if (const UiText* t = object.getComponent<UiText>()) return t->text;
    return std::nullopt;
  };
  // Turning the device: a landscape or portrait reading also turns the screen, as
  // a phone's does; the flat and unknown readings leave the screen as it is.
  hooks.orient = [](Engine& engine, DeviceOrientation o) {
    Device& d = engine.device();
    d.orientation = o;
    const bool wide = screenIsWide(d);
    if ((isPortraitReading(o) && wide) || (isLandscapeReading(o) && !wide)) std::swap(d.screenWidth, d.screenHeight);
  };
  return hooks;
}

namespace {

// What the world's counters show, as a player would read them off the screen.
std::string hudSummary(Engine& engine) {
  std::string out;
  for (const char* counter : {"Hud/Land/Cash", "Hud/Land/Chips"}) {
    GameObject* o = engine.findAny(counter);
    const UiText* t = o ? o->getComponent<UiText>() : nullptr;
    if (t) out += std::string(out.empty() ? ": " : ", ") + t->plainText();
  }
  return out;
}

}  // namespace

int playHeadless(const LaunchOptions& options) {
  if (!options.verbose && options.script) log::setStderr(false);
  Session session(options, /*virtualClock=*/true);
  std::string error;
  if (!session.start(error)) {
    std::cerr << "varnholt: " << error << "\n";
    return 1;
  }
  if (options.script) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (*options.script != "-") {
      file.open(*options.script);
      if (!file) {
        std::cerr << "varnholt: cannot read script " << *options.script << "\n";
        return 2;
      }
      in = &file;
    }
    const int rc = runScript(session, *in, std::cout, std::cerr, uiHooks());
    if (!session.engine().quitting()) session.engine().quit();
    return rc;
  }

  // A plain headless run: play for a while and tell what happened.
  const double seconds = options.seconds.value_or(60.0);
  const double frame = 1.0 / options.framesPerSecond;
  const long long frames = static_cast<long long>(seconds * options.framesPerSecond + 0.5);
  std::cout << "Playing " << session.engine().sceneName() << " headless for " << seconds << " s\n";
  for (long long i = 1; i <= frames && !session.engine().quitting(); ++i) {
    session.step(frame);
    if (i % (10LL * options.framesPerSecond) == 0) {
      std::cout << "t=" << i / options.framesPerSecond << " s, scene " << session.engine().sceneName()
                << hudSummary(session.engine()) << "\n";
    }
  }
  session.engine().quit();
  std::cout << "Quit after " << seconds << " s; the save is in " << options.dataDir.string() << "\n";
  return 0;
}

int play(const LaunchOptions& options) {
  const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
  if (options.headless || options.script || !display) {
    if (!options.headless && !options.script) {
      std::cerr << "varnholt: no display; playing headless\n";
    }
    return playHeadless(options);
  }
  const int rc = playWindow(options);
  if (rc != -1) return rc;
  std::cerr << "varnholt: this build has no window; playing headless\n";
  return playHeadless(options);
}

}  // namespace vh
