// The window under Xvfb: the test starts itself again inside xvfb-run (the
// WindowChild test, which does nothing in a normal run), where a small scene is
// shown, a tap is sent through SDL's event queue at the button and a screenshot is
// taken. The parent checks what the tap did and that the picture is not blank.
#include <gtest/gtest.h>

#if VARNHOLT_HAS_WINDOW

#include <SDL.h>
#include <SDL_image.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/orientation.h"
#include "platform/sdl/window.h"
#include "platform/ui_scroll_list.h"
#include "ui/ui_scene.h"

extern char** environ;

namespace vh {
namespace {

namespace fs = std::filesystem;

constexpr const char* kChildEnv = "VARNHOLT_WINDOW_CHILD";

// Both layouts, each with a button whose label counts its taps.
struct TapScene {
  test::UiScene s;
  UiText* landLabel = nullptr;
  UiText* portLabel = nullptr;
  int landTaps = 0, portTaps = 0;
  UiScrollList* list = nullptr;
  int presented = 0, stillFrom = -1, changedFrom = -1;

  explicit TapScene(int w, int h) : s(w, h) {
    GameObject* land = s.panel("Landscape", 0, 0, 0, 0);
    GameObject* port = s.panel("Portrait", 0, 0, 0, 0);
    for (GameObject* p : {land, port}) {
      p->getComponent<UiRect>()->setAnchors({0, 0}, {1, 1});
      p->getComponent<UiImage>()->color = {0.93f, 0.95f, 0.98f, 1};
    }
    auto makeButton = [&](GameObject* parent, int& taps, UiText*& label) {
      UiButton* b = s.button("TapMe", 0, 0, 320, 120, parent);
      b->gameObject().getComponent<UiImage>()->color = {0.18f, 0.8f, 0.44f, 1};
      b->gameObject().getComponent<UiImage>()->shape = "rounded";
      label = s.element("Label", 0, 0, 300, 100, &b->gameObject())->addComponent<UiText>();
      label->text = "Tap <#fff200>me</color>";
      label->fontSize = 40;
      b->addListener([&taps, &label] { label->text = "Tapped " + std::to_string(++taps); });
      // The support mail: spaces and a semicolon that a shell would split on.
      b->addListener([this] { s.engine.device().openUrl("mailto:help@example.org?subject=Feedback%20for%20Varnholt&body=a;b c"); });
      GameObject* coin = s.panel("Coin", 0, 150, 64, 64, parent);
      coin->getComponent<UiImage>()->sprite.name = "coin";
    };
    makeButton(land, landTaps, landLabel);
    makeButton(port, portTaps, portLabel);
    // A list beside the landscape button, for dragging.
    GameObject* view = s.panel("List", -330, 0, 200, 400, land);
    view->setActive(false);
    view->getComponent<UiImage>()->color = {0.8f, 0.84f, 0.9f, 1};
    GameObject* row = s.panel("Row", 0, 0, 190, 50, view);
    row->getComponent<UiImage>()->color = {0.2f, 0.6f, 0.86f, 1};
    list = view->addComponent<UiScrollList>();
    list->rowTemplate.object = row;
    list->rowCount = 30;
    list->spacing = 10;
    view->setActive(true);
    GameObject* follow = s.engine.createObject("Layouts");
    auto* f = follow->addComponent<LayoutFollow>();
    f->landscape.object = land;
    f->portrait.object = port;
  }
};

TEST(WindowChild, ShowsTapsAndShoots) {
  const char* out = std::getenv(kChildEnv);
  if (!out) GTEST_SKIP() << "runs only inside the window test";
  const int w = std::atoi(std::getenv("VARNHOLT_WINDOW_W"));
  const int h = std::atoi(std::getenv("VARNHOLT_WINDOW_H"));
  TapScene t(w, h);
  t.s.engine.setPaused(false);
  WindowOptions o;
  o.width = w;
  o.height = h;
  o.seconds = 1.0;
  o.fixedStep = 1.0 / 30;
  o.sound = false;
  o.screenshot = std::string(out) + "/shot.png";
  o.taps.push_back({0.4, w / 2, h / 2});  // the button sits at the centre in both layouts
  // Half way, either turn the window on its side ("flip") or press the key of the
  // portrait reading ("key"); a tap at the new centre then reaches the portrait button.
  const std::string turn = std::getenv("VARNHOLT_WINDOW_TURN") ? std::getenv("VARNHOLT_WINDOW_TURN") : "";
  bool turned = false;
  if (turn.starts_with("still")) {
    // No tap: the screen stands still from the first frames on, then one label
    // changes; only the frames that show something new are presented.
    if (turn == "still-software") SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    o.taps.clear();
    o.presentedFrames = &t.presented;
    o.afterFrame = [&] {
      const double now = t.s.engine.time().time;
      if (now >= 0.3 && t.stillFrom < 0) t.stillFrom = t.presented;
      if (now >= 0.6 && t.changedFrom < 0) {
        t.changedFrom = t.presented;
        t.landLabel->text = "Changed";
        t.portLabel->text = "Changed";
      }
    };
  } else if (turn == "drag") {
    // 200 pixels up over the list (one unit to a pixel at 960 x 540).
    o.drags.push_back({0.6, 150, 400, 150, 200});
  } else if (!turn.empty()) {
    o.seconds = 1.6;
    o.taps.push_back(turn == "flip" ? WindowOptions::Tap{1.2, h / 2, w / 2} : WindowOptions::Tap{1.2, w / 2, h / 2});
    o.afterFrame = [&] {
      if (turned || t.s.engine.time().time < 0.7) return;
      turned = true;
      if (turn == "flip") {
        SDL_SetWindowSize(SDL_GetWindowFromID(1), h, w);  // the child's one window
      } else {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = 1;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = SDLK_3;
        SDL_PushEvent(&e);
      }
    };
  }
  ASSERT_EQ(runWindow(t.s.engine, o), 0);
  std::ofstream(std::string(out) + "/result.txt") << "landscape " << t.landTaps << " portrait " << t.portTaps << " label "
                                                  << (t.landTaps ? t.landLabel->text : t.portLabel->text) << "\n"
                                                  << "scroll " << t.list->scroll << "\n"
                                                  << "presented while still " << t.changedFrom - t.stillFrom
                                                  << ", after the change " << t.presented - t.changedFrom << "\n";
}

bool onPath(const std::string& prog) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string p = path;
  std::size_t start = 0;
  while (start <= p.size()) {
    const auto end = p.find(':', start);
    const std::string dir = p.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!dir.empty() && access((dir + "/" + prog).c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

int runChild(const fs::path& dir, int w, int h, const std::string& turn = "") {
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24", self,
                                   "--gtest_filter=WindowChild.ShowsTapsAndShoots"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  setenv(kChildEnv, dir.c_str(), 1);
  setenv("VARNHOLT_WINDOW_W", std::to_string(w).c_str(), 1);
  setenv("VARNHOLT_WINDOW_H", std::to_string(h).c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A stand-in for the desktop's xdg-open that writes down what it was given.
  const fs::path bin = dir / "bin";
  fs::create_directories(bin);
  std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "opened.txt").string() << "\"\n";
  fs::permissions(bin / "xdg-open", fs::perms::owner_all);
  const std::string parentPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (bin.string() + ":" + parentPath).c_str(), 1);
  if (!turn.empty()) {
    setenv("VARNHOLT_WINDOW_TURN", turn.c_str(), 1);
  } else {
    unsetenv("VARNHOLT_WINDOW_TURN");
  }
  // The X and D-Bus client libraries keep a few allocations to the end of the
  // process; the child's own leaks are what the other tests are for.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string parentAsan = asan ? asan : "";
  setenv("ASAN_OPTIONS", (parentAsan.empty() ? std::string("detect_leaks=0") : parentAsan + ":detect_leaks=0").c_str(), 1);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, argv.data(), environ);
  unsetenv(kChildEnv);
  setenv("PATH", parentPath.c_str(), 1);
  if (parentAsan.empty()) {
    unsetenv("ASAN_OPTIONS");
  } else {
    setenv("ASAN_OPTIONS", parentAsan.c_str(), 1);
  }
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Picture {
  int w = 0, h = 0;
  std::set<Uint32> colours;
  int differentFromCorner = 0;
};

Picture look(const fs::path& png) {
  Picture p;
  SDL_Surface* raw = IMG_Load(png.c_str());
  if (!raw) return p;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  p.w = s->w;
  p.h = s->h;
  const auto* px = static_cast<const Uint32*>(s->pixels);
  const int stride = s->pitch / 4;
  const Uint32 corner = px[0];
  for (int y = 0; y < s->h; ++y) {
    for (int x = 0; x < s->w; ++x) {
      const Uint32 c = px[y * stride + x];
      p.colours.insert(c);
      if (c != corner) ++p.differentFromCorner;
    }
  }
  SDL_FreeSurface(s);
  return p;
}

class WindowUnderXvfb : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(WindowUnderXvfb, ATapThroughSdlEventsClicksTheButtonOfTheShownLayout) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps)";
  const auto [w, h] = GetParam();
  const fs::path dir = fs::temp_directory_path() / ("varnholt_window_" + std::to_string(getpid()) + "_" + std::to_string(w));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ASSERT_EQ(runChild(dir, w, h), 0);

