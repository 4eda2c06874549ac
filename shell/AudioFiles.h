// The sound bank on the run's clock object "GameTimer": clip k answers
// "OnCustomeFx" k and "PopButton" code k + 1. Its player (the AudioSource on the
// same object) plays the direct effect requests, whatever the switches.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class AudioFiles : public vh::Component {
 public:
  // The clip names, one per button sound code at least.
  std::vector<std::string> audioFiles;

  static void fields(vh::Fields<AudioFiles>& f) { f("audioFiles", &AudioFiles::audioFiles); }
  // A bank under eight clips refuses its scene, naming the field.
  static std::optional<std::string> sceneCheck(const AudioFiles& bank, const vh::Engine& engine);

  void onActivate() override;
  void onDeactivate() override;

  // Bank entry k, or nullptr outside the bank.
  const std::string* clip(int k) const;
  // Stops the player, loads entry k and plays it; k outside the bank only stops it.
  void OnCustomeFx(int k);
};
