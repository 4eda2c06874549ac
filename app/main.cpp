// varnholt: the game. In a window where a display exists; with --headless, frames
// are stepped at a fixed rate on a virtual wall clock, optionally driven by a script.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/options.h"
#include "app/play.h"
#include "platform/log.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  std::optional<vh::LaunchOptions> options = vh::parseLaunchOptions(args, error);
  if (!options) {
    std::cerr << "varnholt: " << error << "\n" << vh::launchUsage();
    return 2;
  }
  if (options->help) {
    std::cout << vh::launchUsage();
    return 0;
  }
  return vh::play(*options);
}