  std::ifstream in(dir / "result.txt");
  std::string result;
  std::getline(in, result);
  if (w > h) {
    EXPECT_EQ(result, "landscape 1 portrait 0 label Tapped 1");
  } else {
    EXPECT_EQ(result, "landscape 0 portrait 1 label Tapped 1");
  }

  // The mail went to xdg-open as one argument, as written.
  std::ifstream opened(dir / "opened.txt");
  std::string count, url;
  std::getline(opened, count);
  std::getline(opened, url);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(url, "mailto:help@example.org?subject=Feedback%20for%20Varnholt&body=a;b c");

  const Picture p = look(dir / "shot.png");
  EXPECT_EQ(p.w, w);
  EXPECT_EQ(p.h, h);
  EXPECT_GT(p.colours.size(), 20u) << "a flat picture";
  EXPECT_GT(p.differentFromCorner, w * h / 20) << "almost everything is background";
  fs::remove_all(dir);
}

// Runs the child in a fresh folder: the lines of its result (at least three) and its screenshot.
struct ChildRun {
  std::vector<std::string> lines;
  Picture shot;
};
ChildRun runAndRead(const std::string& name, int w, int h, const std::string& turn) {
  const fs::path dir = fs::temp_directory_path() / ("varnholt_window_" + name + "_" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  ChildRun r;
  const int rc = runChild(dir, w, h, turn);
  EXPECT_EQ(rc, 0);
  std::ifstream in(dir / "result.txt");
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  r.lines.resize(std::max<std::size_t>(r.lines.size(), 3));
  r.shot = look(dir / "shot.png");
  fs::remove_all(dir);
  return r;
}

class WindowTurned : public ::testing::TestWithParam<std::string> {};

// "flip" resizes the window to portrait; "key" keeps it wide and presses 3, the
// portrait reading.
TEST_P(WindowTurned, TheOtherLayoutTakesTheNextTap) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps)";
  const ChildRun r = runAndRead(GetParam(), 960, 540, GetParam());
  EXPECT_EQ(r.lines[0], "landscape 1 portrait 1 label Tapped 1");
  EXPECT_EQ(r.lines[1], "scroll 0");
  EXPECT_EQ(r.shot.w, GetParam() == "flip" ? 540 : 960);
  EXPECT_EQ(r.shot.h, GetParam() == "flip" ? 960 : 540);
}

