// The cloud save on "TimeTracker", in its least form: the launch starts it after
// every successful cloud sign-in, and it only counts those starts (`starts`),
// so a run shows how often it was started. The cloud save itself replaces this.
#pragma once

#include "platform/component.h"
#include "platform/fields.h"

class FirebaseDataBaseScript final : public vh::Component {
 public:
  int starts = 0;

  static void fields(vh::Fields<FirebaseDataBaseScript>& f);

  // Called by the launch once a cloud user is signed in (again on a second run).
  void StartFirebaseDataBase() { ++starts; }
};
