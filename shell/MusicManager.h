// A world's music and its switch. The track is the AudioSource on the same
// object; each world keeps its own switch ("musicCheck_1" + scene). A rewarded
// ad stops the music ("OnMusicSuspend" 0) and starts it again from its beginning
// afterwards ("OnMusicSuspend" 2), only while the world's music is on.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/fields.h"

class MusicManager : public vh::Component {
 public:
  // The music switch buttons (children "IconOn" and "IconOff").
  std::vector<vh::ObjectRef> buttonColor;

  int musicNum = 0;  // 1 on, 2 off; 0 until the switch key has been read as either
  std::string nameScene;

  static void fields(vh::Fields<MusicManager>& f) { f("buttonColor", &MusicManager::buttonColor); }

  void onActivate() override;
  void onFirstFrame() override;
  void onDeactivate() override;

  void OnMusicController();
  void OnMusicSuspend(int what);

 private:
  void play();
  void stop();
  std::string key() const { return "musicCheck_1" + nameScene; }
};
