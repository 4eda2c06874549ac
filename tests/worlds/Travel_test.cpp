// Travel between the main world and the side worlds through the launch buttons,
// the leave stamp each trip writes, and the countdown across pause, play and a
// trip; the avatar pictures of a world.
#include "worlds/AvatarOption.h"
#include "worlds/TravelFixture.h"
#include "worlds/WorldRules.h"

namespace {

class Travel : public TravelTest {
 protected:
  // Runs the loading scene until the world named arrives.
  void arriveIn(const std::string& scene) {
    for (int i = 0; i < 600 && engine().sceneName() != scene; ++i) frames(1);
    ASSERT_EQ(engine().sceneName(), scene);
    frames(1);
  }
};

TEST_F(Travel, ALaunchButtonStampsTheWorldBeingLeftOnly) {
  save().setFloat("OpenResort", 0);
  visit("MainScene");
  tap(card("Resort", "Launch"));
  EXPECT_EQ(sent.of("OnStartChangeScene"), (std::vector<std::string>{"Resort"}));
  EXPECT_TRUE(save().exists("sysString_MainScene"));
  EXPECT_FALSE(save().exists("sysString_Resort"));
  EXPECT_FALSE(save().exists("sysString")) << "travel writes no global stamp";
  EXPECT_DOUBLE_EQ(WorldRules::secondsSinceStampKey(save(), engine().clock(), "sysString_MainScene", -1), 0);
  arriveIn("Resort");
  EXPECT_EQ(timer().ActiveScene, "Resort");
  // Home from the side world stamps the resort's world.
  away(30);
  tap("Panel/Land/Home");
  EXPECT_DOUBLE_EQ(WorldRules::secondsSinceStampKey(save(), engine().clock(), "sysString_Resort", -1), 0);
  arriveIn("MainScene");
}

TEST_F(Travel, TheCountdownLosesPlayAndTripOnceEach) {
  setCash(1000);
  frames(1);
  panel().OpenBusiness(0);
  const double start = panel().TimeBusinessUnlock[0];
  pause();
  away(100);
  resume();  // 100 s away
  run(60);   // 60 s of play
  sent.clear();
  panel().OpenBusiness(0);
  EXPECT_EQ(sent.of("PopButton"), (std::vector<std::string>{"2"})) << "bought once";
  // A trip to the banker's world and back, as a pad or a button would take it.
  component<AvatarOption>("Managers/Avatar")->OnChangeScene("Banker");
  arriveIn("Banker");
  away(500);
  tap("Panel/Land/Home");
  arriveIn("MainScene");
  // 100 + 60 + 500 s, and the frames the loading scenes took.
  const double lost = start - panel().TimeBusinessUnlock[0];
  EXPECT_GT(lost, 660 - 0.1);
  EXPECT_LT(lost, 660 + 1) << "the play before the trip is not counted again";
}

TEST_F(Travel, AnOpenResortShowsThePadInTheBankersWorld) {
  save().setFloat("OpenResort", 600);
  visit("MainScene");
  bus().send("OnReduceTimeLaunch", 10800.0f);
  frames(1);
  EXPECT_TRUE(shown(card("Resort", "Launch")));
  component<AvatarOption>("Managers/Avatar")->OnChangeScene("Banker");
  arriveIn("Banker");
  EXPECT_TRUE(shown("Panel/Land/Pad/Go"));
  tap("Panel/Land/Pad/Go");
  arriveIn("Resort");
  EXPECT_FALSE(shown("Panel/Land/Pad/Go")) << "the banker is not open";
}

TEST_F(Travel, EveryWorldLoadStartsWithTheMalePictures) {
  frames(1);
  auto sprite = [&](const char* path) { return component<vh::UiImage>(path)->sprite.name; };
  EXPECT_EQ(sprite("Panel/Land/Avatar"), "avatar_male");
  EXPECT_EQ(sprite("Panel/Port/Profile"), "profile_male");
  EXPECT_EQ(sprite("Panel/Land/Adviser"), "adviser");
  EXPECT_EQ(sprite("Panel/Port/Adviser"), "adviser");
  auto* avatar = component<AvatarOption>("Managers/Avatar");
  avatar->avatarChange(0);
  EXPECT_EQ(sprite("Panel/Land/Avatar"), "avatar_female");
  EXPECT_EQ(sprite("Panel/Port/Avatar"), "avatar_female");
  EXPECT_EQ(sprite("Panel/Land/Profile"), "profile_female");
  avatar->avatarChange(2);
  EXPECT_EQ(sprite("Panel/Port/Profile"), "profile_male");
  avatar->avatarChange(0);
  visit("MainScene");
  EXPECT_EQ(sprite("Panel/Land/Avatar"), "avatar_male") << "the choice is not saved";
}

}  // namespace
