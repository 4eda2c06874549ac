#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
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

// Opens an outside page or a mail with the desktop's handler: xdg-open with the
// address as its one argument, no shell. Returns the child's id (0 on failure).
pid_t openOutside(const std::string& url) {
  pid_t pid = 0;
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    logLine("window: cannot run xdg-open for " + url);
    return 0;
  }
  return pid;  // reaped later, so the game never waits for the browser
}

// Reaps the handlers that have finished; with `wait`, gives the others up to two
// seconds (xdg-open hands over to the browser and ends quickly).
void reapChildren(std::vector<pid_t>& children, bool wait) {
  const Uint64 until = SDL_GetTicks64() + 2000;
  std::erase_if(children, [&](pid_t pid) {
    while (true) {
      const pid_t r = waitpid(pid, nullptr, WNOHANG);
      if (r != 0) return true;  // ended, or not ours any more
      if (!wait || SDL_GetTicks64() > until) return false;
      SDL_Delay(10);
    }
  });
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

void sendDrag(Uint32 windowId, const WindowOptions::Drag& d) {
  auto button = [&](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  };
  button(SDL_MOUSEBUTTONDOWN, d.x0, d.y0);
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = d.x0 + (d.x1 - d.x0) * i / steps;
    e.motion.y = d.y0 + (d.y1 - d.y0) * i / steps;
    SDL_PushEvent(&e);
  }
  button(SDL_MOUSEBUTTONUP, d.x1, d.y1);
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

// True for a GL renderer whose GL is a software one.
bool drawsOnTheCpu(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
  if (!name) return false;
  const std::string gl(reinterpret_cast<const char*>(name));
  return gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
         gl.find("swrast") != std::string::npos;
}

const bool installed = [] {
  setWindowRunner(&runWindow);
  return true;
}();

}  // namespace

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
  // Only SDL's software renderer draws into the window's surface; that surface is
  // filled by the CPU anyway, and passing it through a GL texture each frame costs
  // more than all the drawing (a setting in the environment still wins).
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (device.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (renderer && drawsOnTheCpu(renderer) && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
    // A GL that draws on the CPU (Mesa's llvmpipe, as under Xvfb) redraws and
    // sends the whole window at each present; SDL's software renderer shows only
    // the parts that changed.
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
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
  bool neverSleep = !device.neverSleep;  // applied at the first frame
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
    // SDL's software renderer draws into the window's own surface, which keeps its
    // pixels: the painter redraws only what changed there, and only that is shown.
    SDL_RendererInfo info{};
    const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    painter.setDrawInPlace(software);
    logLine(std::string("window: drawing with SDL's ") + (info.name ? info.name : "unknown") + " renderer");
    std::size_t urlsSeen = device.openedUrls.size();
    std::vector<pid_t> handlers;
    std::vector<WindowOptions::Tap> pendingTaps = options.taps;
    std::sort(pendingTaps.begin(), pendingTaps.end(), [](const auto& a, const auto& b) { return a.at < b.at; });
    std::vector<WindowOptions::Drag> pendingDrags = options.drags;
    std::sort(pendingDrags.begin(), pendingDrags.end(), [](const auto& a, const auto& b) { return a.at < b.at; });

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
            // The window system may have lost the picture: draw it all again.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED) {
              painter.invalidate();
            }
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
              // Content follows the finger: moving up shows later rows.
              ui.scrollAt(ui.pixelToWorld(downX, downY), (lastY - e.motion.y) * k);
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

      while (!pendingDrags.empty() && pendingDrags.front().at <= played) {
        sendDrag(windowId, pendingDrags.front());
        pendingDrags.erase(pendingDrags.begin());
      }
      while (!pendingTaps.empty() && pendingTaps.front().at <= played) {
        sendTap(windowId, pendingTaps.front().x, pendingTaps.front().y);
        pendingTaps.erase(pendingTaps.begin());
      }
      for (; urlsSeen < device.openedUrls.size(); ++urlsSeen) {
        if (pid_t pid = openOutside(device.openedUrls[urlsSeen])) handlers.push_back(pid);
      }
      reapChildren(handlers, false);
      if (device.neverSleep != neverSleep) {
        neverSleep = device.neverSleep;
        if (neverSleep) SDL_DisableScreenSaver(); else SDL_EnableScreenSaver();
      }
      if (device.vsync != vsyncOn) {
        vsyncOn = device.vsync;
        SDL_RenderSetVSync(renderer, vsyncOn ? 1 : 0);
      }

      // Only a frame in which something looks different is drawn and presented;
      // the game's time and routines ran all the same.
      const bool last = options.seconds > 0 && played >= options.seconds;
      const bool drawn = painter.update(ui, pressed);
      if (last) {
        if (!options.screenshot.empty()) {
          if (!drawn) painter.show();  // the picture as it stands, on the output to read back
          saveScreenshot(renderer, options.screenshot);
        }
        running = false;
      }
      if (drawn) {
        if (software && !painter.lastUpdate().whole) {
          SDL_RenderFlush(renderer);
          const auto& regions = painter.lastRegions();
          SDL_UpdateWindowSurfaceRects(window, regions.data(), static_cast<int>(regions.size()));
        } else {
          SDL_RenderPresent(renderer);
        }
        if (options.presentedFrames) ++*options.presentedFrames;
      }
      if (options.afterFrame) options.afterFrame();
      if (!running) reapChildren(handlers, true);

      // Keep to the game's frame rate: sleep out the rest of the frame unless a
      // present just waited for the display (a renderer without vsync, as under
      // Xvfb, returns at once, and a frame with nothing drawn presents nothing).
      if (options.fixedStep <= 0 && (device.targetFrameRate > 0 || !drawn)) {
        const double spent = (SDL_GetPerformanceCounter() - now) / freq;
        const double budget = 1.0 / (device.targetFrameRate > 0 ? device.targetFrameRate : 60);
        const bool paced = vsyncOn && drawn && spent >= budget * 0.5;
        if (!paced && spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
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
