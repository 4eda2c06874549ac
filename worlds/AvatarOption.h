// The player's avatar, profile and adviser pictures of a world, and the world
// launch buttons' travel. Every world load starts with the male pictures; the
// choice is not saved.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/fields.h"
#include "platform/types.h"

class AvatarOption : public vh::Component {
 public:
  vh::SpriteRef MaleSprite, FemaleSprite;
  vh::SpriteRef Maleprofile, Femaleprofile;
  vh::SpriteRef AdvisorSprite;
  vh::ObjectRef avatartImageLand, avatartImagePort;
  vh::ObjectRef ProfileLand, profilePort;
  vh::ObjectRef adVisorLandScape, adVisorPortrait;

  static void fields(vh::Fields<AvatarOption>& f);

  void onFirstFrame() override;

  // Bound to the world launch buttons ("MainScene", "Resort" or "Banker").
  void OnChangeScene(const std::string& scene);
  // Bound to the avatar choice: 0 the female pictures, any other the male ones.
  void avatarChange(int i);
};
