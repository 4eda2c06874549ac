#include "shell/ZuQualitySettings.h"

#include "platform/device.h"

VH_COMPONENT(ZuQualitySettings);

void ZuQualitySettings::fields(vh::Fields<ZuQualitySettings>& f) {
  f("qualityLevel", &ZuQualitySettings::qualityLevel);
}

void ZuQualitySettings::onCreate() {
  vh::Device& d = device();
  if (qualityLevel < 0) qualityLevel = d.qualityLevel;
  d.targetFrameRate = 30;
  d.vsync = false;
  d.antiAliasing = 0;
  // Only the lowest and the highest level choose their shadows; the others keep
  // the engine's.
  if (qualityLevel == 0) {
    d.shadowCascades = 0;
    d.shadowDistance = 15;
  } else if (qualityLevel == 5) {
    d.shadowCascades = 2;
    d.shadowDistance = 70;
  }
  d.neverSleep = true;
}
