// The graphics settings applied at launch, when the component is created: 30
// frames per second, no vertical sync, no anti-aliasing, the shadows of the
// lowest (0) and the highest (5) quality level, and a screen that never sleeps.
// It sits only in the splash scenes, after the run's clock, so the splash runs
// at 30; each world's clock copy sets 60 when it is created.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class ZuQualitySettings final : public vh::Component {
 public:
  // The level whose shadows apply; unset (-1), the engine's level at creation.
  int qualityLevel = -1;

  static void fields(vh::Fields<ZuQualitySettings>& f);

  void onCreate() override;
};
