// The cover of a world scene, over everything: it hides the world for its first
// 5 s while it settles, following rotation meanwhile, and comes back when the
// player leaves for another world ("OnStartChangeScene"), then in the layout of
// that moment until the scene is replaced. It only hides: taps still reach the
// world beneath.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"
#include "shell/LayoutRules.h"

class SceneLoading final : public vh::Component {
 public:
  vh::ObjectRef landScape;
  vh::ObjectRef portrat;
  // True once the first 5 s are over; the cover no longer follows rotation.
  bool OnDone = false;

  static void fields(vh::Fields<SceneLoading>& f);

  void onActivate() override;
  void onDeactivate() override;
  void onFirstFrame() override;
  void onFrame() override;

 private:
  vh::Routine HideAfterSettling();
  void showByRuleA();
  layout_rules::RotationFollow follow_;
};
