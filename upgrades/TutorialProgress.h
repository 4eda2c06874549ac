// Whether a step of the main world's numbered tutorial is still open (not done),
// as the cash list asks when it finds something to buy. The tutorial belongs to
// the shell, above the upgrades: the shell hands its answer over here
// (shell/UpgradeHooks.cpp). Without one, or without a tutorial in the world, no
// step is open.
#pragma once

#include <functional>

namespace vh {
class Engine;
}

namespace TutorialProgress {

using Source = std::function<bool(const vh::Engine&, int step)>;
void setSource(Source source);

bool stepOpen(const vh::Engine& engine, int step);

}  // namespace TutorialProgress
