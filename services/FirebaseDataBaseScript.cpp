#include "services/FirebaseDataBaseScript.h"

VH_COMPONENT(FirebaseDataBaseScript);

void FirebaseDataBaseScript::fields(vh::Fields<FirebaseDataBaseScript>& f) {
  f("starts", &FirebaseDataBaseScript::starts);
}
