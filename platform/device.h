// The device and application services the game asks of its platform: screen
// orientation and size, frame-rate and quality settings, the sleep time-out, the
// app's version, opening outside pages and mail. Headless runs and tests set the
// readings directly; the window backend feeds them from the window.
#pragma once

#include <string>
#include <vector>

namespace vh {

enum class DeviceOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  FaceUp,
  FaceDown,
};

std::string_view orientationName(DeviceOrientation o);

class Device {
 public:
  DeviceOrientation orientation = DeviceOrientation::LandscapeLeft;
  int screenWidth = 1280;
  int screenHeight = 720;

  int targetFrameRate = 60;
  bool vsync = true;
  int antiAliasing = 0;
  bool shadows = true;
  // Quality settings the window has no use for; kept so the game's choices can be read back.
  int qualityLevel = 3;
  int shadowCascades = 2;
  float shadowDistance = 40;
  bool neverSleep = false;

  std::string model = "Desktop";
  std::string deviceName = "Varnholt desktop";
  std::string appVersion = "0.1.0";
  std::string productName = "Varnholt";

  // Outside pages and mail the game asked to open, newest last (the window
  // backend also hands them to the desktop).
  std::vector<std::string> openedUrls;
  void openUrl(std::string url) { openedUrls.push_back(std::move(url)); }

  int garbageCollections = 0;
  void collectGarbage() { ++garbageCollections; }
};

}  // namespace vh
