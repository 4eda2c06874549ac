// The connectivity monitor: from its first frame, for as long as its object
// lives, it probes the network, keeps the answer in `networkState`, waits 3 s of
// game time and probes again. Until the first probe has answered the network
// counts as unreachable. The probe's answer may come on another thread: it only
// lands in a shared flag that the routine reads on the main thread.
#pragma once

#include <memory>

#include "platform/component.h"
#include "platform/fields.h"

class NetWorkCheck : public vh::Component {
 public:
  bool networkState = false;

  static void fields(vh::Fields<NetWorkCheck>& f);

  void onFirstFrame() override;

 private:
  struct Probe;
  vh::Routine OnCheckNetwork();
  void startProbe();
  std::shared_ptr<Probe> probe_;
};
