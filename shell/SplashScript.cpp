/*
 * Loads the next scene behind a progress display. The first frame picks a layout, empties the bars
 * and, except in the run's first scene, starts the load routine; there OnStartLoadNextScene has to
 * be called from outside. The routine waits, starts a load that may not activate yet, and redraws
 * the bars every frame until the progress reaches 0.9 and the scene is let in.
 */
#include "shell/SplashScript.h"

#include <algorithm>
#include <filesystem>

#include "platform/orientation.h"
#include "platform/scene_file.h"
#include "platform/ui_write.h"

VH_COMPONENT(SplashScript);

namespace {
// The first scene of the run, whose splash waits for the launch's hand-off.
constexpr const char* kFirstScene = "mirabelt_SplashScreen";
}  // namespace

void SplashScript::fields(vh::Fields<SplashScript>& f) {
  f("OnGotoScene", &SplashScript::OnGotoScene)("delaySceneLoad", &SplashScript::delaySceneLoad)(
      "landScape", &SplashScript::landScape)("portrat", &SplashScript::portrat)(
      "loadingBar", &SplashScript::loadingBar)("loadingText", &SplashScript::loadingText);
}

std::optional<std::string> SplashScript::sceneCheck(const SplashScript& s, const vh::Engine& engine) {
  // The name is checked before it becomes part of a path; a refused name never reaches the file
  // system.
  if (!vh::isSafeAssetName(s.OnGotoScene) ||
      !std::filesystem::exists(engine.assets() / "scenes" / (s.OnGotoScene + ".json"))) {
    return "OnGotoScene: \"" + s.OnGotoScene + "\" names no scene";
  }
  // The loops over loadingBar index loadingText with the same i, so fewer texts would read past
  // the end. Extra texts are allowed and stay untouched.
  if (s.loadingText.size() < s.loadingBar.size()) {
    return "loadingText: " + std::to_string(s.loadingText.size()) + " texts for " +
           std::to_string(s.loadingBar.size()) + " bars; each bar needs its text";
  }
  return std::nullopt;
}

float SplashScript::barFill(float progress) {
  if (readyToEnter(progress)) return 1;
  // The bar is scaled to the 0.9 at which a held load stops, while the text is not: progress 0.45
  // fills half the bar and reads 45.0 percent.
  return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

std::string SplashScript::progressText(float progress, const vh::Culture& culture) {
  if (readyToEnter(progress)) return "100%";
  return culture.formatFixed(static_cast<double>(progress * 100.0f), 1) + "%";
}

void SplashScript::onFirstFrame() {
  // The copy for the device as it lies now: a device lying flat reads as portrait.
  const vh::Device& d = device();
  // Only an Unknown reading falls back to the shape of the screen; every other reading that is not
  // landscape counts as portrait.
  const bool portrait = vh::isLandscapeReading(d.orientation)  ? false
                        : d.orientation == vh::DeviceOrientation::Unknown ? !vh::screenIsWide(d)
                                                                          : true;
  vh::ui::setShown({landScape, portrat}, false);
  layout_rules::show(landScape, portrat, portrait);
  for (std::size_t i = 0; i < loadingBar.size(); ++i) {
    vh::ui::setFill(loadingBar[i], 0);
    vh::ui::setText(loadingText[i], "0%");
  }
  if (engine().sceneName() != kFirstScene) OnStartLoadNextScene();
}

void SplashScript::onFrame() {
  if (auto portrait = follow_.step(device().orientation)) layout_rules::show(landScape, portrat, *portrait);
}

void SplashScript::OnStartLoadNextScene() { startRoutine(LoadNextScene()); }

void SplashScript::showProgress(float progress) {
  const std::string text = progressText(progress, culture());
  for (std::size_t i = 0; i < loadingBar.size(); ++i) {
    vh::ui::setFill(loadingBar[i], barFill(progress));
    vh::ui::setText(loadingText[i], text);
  }
}

vh::Routine SplashScript::LoadNextScene() {
  co_await vh::waitSeconds(delaySceneLoad);
  ao = engine().loadSceneAsync(OnGotoScene);
  // Set before the routine first yields, so the scene cannot come in before the bars have shown
  // the load.
  ao->allowActivation = false;
  // A held load stops at 0.9; read "at or above" so no rounding can keep the
  // splash waiting.
  while (!ao->done) {
    // Drawn before the load is let in, so the bars are already full when activation is allowed.
    showProgress(ao->progress);
    if (readyToEnter(ao->progress)) {
      ao->allowActivation = true;
      device().collectGarbage();
    }
    co_await vh::nextFrame();
  }
}
