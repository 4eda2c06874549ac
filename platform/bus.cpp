#include "platform/bus.h"

#include <algorithm>

#include "platform/log.h"

namespace vh {

std::string_view payloadKind(const Payload& p) {
  static constexpr std::string_view kinds[] = {"none",     "int",      "float", "double",   "string",
                                               "string[]", "double[]", "int[]", "position", "sprite"};
  return kinds[p.index()];
}

void logWrongPayload(const Message& m, std::string_view expected) {
  logLine("Bus: " + m.name + " expects a payload of type " + std::string(expected) + " but got " +
          std::string(payloadKind(m.payload)) + "; ignored");
}

Bus::Bus() = default;
Bus::~Bus() = default;

Bus::ListenerId Bus::listen(std::string name, Listener fn, const void* owner) {
  ListenerId id = nextId_++;
  names_.emplace(id, name);
  if (owner) byOwner_[owner].push_back(id);
  // Ids only grow, so each list stays sorted by id.
  listeners_[std::move(name)].push_back(Entry{id, owner, std::make_shared<Listener>(std::move(fn))});
  return id;
}

Bus::Entry* Bus::entryOf(ListenerId id) {
  auto n = names_.find(id);
  if (n == names_.end()) return nullptr;
  auto l = listeners_.find(n->second);
  if (l == listeners_.end()) return nullptr;
  auto it = std::lower_bound(l->second.begin(), l->second.end(), id,
                             [](const Entry& e, ListenerId want) { return e.id < want; });
  return it != l->second.end() && it->id == id ? &*it : nullptr;
}

void Bus::forgetOwnership(const void* owner, ListenerId id) {
  if (!owner) return;
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return;
  std::erase(o->second, id);
  if (o->second.empty()) byOwner_.erase(o);
}

void Bus::remove(ListenerId id) {
  Entry* e = entryOf(id);
  if (!e) return;
  e->alive = false;
  forgetOwnership(e->owner, id);
  auto n = names_.find(id);
  std::vector<Entry>& list = listeners_.find(n->second)->second;
  names_.erase(n);
  compact(list);
}

void Bus::removeOwner(const void* owner) {
  if (owner == nullptr) return;
  auto o = byOwner_.find(owner);
  if (o == byOwner_.end()) return;
  const std::vector<ListenerId> ids = std::move(o->second);
  byOwner_.erase(o);
  std::vector<std::vector<Entry>*> touched;
  for (ListenerId id : ids) {
    Entry* e = entryOf(id);
    if (!e) continue;
    e->alive = false;
    auto n = names_.find(id);
    std::vector<Entry>* list = &listeners_.find(n->second)->second;
    names_.erase(n);
    if (std::find(touched.begin(), touched.end(), list) == touched.end()) touched.push_back(list);
  }
  for (std::vector<Entry>* list : touched) compact(*list);
}

void Bus::removeOne(std::string_view name, const void* owner) {
  auto l = listeners_.find(name);
  if (l == listeners_.end()) return;
  for (Entry& e : l->second) {
    if (e.alive && e.owner == owner) {
      e.alive = false;
      names_.erase(e.id);
      forgetOwnership(owner, e.id);
      break;
    }
  }
  compact(l->second);
}

// Dead entries are erased at once unless a send is walking a list; then they wait
// for the outermost send to finish.
void Bus::compact(std::vector<Entry>& list) {
  if (sendDepth_ > 0) {
    if (std::find(toCompact_.begin(), toCompact_.end(), &list) == toCompact_.end()) toCompact_.push_back(&list);
    return;
  }
  std::erase_if(list, [](const Entry& e) { return !e.alive; });
}

void Bus::send(std::string_view name, Payload payload, float delaySeconds, const void* sender) {
  Message m{std::string(name), sender, std::move(payload)};
  if (delaySeconds > 0) {
    enqueue(std::move(m), delaySeconds);
    return;
  }
  deliver(m);
}

void Bus::post(std::string name, Payload payload, float delaySeconds, const void* sender) {
  enqueue(Message{std::move(name), sender, std::move(payload)}, std::max(delaySeconds, 0.0f));
}

void Bus::enqueue(Message m, float delaySeconds) {
  std::lock_guard lock(queueMutex_);
  queue_.push(Queued{now_ + static_cast<double>(delaySeconds), nextSeq_++, frame_, std::move(m)});
}

void Bus::deliver(const Message& m) {
  auto l = listeners_.find(m.name);
  if (l == listeners_.end() || std::none_of(l->second.begin(), l->second.end(),
                                            [](const Entry& e) { return e.alive; })) {
    logLine("Bus: no listener for " + m.name + "; dropped");
    return;
  }
  ++sendDepth_;
  // Only the listeners present when the send began run; the list may grow (and
  // reallocate) under us, so walk it by index and keep each callable alive while it runs.
  const std::size_t count = l->second.size();
  for (std::size_t i = 0; i < count; ++i) {
    std::vector<Entry>& list = listeners_.find(m.name)->second;
    if (!list[i].alive) continue;
    std::shared_ptr<Listener> fn = list[i].fn;
    (*fn)(m);
  }
  if (--sendDepth_ == 0 && !toCompact_.empty()) {
    std::vector<std::vector<Entry>*> lists;
    lists.swap(toCompact_);
    for (std::vector<Entry>* list : lists) compact(*list);
  }
}

// Due times are compared with a small tolerance so that a wait of exactly n frames
// of 1/60 s is not pushed one frame late by rounding.
static constexpr double kTimeEpsilon = 1e-7;

void Bus::deliverDue(double gameTime, std::uint64_t frame) {
  std::vector<Message> due;
  {
    std::lock_guard lock(queueMutex_);
    now_ = gameTime;
    frame_ = frame;
    // Entries are ordered by due time; one queued this very frame blocks nothing
    // behind it, so skip past such entries rather than stopping at them.
    std::vector<Queued> notYet;
    while (!queue_.empty() && queue_.top().due <= gameTime + kTimeEpsilon) {
      Queued q = queue_.top();
      queue_.pop();
      if (q.frame >= frame) {
        notYet.push_back(std::move(q));
      } else {
        due.push_back(std::move(q.message));
      }
    }
    for (Queued& q : notYet) queue_.push(std::move(q));
  }
  for (const Message& m : due) deliver(m);
}

std::size_t Bus::listenerCount(std::string_view name) const {
  auto l = listeners_.find(name);
  if (l == listeners_.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(l->second.begin(), l->second.end(), [](const Entry& e) { return e.alive; }));
}

std::size_t Bus::queuedCount() const {
  std::lock_guard lock(queueMutex_);
  return queue_.size();
}

void Bus::clear() {
  for (auto& [name, list] : listeners_) {
    for (Entry& e : list) e.alive = false;
    compact(list);
  }
  names_.clear();
  byOwner_.clear();
  std::lock_guard lock(queueMutex_);
  queue_ = {};
}

}  // namespace vh
