#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/orientation.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/painter.h"
#include "platform/ui.h"
#include "platform/ui_button.h"

extern char** environ;

namespace vh {

namespace {

bool parseInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool parseDouble(std::string_view s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Opens an outside page or a mail with the desktop's handler: xdg-open with the
// address as its one argument, no shell.
void openOutside(const std::string& url) {
  pid_t pid = 0;
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    logLine("window: cannot run xdg-open for " + url);
    return;
  }
  // Reaped later, so the game never waits for the browser.
}

void reapChildren() {
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
}

bool saveScreenshot(SDL_Renderer* r, const std::string& file) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(r, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, file.c_str()) == 0;
  if (!ok) logLine(std::string("window: screenshot failed: ") + SDL_GetError());
  SDL_FreeSurface(s);
  return ok;
}

void sendTap(Uint32 windowId, int x, int y) {
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
}

const bool installed = [] {
  setWindowRunner(&runWindow);
  return true;
}();

}  // namespace

bool takeWindowArgs(std::vector<std::string>& args, WindowOptions& o, std::string* error) {
  auto fail = [&](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--size") {
      if (!value(v)) return fail("--size needs WxH");
      const auto x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !parseInt(std::string_view(v).substr(0, x), w) ||
          !parseInt(std::string_view(v).substr(x + 1), h) || w < 64 || h < 64 || w > 8192 || h > 8192) {
        return fail("--size needs WxH, e.g. 540x960, not " + v);
      }
      o.width = w;
      o.height = h;
    } else if (a == "--portrait") {
      o.width = 540;
      o.height = 960;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v) || !parseDouble(v, s) || s < 0) return fail("--seconds needs a number of seconds");
      o.seconds = s;
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = v;
    } else if (a == "--mute") {
      o.sound = false;
    } else if (a == "--tap") {
      // --tap T,X,Y: a tap at window pixel (X, Y) after T seconds.
      if (!value(v)) return fail("--tap needs T,X,Y");
      const auto c1 = v.find(','), c2 = v.rfind(',');
      WindowOptions::Tap t;
      if (c1 == std::string::npos || c1 == c2 || !parseDouble(std::string_view(v).substr(0, c1), t.at) ||
          !parseInt(std::string_view(v).substr(c1 + 1, c2 - c1 - 1), t.x) ||
          !parseInt(std::string_view(v).substr(c2 + 1), t.y)) {
        return fail("--tap needs T,X,Y, not " + v);
      }
      o.taps.push_back(t);
    } else {
      rest.push_back(a);
    }
  }
  args = std::move(rest);
  return true;
}

