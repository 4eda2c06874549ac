/*
 * Puts pictures into the landscape and portrait copies and passes a button's world name on to
 * WorldRules::travelTo. Buttons reach the two public handlers by the text names registered below
 * during static initialisation, with their argument as a string. The adviser picture is set once,
 * at the first frame; avatarChange replaces the avatar and profile pictures together, from one
 * choice, so the two cannot disagree.
 */
#include "worlds/AvatarOption.h"

#include <cstdlib>

#include "platform/ui_actions.h"
#include "platform/ui_write.h"
#include "worlds/WorldRules.h"

VH_COMPONENT(AvatarOption);

namespace {

[[maybe_unused]] const bool actionsRegistered = [] {
  vh::registerUiAction("AvatarOption.OnChangeScene", [](vh::Component& c, const std::string& scene) {
    static_cast<AvatarOption&>(c).OnChangeScene(scene);
  });
  vh::registerUiAction("AvatarOption.avatarChange", [](vh::Component& c, const std::string& a) {
    // atoi gives 0 for text that is no number, so an empty argument picks the female pictures.
    static_cast<AvatarOption&>(c).avatarChange(std::atoi(a.c_str()));
  });
  return true;
}();

}  // namespace

void AvatarOption::fields(vh::Fields<AvatarOption>& f) {
  f("MaleSprite", &AvatarOption::MaleSprite)
      ("FemaleSprite", &AvatarOption::FemaleSprite)
      ("Maleprofile", &AvatarOption::Maleprofile)
      ("Femaleprofile", &AvatarOption::Femaleprofile)
      ("AdvisorSprite", &AvatarOption::AdvisorSprite)
      ("avatartImageLand", &AvatarOption::avatartImageLand)
      ("avatartImagePort", &AvatarOption::avatartImagePort)
      ("ProfileLand", &AvatarOption::ProfileLand)
      ("profilePort", &AvatarOption::profilePort)
      ("adVisorLandScape", &AvatarOption::adVisorLandScape)
      ("adVisorPortrait", &AvatarOption::adVisorPortrait);
}

void AvatarOption::onFirstFrame() {
  avatarChange(1);
  vh::ui::setSprite({adVisorLandScape, adVisorPortrait}, AdvisorSprite);
}

void AvatarOption::OnChangeScene(const std::string& scene) {
  if (scene.empty()) {
    vh::logLine("AvatarOption: a launch button names no world; no travel");
    return;
  }
  WorldRules::travelTo(*this, scene);
}

void AvatarOption::avatarChange(int i) {
  const bool male = i != 0;
  vh::ui::setSprite({avatartImageLand, avatartImagePort}, male ? MaleSprite : FemaleSprite);
  vh::ui::setSprite({ProfileLand, profilePort}, male ? Maleprofile : Femaleprofile);
}
