// A running game: the engine with its real services (the SQLite save in the data
// folder, the log file, a wall clock, the culture) and the first scene. A
// relaunch tears the game down as a quit does and starts it again on the same
// data folder and clock, the way a player reopens the app.
#pragma once

#include <memory>
#include <string>

#include "app/options.h"
#include "platform/engine.h"
#include "platform/wall_clock.h"

namespace vh {

class Session {
 public:
  // `virtualClock`: a clock that only moves with frames and `away` (headless);
  // otherwise the system clock.
  Session(const LaunchOptions& options, bool virtualClock);
  ~Session();

  // Builds the first scene; false (with the loader's message in `error`) on failure.
  bool start(std::string& error);
  void relaunch(std::string& error);
  // The player deletes the app and installs it again: the game quits, the save
  // and every file of the data folder go except the cloud database's
  // ("cloud.db...") and the local identity ("identity.json"), and it starts anew.
  void reinstall(std::string& error);

  Engine& engine() { return *engine_; }
  // The virtual clock (null with the system clock).
  FakeWallClock* virtualClock() { return virtual_.get(); }
  const LaunchOptions& options() const { return options_; }

  // One frame of `seconds`; the virtual wall clock moves with it.
  void step(double seconds);

 private:
  std::unique_ptr<Engine> makeEngine();

  LaunchOptions options_;
  std::shared_ptr<FakeWallClock> virtual_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace vh
