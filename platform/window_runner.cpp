/*
 * Keeps one process-wide function pointer, null until setWindowRunner stores a runner for
 * windowRunner to return.
 */
#include "platform/window_runner.h"

namespace vh {

namespace {
WindowRunner& slot() {
  static WindowRunner r = nullptr;
  return r;
}
}  // namespace

WindowRunner windowRunner() { return slot(); }
void setWindowRunner(WindowRunner runner) { slot() = runner; }

}  // namespace vh
