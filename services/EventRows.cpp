/*
 * Writes the state of an event row into each of its layout copies. The public functions skip null
 * copies or pass them straight on, and reach the parts of a copy through part(), which logs a
 * missing child. Lock, launch button and texts are separate writes, so a caller can change the
 * buttons without touching a countdown.
 */
#include "services/EventRows.h"

#include <string>

#include "platform/log.h"
#include "platform/ui_write.h"

namespace EventRows {

namespace {

// Child positions inside a row copy; the scene's row layout must keep this order.
constexpr std::size_t kLabel = 11;
constexpr std::size_t kTimer = 12;
constexpr std::size_t kLaunch = 13;
constexpr std::size_t kLock = 14;

vh::GameObject* part(const vh::ObjectRef& copy, std::size_t index) {
  vh::GameObject* p = vh::ui::childAt(copy, index);
  // The log line is for a real copy that lacks the child; the null part is still returned to the
  // caller.
  if (!p && copy) {
    vh::logLine("EventRows: the row copy \"" + copy.path + "\" has no child " + std::to_string(index) +
                "; that part is skipped");
  }
  return p;
}

}  // namespace

void setLocked(const Copies& row, std::string_view label, std::string_view lockText) {
  for (const vh::ObjectRef& copy : row) {
    if (!copy) continue;
    vh::ui::setShown(part(copy, kLaunch), false);
    // Looked up once and used twice, so a copy without a lock logs one line for it per call, not
    // two.
    vh::GameObject* lock = part(copy, kLock);
    vh::ui::setShown(lock, true);
    vh::ui::setLabelIn(part(copy, kLabel), label);
    vh::ui::setLabelIn(part(copy, kTimer), "Closed");
    vh::ui::setLabelIn(lock, lockText);
  }
}

void setLaunch(const Copies& row) {
  for (const vh::ObjectRef& copy : row) {
    if (!copy) continue;
    vh::ui::setShown(part(copy, kLaunch), true);
    vh::ui::setShown(part(copy, kLock), false);
  }
}

void setOwnWorld(const Copies& row) {
  for (const vh::ObjectRef& copy : row) {
    if (!copy) continue;
    vh::ui::setShown(part(copy, kLaunch), false);
    vh::ui::setShown(part(copy, kLock), false);
  }
}

void setCounting(const Copies& row, std::string_view label, std::string_view timer) {
  for (const vh::ObjectRef& copy : row) {
    if (!copy) continue;
    vh::ui::setLabelIn(part(copy, kLabel), label);
    vh::ui::setLabelIn(part(copy, kTimer), timer);
  }
}

void setShown(const Copies& row, bool shown) {
  // Switches the copy itself, so the shown or hidden state of its parts is not rewritten.
  for (const vh::ObjectRef& copy : row) vh::ui::setShown(copy, shown);
}

}  // namespace EventRows
