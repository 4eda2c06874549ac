// Put on every template whose copies may be pooled. A copy taken from its pool
// is activated (Restart) and put back inactive (Shutdown); while it is active it
// goes back by itself once its burst has stopped or its floating text has risen.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/fields.h"
#include "shell/IRecyle.h"

class RecycleGameObject final : public vh::Component {
 public:
  static void fields(vh::Fields<RecycleGameObject>&) {}

  void onCreate() override;
  void onFrame() override;
  void onDestroy() override;

  // Activates the object, then Restart on each IRecyle component in the order
  // the object lists them.
  void Restart();
  // Deactivates the object, then Shutdown on each IRecyle component in order.
  void Shutdown();

 private:
  void collect();
  std::vector<IRecyle*> recycleComponents;
  bool collected_ = false;
};
