// The add-ons: services built on the engine that tick once a frame, after the
// routines (step 6 of Engine::frame). One function installs them all, in the
// order they tick, so the game and every test world have the same ones:
//   1. the network (Net): polls the HTTP client and answers the finished probes,
//      so what arrived is in before anything else of the frame's add-ons looks;
//   2. the UI (UiSystem): steps the tweens, then brings the layout up to date;
//   3. the ads (Ads): the two ad networks' own time, after the UI has moved;
//   4. the identity (Identity): sign-in completions, workers joined;
//   5. analytics (Analytics): its sinks (no step of its own);
//   6. the cloud database (Cloud): the backend's step; its values reach the
//      subscribers through the bus in the next frame;
//   7. the store (Store): the local test store's popup (no step of its own);
//   8. the reminders (Notifications): the pending set (no step of its own).
// A new service (the cloud inbox, notifications) is one more line in
// installAddOns, at the place in this order where it must tick.
//
// X::of(engine) only finds an add-on. An engine without it is a program error,
// not bad input: the call logs which add-on is missing and aborts, so a test
// world that forgot installAddOns fails at once and says why.
#pragma once

#include <string_view>

namespace vh {

class Engine;

// Installs the add-ons above: the network (endpoints from the assets folder's
// services.json, the real probe), the UI, the ads (fake networks that never
// fill), the identity with its fakes (the session puts the local networks and
// the local identity in for a window), analytics, the local test store and the
// reminders (the record only; a window puts the desktop backend in). Call once,
// right after the
// engine is made and before a scene loads.
void installAddOns(Engine& engine);

// For X::of when the engine has no X: logs and aborts.
[[noreturn]] void missingAddOn(std::string_view type);

}  // namespace vh
