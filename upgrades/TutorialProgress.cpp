/*
 * Keeps one replaceable answer function for the whole process; while it is empty, stepOpen returns
 * false.
 */
#include "upgrades/TutorialProgress.h"

namespace TutorialProgress {

namespace {
Source& source() {
  static Source s;
  return s;
}
}  // namespace

void setSource(Source s) { source() = std::move(s); }

bool stepOpen(const vh::Engine& engine, int step) { return source() && source()(engine, step); }

}  // namespace TutorialProgress
