// The loading scene between two worlds: its landscape or portrait panel while
// the world the run's clock names as active loads in the background; the world
// comes in once the load has gone as far as it can without activating.
#pragma once

#include <memory>
#include <string>

#include "platform/component.h"
#include "platform/engine.h"
#include "platform/fields.h"

class LoadingScript final : public vh::Component {
 public:
  vh::ObjectRef landPanel;
  vh::ObjectRef loadObjPort;
  // The world being loaded, copied from the clock's active scene.
  std::string nameScene;

  static void fields(vh::Fields<LoadingScript>& f);

  void onActivate() override;
  void onFrame() override;

 private:
  vh::Routine LoadActiveScene();
  std::shared_ptr<vh::AsyncLoad> load_;
};
