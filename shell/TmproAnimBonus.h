// A floating amount text (the bonus coin's "$..."): it rises `moveDis` local
// units over `timeMove` seconds, evenly, then ends through GameObjectUtil::Destroy:
// a plain copy is destroyed, a pooled one goes back to its pool and rises
// afresh from where it is put when it is taken again.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"
#include "shell/IRecyle.h"

class TmproAnimBonus final : public vh::Component, public IRecyle {
 public:
  float moveDis = 100;
  float timeMove = 1;
  bool isStopped = false;

  static void fields(vh::Fields<TmproAnimBonus>& f) {
    f("moveDis", &TmproAnimBonus::moveDis)("timeMove", &TmproAnimBonus::timeMove)(
        "isStopped", &TmproAnimBonus::isStopped);
  }

  void onCreate() override;
  void onFrame() override;

  void Restart() override;
  void Shutdown() override {}

 private:
  void rise();
  float startY_ = 0;
  double startTime_ = 0;
};
