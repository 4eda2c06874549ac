// The loading screen of the two splash scenes: a bar and a percentage text per
// layout copy. In the first scene of the run it waits, at empty bars and "0%",
// until the launch hands over (OnStartLoadNextScene); in any other splash scene
// it starts at its first frame. Either way it waits `delaySceneLoad`, loads
// `OnGotoScene` in the background with the bars following, and lets it in at
// 90 % ("100%").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/culture.h"
#include "platform/engine.h"
#include "platform/fields.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"
#include "shell/LayoutRules.h"

class SplashScript final : public vh::Component {
 public:
  std::string OnGotoScene = "MainScene";
  float delaySceneLoad = 0;
  vh::ObjectRef landScape;
  vh::ObjectRef portrat;
  std::vector<vh::Ref<vh::UiImage>> loadingBar;
  std::vector<vh::Ref<vh::UiText>> loadingText;

  static void fields(vh::Fields<SplashScript>& f);
  // A splash that names no scene to go to, or has a bar without its text, is
  // refused with its scene.
  static std::optional<std::string> sceneCheck(const SplashScript& s, const vh::Engine& engine);

  void onFirstFrame() override;
  void onFrame() override;

  // Starts one more load routine for OnGotoScene (the launch calls it once).
  void OnStartLoadNextScene();

  // What a load at progress p shows: the bar p / 0.9 (0 to 1), the text p × 100
  // with one decimal and "%"; from 0.9 on, a full bar and "100%".
  static float barFill(float progress);
  static std::string progressText(float progress, const vh::Culture& culture);
  static bool readyToEnter(float progress) { return progress >= 0.9f; }

 private:
  vh::Routine LoadNextScene();
  void showProgress(float progress);

  layout_rules::RotationFollow follow_;
  std::shared_ptr<vh::AsyncLoad> ao;
};
