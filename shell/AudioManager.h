// The click player, in its least form: one instance for the whole run (the
// first one created; a copy met in a later scene goes with its object), which
// plays the clip of the AudioSource on its object at every "PopButton",
// whatever the code. The coded sounds, the switches and the music come later.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class AudioManager : public vh::Component {
 public:
  static void fields(vh::Fields<AudioManager>& f);

  void onActivate() override;
  void onDeactivate() override;

 private:
  bool owner_ = false;
};
