// A small binder: at its first frame it adds the wheel's Spin as a click
// listener of one more spin button, for a scene that offers the spin elsewhere.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ui_button.h"
#include "worlds/SpinnerDG.h"

class UIDG : public vh::Component {
 public:
  vh::Ref<vh::UiButton> spinButton;
  vh::Ref<SpinnerDG> spinner;

  static void fields(vh::Fields<UIDG>& f) { f("spinButton", &UIDG::spinButton)("spinner", &UIDG::spinner); }

  void onFirstFrame() override {
    if (!spinButton || !spinner) return;
    SpinnerDG* dg = spinner.get();
    spinButton->addListener([dg] { dg->Spin(); });
  }
};