TEST(WindowDrag, DraggingUpOverAListShowsLaterRows) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps)";
  const ChildRun r = runAndRead("drag", 960, 540, "drag");
  EXPECT_EQ(r.lines[0], "landscape 1 portrait 0 label Tapped 1");  // the scheduled tap only
  EXPECT_EQ(r.lines[1], "scroll 200");
}

class WindowStill : public ::testing::TestWithParam<std::string> {};

// The window presents only frames in which something looks different: none while
// the screen stands still, and the one frame in which a label then changes.
TEST_P(WindowStill, AStillScreenPresentsNothingUntilALabelChanges) {
  if (std::getenv(kChildEnv)) GTEST_SKIP();
  if (!onPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps)";
  const ChildRun r = runAndRead(GetParam(), 960, 540, GetParam());
  EXPECT_EQ(r.lines[0], "landscape 0 portrait 0 label Changed");
  EXPECT_EQ(r.lines[2], "presented while still 0, after the change 1");
  // The last frame drew nothing, and its screenshot still has the whole picture.
  EXPECT_GT(r.shot.colours.size(), 20u) << "a flat picture";
  EXPECT_GT(r.shot.differentFromCorner, 960 * 540 / 20) << "almost everything is background";
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowStill, ::testing::Values("still", "still-software"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           return i.param == "still" ? std::string("sdlsChoice") : std::string("software");
                         });

INSTANTIATE_TEST_SUITE_P(Ways, WindowTurned, ::testing::Values("flip", "key"),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

INSTANTIATE_TEST_SUITE_P(Shapes, WindowUnderXvfb, ::testing::Values(std::pair{960, 540}, std::pair{540, 960}),
                         [](const auto& i) { return i.param.first > i.param.second ? "landscape" : "portrait"; });

}  // namespace
}  // namespace vh

#endif