int runWindow(Engine& engine, const WindowOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logLine(std::string("window: SDL cannot start: ") + SDL_GetError());
    return 1;
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        options.width, options.height, flags);
  if (!window) {
    logLine(std::string("window: cannot open a window: ") + SDL_GetError());
    SDL_Quit();
    return 1;
  }
  Device& device = engine.device();
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (device.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    logLine(std::string("window: no renderer: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }
  const Uint32 windowId = SDL_GetWindowID(window);

  UiSystem& ui = UiSystem::of(engine);
  {
    // Sources already playing (music started with the scene) move to the sound card.
    std::vector<AudioSource*> playing;
    std::vector<GameObject*> stack;
    for (const auto& r : engine.roots()) stack.push_back(r.get());
    for (const auto& r : engine.persistentRoots()) stack.push_back(r.get());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      for (AudioSource* s : o->getComponents<AudioSource>()) {
        if (s->isPlaying()) playing.push_back(s);
      }
      for (const auto& c : o->children()) stack.push_back(c.get());
    }
    if (options.sound) {
      if (auto out = MixerAudioOut::open(engine)) {
        ui.setAudio(std::move(out));
        for (AudioSource* s : playing) s->play();
      }
    }
  }

  bool vsyncOn = device.vsync;
  bool followShape = true;
  auto syncScreen = [&] {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    device.screenWidth = std::max(1, w);
    device.screenHeight = std::max(1, h);
    if (followShape) device.orientation = readingForShape(w, h);
  };
  syncScreen();

  {
    UiPainter painter(renderer, engine.assets());
    std::size_t urlsSeen = device.openedUrls.size();
    std::vector<WindowOptions::Tap> pendingTaps = options.taps;
    std::sort(pendingTaps.begin(), pendingTaps.end(), [](const auto& a, const auto& b) { return a.at < b.at; });

    // Pointer state: a press becomes a tap when it lifts close by, a drag otherwise.
    bool down = false, dragging = false;
    float downX = 0, downY = 0, lastY = 0;
    GameObject* pressed = nullptr;

    double played = 0;
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    while (running && !engine.quitting()) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        switch (e.type) {
          case SDL_QUIT: running = false; break;
          case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncScreen();
            break;
          case SDL_KEYDOWN: {
            const SDL_Keycode k = e.key.keysym.sym;
            static const DeviceOrientation readings[] = {
                DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight,
                DeviceOrientation::Portrait,      DeviceOrientation::PortraitUpsideDown,
                DeviceOrientation::FaceUp,        DeviceOrientation::FaceDown,
                DeviceOrientation::Unknown};
            if (k >= SDLK_1 && k <= SDLK_7) {
              followShape = false;
              device.orientation = readings[k - SDLK_1];
            } else if (k == SDLK_0) {
              followShape = true;
              syncScreen();
            } else if (k == SDLK_p) {
              engine.setPaused(!engine.paused());
            } else if (k == SDLK_ESCAPE) {
              running = false;
            }
            break;
          }
          case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            down = true;
            dragging = false;
            downX = static_cast<float>(e.button.x);
            downY = lastY = static_cast<float>(e.button.y);
            {
              TapResult h = ui.hitTest(ui.pixelToWorld(downX, downY));
              pressed = h.button ? &h.button->gameObject() : nullptr;
            }
            break;
          case SDL_MOUSEMOTION:
            if (!down) break;
            if (!dragging && std::hypot(e.motion.x - downX, e.motion.y - downY) > 10) {
              dragging = true;
              pressed = nullptr;
            }
            if (dragging) {
              const float k = UiSystem::unitsPerPixel(device);
              ui.scrollAt(ui.pixelToWorld(downX, downY), (e.motion.y - lastY) * k);
              lastY = static_cast<float>(e.motion.y);
            }
            break;
          case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || !down) break;
            down = false;
            pressed = nullptr;
            if (!dragging) ui.tapPixel(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
          case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            ui.scrollAt(ui.pixelToWorld(static_cast<float>(mx), static_cast<float>(my)), -e.wheel.preciseY * 60.0f);
            break;
          }
          default: break;
        }
      }
      if (!running) break;

      const Uint64 now = SDL_GetPerformanceCounter();
      double dt = options.fixedStep > 0 ? options.fixedStep : (now - last) / freq;
      last = now;
      dt = std::min(dt, 0.1);  // a stall (a dragged window) is not a jump in game time
      engine.frame(dt);
      if (!engine.paused()) played += dt;

      while (!pendingTaps.empty() && pendingTaps.front().at <= played) {
        sendTap(windowId, pendingTaps.front().x, pendingTaps.front().y);
        pendingTaps.erase(pendingTaps.begin());
      }
      for (; urlsSeen < device.openedUrls.size(); ++urlsSeen) openOutside(device.openedUrls[urlsSeen]);
      reapChildren();
      if (device.vsync != vsyncOn) {
        vsyncOn = device.vsync;
        SDL_RenderSetVSync(renderer, vsyncOn ? 1 : 0);
      }

      painter.draw(ui, pressed);
      if (options.seconds > 0 && played >= options.seconds) {
        if (!options.screenshot.empty()) saveScreenshot(renderer, options.screenshot);
        running = false;
      }
      SDL_RenderPresent(renderer);
      if (options.afterFrame) options.afterFrame();

      // Keep to the game's frame rate when the display does not pace us.
      if (!vsyncOn && options.fixedStep <= 0 && device.targetFrameRate > 0) {
        const double spent = (SDL_GetPerformanceCounter() - now) / freq;
        const double budget = 1.0 / device.targetFrameRate;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
      }
    }
  }
  // The sound card goes with the window; what is left plays nowhere.
  ui.setAudio(std::make_unique<RecordingAudioOut>(engine));
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace vh
