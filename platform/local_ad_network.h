// A rewarded-video network that needs no outside service: an ad of any placement
// is ready `loadSeconds` after it is asked for, and "plays" as a full-screen
// overlay built from the UI model (a persistent root object "AdOverlay", drawn
// over every scene) with a countdown and a close button.
//
// - Playing counts down `playSeconds` of frame time; at zero the ad rewards,
//   closes as Completed and the overlay goes. The close button ("AdOverlay/Close")
//   ends it early: closed as Skipped, no reward.
// - Initialisation answers at the next frame. Everything runs on the main thread,
//   in Ads' per-frame step, so its events arrive on the main thread too (which the
//   AdNetwork contract allows).
// - The overlay is the same in a window and headless: a script can tap its close
//   button.
#pragma once

#include <map>
#include <string>

#include "platform/ads.h"

namespace vh {

class GameObject;
class UiText;

class LocalAdNetwork final : public AdNetwork {
 public:
  struct Timing {
    double loadSeconds = 1.5;
    double playSeconds = 5;
  };

  LocalAdNetwork(Engine& engine, Timing timing);
  explicit LocalAdNetwork(Engine& engine) : LocalAdNetwork(engine, Timing{}) {}
  ~LocalAdNetwork() override;

  std::string_view kind() const override { return "local"; }
  void initialise(const std::string& appId, bool testMode) override;
  void load(const std::string& placement) override;
  bool ready(const std::string& placement) const override;
  void show(const std::string& placement) override;
  void frame(double deltaSeconds) override;

  bool playing() const { return overlay_ != nullptr; }
  // The countdown's text for a time left ("Reward in 5 s").
  static std::string countdownText(double secondsLeft);

 private:
  void buildOverlay();
  void closeOverlay();
  void endEarly();

  Engine* engine_;
  Timing timing_;
  bool initialising_ = false;
  std::map<std::string, double> loading_;  // placement -> seconds until loaded
  mutable std::mutex mutex_;               // guards loaded_ (ready() may come from anywhere)
  std::set<std::string> loaded_;
  std::string playingPlacement_;
  double playLeft_ = 0;
  GameObject* overlay_ = nullptr;
  UiText* countdown_ = nullptr;
  bool closeTapped_ = false;
};

}  // namespace vh
