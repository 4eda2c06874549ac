// The message bus. A message is a name (compared exactly), a sender and one payload
// of an exact type.
//
// - send() with delay 0 runs every listener of the name, in the order they were
//   added, before it returns; a listener added twice runs twice.
// - Listeners added during a send of a name do not run in that send; listeners
//   removed during a send do not run if they had not run yet. Either is safe.
// - A delayed message waits in the bus's queue, counted in game time. It arrives in
//   a later frame (never the frame it was sent in), at the first frame whose game
//   time has reached its due time, to whoever listens then; equal due times keep
//   their send order. The queue belongs to the engine, not to a scene, so delayed
//   messages outlive scene loads.
// - post() may be called from any thread; it always goes through the queue.
//   Everything else is main-thread only.
// - A message nobody listens to when it is delivered is dropped and its name logged.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/types.h"

namespace vh {

// "No payload" is its own type so a listener can insist on it.
using NoPayload = std::monostate;

using Payload = std::variant<NoPayload, int, float, double, std::string, std::vector<std::string>,
                             std::vector<double>, std::vector<int>, Vec3, SpriteRef>;

// The payload's type as a word ("none", "int", "float", "double", "string",
// "string[]", "double[]", "int[]", "position", "sprite").
std::string_view payloadKind(const Payload& p);
template <class T>
std::string_view payloadKindOf();

struct Message {
  std::string name;
  const void* sender = nullptr;
  Payload payload;
};

class Bus {
 public:
  using Listener = std::function<void(const Message&)>;
  using ListenerId = std::uint64_t;

  Bus();
  ~Bus();
  Bus(const Bus&) = delete;
  Bus& operator=(const Bus&) = delete;

  // `owner` groups listeners so a component's can be removed together.
  ListenerId listen(std::string name, Listener fn, const void* owner = nullptr);

  // A listener that takes only payloads of type T; any other payload is ignored
  // with a log line naming the message and both types.
  template <class T>
  ListenerId listenFor(std::string name, std::function<void(const T&)> fn, const void* owner = nullptr);

  void remove(ListenerId id);
  void removeOwner(const void* owner);
  // Removes the first (oldest) listener of `name` added by `owner`.
  void removeOne(std::string_view name, const void* owner);

  void send(std::string_view name, Payload payload = {}, float delaySeconds = 0,
            const void* sender = nullptr);
  // Thread-safe: queued for a later frame even with delay 0.
  void post(std::string name, Payload payload = {}, float delaySeconds = 0, const void* sender = nullptr);

  // Engine: delivers the queued messages that are due at `gameTime` in frame `frame`.
  void deliverDue(double gameTime, std::uint64_t frame);

  std::size_t listenerCount(std::string_view name) const;
  std::size_t queuedCount() const;
  // Drops every listener and queued message (engine shutdown, tests).
  void clear();

 private:
  struct Entry {
    ListenerId id;
    const void* owner;
    std::shared_ptr<Listener> fn;
    bool alive = true;
  };
  struct Queued {
    double due;
    std::uint64_t seq;
    std::uint64_t frame;  // the frame it was queued in; delivery waits for a later one
    Message message;
  };
  struct Later {
    bool operator()(const Queued& a, const Queued& b) const {
      return a.due != b.due ? a.due > b.due : a.seq > b.seq;
    }
  };

  void deliver(const Message& m);
  void enqueue(Message m, float delaySeconds);
  void compact(std::vector<Entry>& list);
  Entry* entryOf(ListenerId id);
  void forgetOwnership(const void* owner, ListenerId id);

  struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<Entry>, StringHash, std::equal_to<>> listeners_;
  std::unordered_map<ListenerId, std::string> names_;
  // Each owner's live listeners, so a departing owner costs what it leaves behind,
  // not a walk over every listener.
  std::unordered_map<const void*, std::vector<ListenerId>> byOwner_;
  ListenerId nextId_ = 1;
  int sendDepth_ = 0;
  // Lists with dead entries left for the outermost send to erase (the map's
  // values stay where they are while the map only grows).
  std::vector<std::vector<Entry>*> toCompact_;

  mutable std::mutex queueMutex_;  // guards everything below
  std::priority_queue<Queued, std::vector<Queued>, Later> queue_;
  std::uint64_t nextSeq_ = 0;
  double now_ = 0;
  std::uint64_t frame_ = 0;
};

template <class T>
std::string_view payloadKindOf() {
  return payloadKind(Payload{T{}});
}

template <class T>
Bus::ListenerId Bus::listenFor(std::string name, std::function<void(const T&)> fn, const void* owner) {
  return listen(
      std::move(name),
      [fn = std::move(fn)](const Message& m) {
        if (const T* v = std::get_if<T>(&m.payload)) {
          fn(*v);
        } else {
          void logWrongPayload(const Message& m, std::string_view expected);
          logWrongPayload(m, payloadKindOf<T>());
        }
      },
      owner);
}

void logWrongPayload(const Message& m, std::string_view expected);

}  // namespace vh
