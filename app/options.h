// The command line of the varnholt executable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vh {

struct LaunchOptions {
  bool headless = false;
  std::filesystem::path dataDir;       // where the save and the log live
  std::filesystem::path assets;        // data/ with scenes, prefabs and tables
  std::string scene = "mirabelt_SplashScreen";  // the first scene: the studio splash
  std::optional<double> seconds;       // run that long, then quit
  std::optional<std::string> clock;    // ISO 8601: start the virtual wall clock there
  std::optional<std::string> script;   // a script file, "-" for standard input
  std::string culture = "en-US";
  int framesPerSecond = 60;            // the headless frame step
  bool verbose = false;                // headless: echo the log on standard output
  // The seed of the engine's one random source ("--seed N"), so a script's draws
  // (the wheel's pick, the prizes' rolls) come out the same each run; without it
  // the system seeds it, as in play.
  std::optional<std::uint32_t> seed;
  int width = 0, height = 0;           // window size (0: the default of the layout)
  std::string screenshot;              // window: write a PNG after --seconds and quit
  // Window: taps sent through the window's own input at seconds of play, in
  // window pixels ("--tap SECONDS,X,Y", repeatable), to reach a screen by hand.
  struct Tap {
    double at = 0;
    int x = 0, y = 0;
  };
  std::vector<Tap> taps;
  // The rewarded-ad networks: "fake" (told by the script) or "local" (an overlay
  // that plays for a few seconds); empty: local in a window, fake headless.
  std::string ads;
  // A services file in place of the assets folder's services.json (the endpoints).
  std::filesystem::path services;
  // Who the player is: "fake" (a fixed identity the script tells) or "local"
  // (identity.json in the data folder); empty: local in a window, fake headless.
  std::string identity;
  bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error);

std::string launchUsage();

}  // namespace vh
