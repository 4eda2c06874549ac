// The launch on the persistent "TimeTracker", in its least form: no sign-in yet,
// only the guarded hand-off from its first frame. 3 s later the first scene's
// loading screen (the splash on "Main Camera") starts loading the main world,
// once for the whole run. A copy met in a later scene goes with its object.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/fields.h"

class SignInOnClick final : public vh::Component {
 public:
  // Read by the analytics, the cloud save and the restore question.
  bool isConnected = false;
  std::string FirebaseUID;
  std::string DisableName;

  static void fields(vh::Fields<SignInOnClick>& f);

  void onCreate() override;
  void onFirstFrame() override;

  // One run of the launch road. In this least form it only hands off.
  void checkInternetConnection() { OnStartLoadScene(); }

  // The hand-off: safe to call any number of times; the splash starts once.
  void OnStartLoadScene();

 private:
  vh::Routine DelayEnterScene();
  bool OnGotoScene = false;  // the hand-off has been started
  bool flagSign = false;     // the hand-off has started the splash's load
};
