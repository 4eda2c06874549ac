#include "worlds/CloudSaveHooks.h"

#include <utility>

namespace CloudSaveHooks {

// Held function-local, so a source set from another file's start-up code never
// meets an unconstructed holder.
namespace {
Source& source() {
  static Source s;
  return s;
}
SaveSink& saveSink() {
  static SaveSink s;
  return s;
}
}  // namespace

Source setSource(Source s) { return std::exchange(source(), std::move(s)); }
std::optional<CloudView> view(const vh::Engine& engine) { return source() ? source()(engine) : std::nullopt; }

SaveSink setSaveDataBase(SaveSink sink) { return std::exchange(saveSink(), std::move(sink)); }
void OnSaveDataBase(vh::Engine& engine) {
  if (saveSink()) saveSink()(engine);
}

}  // namespace CloudSaveHooks
