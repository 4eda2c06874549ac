// The loading scene's one job: load the world the wall clock names as active,
// in the background, and switch to it once it is ready.
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/fields.h"

class LoadingScript final : public vh::Component {
 public:
  static void fields(vh::Fields<LoadingScript>&) {}

  void onActivate() override;

 private:
  vh::Routine OnLoadActiveScene();
  std::shared_ptr<vh::AsyncLoad> load_;
};
