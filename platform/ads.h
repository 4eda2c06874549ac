// Rewarded video ads.
//
// - AdNetwork: one rewarded-video service: initialise, load a placement, ask
//   whether it is ready, show it. Its events (AdEvents) may arrive on ANY thread,
//   later or already inside the call that caused them. A receiver only records an
//   event and hands it to the main thread: a flag the main loop reads (an atomic)
//   or a delayed bus message through Bus::post. Nothing else of the game may be
//   touched from an event.
// - ready() is safe from any thread; everything else of a network is called on the
//   main thread.
// - Ads::of(engine): the engine's two networks, "first" and "second" in the order
//   the game prefers them. An engine add-on installed by installAddOns
//   (platform/add_ons.h) with fake networks that never fill, so tests and headless
//   runs decide everything; the launcher installs the local networks for a window.
//   It lives as long as the engine, and ticks its networks once a frame (the
//   add-on step, after the UI), on the main thread. Ads::of aborts with a log line
//   on an engine without it. Whether the network can be reached is the network
//   add-on's (platform/net.h).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace vh {

class Engine;

// How a shown ad ended.
enum class AdCompletion { Completed, Skipped, Unknown };
std::string_view adCompletionName(AdCompletion c);

struct AdEvents {
  std::function<void(bool ok, const std::string& error)> initialised;
  std::function<void(const std::string& placement)> loaded;
  std::function<void(const std::string& placement, const std::string& error)> loadFailed;
  std::function<void(const std::string& placement)> opened;
  // The ad was watched to its end: the player has earned the reward. Always
  // followed by closed(Completed).
  std::function<void(const std::string& placement)> rewarded;
  std::function<void(const std::string& placement, const std::string& error)> showFailed;
  std::function<void(const std::string& placement, AdCompletion how)> closed;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;
  // A short word for logs and the driver ("fake", "local").
  virtual std::string_view kind() const = 0;

  // Set once, before initialise(); the events may be called from any thread.
  void setEvents(AdEvents events) { events_ = std::move(events); }

  virtual void initialise(const std::string& appId, bool testMode) = 0;
  // Asks for one ad of the placement; `loaded` or `loadFailed` follows.
  virtual void load(const std::string& placement) = 0;
  // An ad of the placement has loaded and has not been shown yet.
  virtual bool ready(const std::string& placement) const = 0;
  // Shows the loaded ad; without one, `showFailed` follows.
  virtual void show(const std::string& placement) = 0;

  // The per-frame step, main thread (Ads calls it).
  virtual void frame(double /*deltaSeconds*/) {}

 protected:
  void emitInitialised(bool ok, const std::string& error) const;
  void emitLoaded(const std::string& placement) const;
  void emitLoadFailed(const std::string& placement, const std::string& error) const;
  void emitOpened(const std::string& placement) const;
  void emitRewarded(const std::string& placement) const;
  void emitShowFailed(const std::string& placement, const std::string& error) const;
  void emitClosed(const std::string& placement, AdCompletion how) const;

 private:
  AdEvents events_;
};

// A network whose fill and outcome are told, for tests and headless runs.
// - fill Ready: a load completes at once; None: loads wait (a later switch to
//   Ready completes the waiting ones, a switch to Fails fails them); Fails: a
//   load fails at once.
// - outcome Rewarded: a show opens, rewards and closes as Completed; Skipped:
//   opens and closes as Skipped; Fails: the show fails.
// - Events are delivered through `deliver`, inline by default; a test may hand
//   them to another thread to play the network whose events come from its own.
class FakeAdNetwork final : public AdNetwork {
 public:
  enum class Fill { Ready, None, Fails };
  enum class Outcome { Rewarded, Skipped, Fails };

  std::string_view kind() const override { return "fake"; }
  void initialise(const std::string& appId, bool testMode) override;
  void load(const std::string& placement) override;
  bool ready(const std::string& placement) const override;
  void show(const std::string& placement) override;

  void setFill(Fill fill);
  Fill fill() const { return fill_; }
  void setOutcome(Outcome outcome) { outcome_ = outcome; }
  Outcome outcome() const { return outcome_; }
  void setInitialiseFails(bool fails) { initialiseFails_ = fails; }

  // Runs one event; the default runs it at once on the calling thread.
  std::function<void(std::function<void()>)> deliver;

  int initialisations() const { return initialisations_; }
  // An ad of some placement is loaded and not shown yet.
  bool hasLoadedAd() const;
  int loads() const { return loads_; }
  int shows() const { return shows_; }
  const std::string& appId() const { return appId_; }

  static std::string_view fillName(Fill f);
  static std::string_view outcomeName(Outcome o);

 private:
  void run(std::function<void()> event);
  void completeLoad(const std::string& placement);

  Fill fill_ = Fill::None;
  Outcome outcome_ = Outcome::Rewarded;
  bool initialiseFails_ = false;
  std::string appId_;
  int initialisations_ = 0, loads_ = 0, shows_ = 0;
  std::set<std::string> waiting_;  // loads asked for while there was no fill
  mutable std::mutex mutex_;       // guards loaded_
  std::set<std::string> loaded_;
};

class Ads {
 public:
  static Ads& of(Engine& engine);
  // nullptr when the engine has no ads installed.
  static Ads* find(const Engine* engine);

  explicit Ads(Engine& engine);
  ~Ads();
  Ads(const Ads&) = delete;
  Ads& operator=(const Ads&) = delete;

  // 0 is the first network, 1 the second.
  AdNetwork& network(int index) { return *networks_[index == 0 ? 0 : 1]; }
  // The fake in that slot (also one behind a WorkerThreadAdNetwork), or nullptr
  // when another kind is installed.
  FakeAdNetwork* fake(int index);
  // Replaces both networks; do it before anything has initialised them.
  void setNetworks(std::unique_ptr<AdNetwork> first, std::unique_ptr<AdNetwork> second);

  void frame(double deltaSeconds);

 private:
  Engine* engine_;
  std::unique_ptr<AdNetwork> networks_[2];
};

}  // namespace vh
