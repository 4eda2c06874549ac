/*
 * Turns the command-line words into one LaunchOptions, or into an error message for the first word
 * that doesn't fit. A single left-to-right pass compares each word with the known options, and an
 * option that needs a value also consumes the word after it. Numbers go through strict whole-text
 * parsers, so trailing characters are refused. Repeating an option overwrites its earlier value,
 * except for taps, which accumulate in order.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/files.h"

namespace vh {

namespace {

// The end-pointer test makes the whole text count: "2.5" passes, while "2.5s" stops early and
// fails. Empty text fails too, as from_chars finds no number in it.
bool toNumber(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

bool toInt(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto r = std::from_chars(text.data(), end, out);
  return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

std::string launchUsage() {
  return "usage: varnholt [--headless] [--data-dir DIR] [--scene NAME] [--seconds N]\n"
         "                [--clock ISO8601] [--script FILE|-] [--culture NAME] [--fps N]\n"
         "                [--assets DIR] [--verbose] [--size WxH] [--screenshot FILE]\n"
         "                [--ads fake|local] [--services FILE] [--identity fake|local]\n"
         "                [--tap SECONDS,X,Y]... [--seed N]\n";
}

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  // These two defaults are set before the loop so that --data-dir and --assets can replace them.
  o.dataDir = defaultDataFolder();
  o.assets = VARNHOLT_ASSETS_DIR;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the loop's own index, so the value isn't read again as an option. The next word is
    // taken whatever it looks like, which lets "--script -" through and leaves "--seconds -5" to
    // the range check.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      // Only sets a flag; parsing goes on, so a bad option later in the line still yields an error
      // instead of the help.
      o.help = true;
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--assets") {
      if (!value(v)) return std::nullopt;
      o.assets = v;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--culture") {
      if (!value(o.culture)) return std::nullopt;
    } else if (a == "--seconds") {
      // from_chars also reads "inf" and "nan", hence the finite test. At the highest rate of 1000
      // frames per second, the upper limit gives 3.2e12 frames.
      double s = 0;
      if (!value(v)) return std::nullopt;
      // Finite and below a century of play, so the frame count always fits.
      if (!toNumber(v, s) || !std::isfinite(s) || s < 0 || s > 3.2e9) {
        error = "--seconds takes a number of seconds, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (a == "--seed") {
      if (!value(v)) return std::nullopt;
      // Parsing straight into an unsigned 32-bit value makes from_chars itself refuse a minus sign
      // and anything above 4294967295.
      std::uint32_t seed = 0;
      const char* end = v.data() + v.size();
      const auto r = std::from_chars(v.data(), end, seed);
      if (r.ec != std::errc() || r.ptr != end) {
        error = "--seed takes a whole number from 0 to 4294967295, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seed = seed;
    } else if (a == "--fps") {
      if (!value(v)) return std::nullopt;
      // The lower bound matters because the headless run divides by this rate to get its frame
      // step.
      if (!toInt(v, o.framesPerSecond) || o.framesPerSecond < 1 || o.framesPerSecond > 1000) {
        error = "--fps takes a whole number of frames per second";
        return std::nullopt;
      }
    } else if (a == "--clock") {
      if (!value(v)) return std::nullopt;
      o.clock = v;
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
    } else if (a == "--ads") {
      if (!value(o.ads)) return std::nullopt;
      if (o.ads != "fake" && o.ads != "local") {
        error = "--ads takes fake or local";
        return std::nullopt;
      }
    } else if (a == "--services") {
      if (!value(v)) return std::nullopt;
      o.services = v;
    } else if (a == "--identity") {
      if (!value(o.identity)) return std::nullopt;
      if (o.identity != "fake" && o.identity != "local") {
        error = "--identity takes fake or local";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--tap") {
      if (!value(v)) return std::nullopt;
      // For "2.5,480,270" the commas are at 3 and 7, giving "2.5", "480" and "270". With fewer
      // than two commas c2 is npos, and the test below stops before it uses atEnd or cuts out x
      // and y.
      const std::size_t c1 = v.find(','), c2 = c1 == std::string::npos ? c1 : v.find(',', c1 + 1);
      LaunchOptions::Tap t;
      const std::string at = v.substr(0, c1);
      char* atEnd = nullptr;
      t.at = c2 == std::string::npos ? -1 : std::strtod(at.c_str(), &atEnd);
      if (c2 == std::string::npos || atEnd != at.c_str() + at.size() || !(t.at >= 0) ||
          !toInt(v.substr(c1 + 1, c2 - c1 - 1), t.x) || !toInt(v.substr(c2 + 1), t.y)) {
        error = "--tap takes SECONDS,X,Y, e.g. 2.5,480,270";
        return std::nullopt;
      }
      o.taps.push_back(t);
    } else if (a == "--size") {
      if (!value(v)) return std::nullopt;
      const std::size_t x = v.find('x');
      // A failed parse may already have changed the width, but the whole result is dropped on that
      // path.
      if (x == std::string::npos || !toInt(v.substr(0, x), o.width) || !toInt(v.substr(x + 1), o.height) ||
          o.width < 64 || o.height < 64) {
        error = "--size takes WIDTHxHEIGHT, e.g. 540x960";
        return std::nullopt;
      }
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace vh
