// The headless driver's script language: one command a line, '#' starts a comment.
//
//   run SECONDS          step frames for that much game time (the wall clock moves with them)
//   frames N             step N frames
//   away SECONDS         move the wall clock without frames (time spent away)
//   pause | resume       the app goes to the background / comes back
//   quit                 quit the app (the script ends)
//   relaunch             quit and start the app again on the same save and clock
//   scene NAME           load a scene now
//   orient READING       portrait | landscape | landscape-right | portrait-upside-down |
//                        face-up | face-down | unknown
//   tap PATH             click the button on the object at PATH as a player would
//   show PATH | hide PATH    activate or deactivate the object (a screen opened or closed)
//   call PATH:Type.Method(ARG)   run a button's action (one the loaded world has no button for)
//   send NAME [TYPE VALUE]   send a bus message now (TYPE int, float, double or string)
//   ads first|second ready|none|fails          the fake network's fill
//   ads first|second outcome rewarded|skipped|fails   how its next shows end
//   online yes|no        the fake connectivity's answer to the next probes (the first
//                        one replaces the real probe with the fake for the run)
//   print scene          scene = NAME, the scene loaded now
//   print device         device = frame rate, vsync, anti-aliasing, quality, shadows, sleep
//   print save KEY       KEY = VALUE, or KEY missing
//   print saves GLOB...  KEY = VALUE for every saved key a pattern matches ("*"
//                        any run of characters), sorted, then their count
//   print changes GLOB...  how those keys differ from the last "print saves":
//                        KEY: OLD -> NEW, KEY: new = VALUE, KEY: gone (was VALUE)
//   print text PATH      PATH = TEXT, or PATH missing
//   print active PATH    PATH = true|false, or PATH missing
//   print position PATH  PATH = (x, y, z), its world position, or PATH missing
//   print field PATH Component.field    PATH Component.field = VALUE
//   print audio          the plays and stops since the last "print audio" (headless)
//   print urls           the outside pages and mail opened since the last "print urls"
//
// An object PATH is the rest of the line (before a "print field"'s last word), so
// an object's name may hold spaces.
// Numbers are printed in their shortest form that reads back as the same value.
// A bad command stops the script with a message naming its line.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "app/session.h"

namespace vh {

struct ScriptHooks {
  // Clicks the button on `object` as a tap would; returns "" or why it could not.
  std::function<std::string(GameObject& object)> tap;
  // The shown text of the label on `object`, or nullopt when it has none.
  std::function<std::optional<std::string>(GameObject& object)> text;
  // Applies a device orientation to the layouts.
  std::function<void(Engine&, DeviceOrientation)> orient;
};

// Runs the script; returns 0, or 2 after printing the failing line to `err`.
int runScript(Session& session, std::istream& script, std::ostream& out, std::ostream& err,
              const ScriptHooks& hooks);

// The value under KEY in the shape `print save` shows it, or nullopt when missing.
std::optional<std::string> savedValueText(const SaveStore& save, const std::string& key);
// A key pattern of the driver's "print saves": "*" matches any run of characters.
bool globMatch(std::string_view glob, std::string_view text);

}  // namespace vh
