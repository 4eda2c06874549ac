// The click player: one instance for the whole run (the first one created; a
// copy met in a later scene destroys its object), which plays the clip of the
// AudioSource on its object at every "PopButton", whatever the code and the
// switches. It listens from its creation until it becomes inactive, and takes
// its player at its first frame.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

namespace vh {
class AudioSource;
}

class AudioManager : public vh::Component {
 public:
  static void fields(vh::Fields<AudioManager>& f);

  void onActivate() override;
  void onFirstFrame() override;
  void onDeactivate() override;

 private:
  bool created_ = false;
  bool listening_ = false;
  vh::AudioSource* player_ = nullptr;
};
