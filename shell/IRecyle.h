// The hook by which a pooled object resets itself: the pool calls Restart on
// every component of the object that implements it when the object is taken
// from its pool, and Shutdown when it is put back (GameObjectUtil).
#pragma once

class IRecyle {
 public:
  virtual ~IRecyle() = default;
  virtual void Restart() = 0;
  virtual void Shutdown() = 0;
};
