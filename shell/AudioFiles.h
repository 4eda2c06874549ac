// The sound bank on the run's clock object "GameTimer": clip k answers
// "OnCustomeFx" k and "PopButton" code k + 1. Its player (the AudioSource on the
// same object) plays the direct effect requests, whatever the switches.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

// The bank's clip names. A bank under eight clips (one per button sound code)
// refuses its scene, naming the field.
struct ClipBank {
  std::vector<std::string> clips;
};

template <>
struct vh::FieldCodec<ClipBank> {
  static constexpr std::string_view kind = "array of at least eight clip names";
  static bool read(const Json& j, ClipBank& out);
  static std::string text(const ClipBank& v);
};

class AudioFiles : public vh::Component {
 public:
  ClipBank audioFiles;

  static void fields(vh::Fields<AudioFiles>& f) { f("audioFiles", &AudioFiles::audioFiles); }

  void onActivate() override;
  void onDeactivate() override;

  // Bank entry k, or nullptr outside the bank.
  const std::string* clip(int k) const;
  // Stops the player, loads entry k and plays it; k outside the bank only stops it.
  void OnCustomeFx(int k);
};
