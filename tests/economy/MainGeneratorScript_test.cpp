// The row container: the graveyard event's built-in tuning, the codes every component
// shares, and the world's multiplier badge.
#include <fstream>

#include "economy/EventCodes.h"
#include "economy/UnitPricing.h"
#include "economy/WorldFixture.h"
#include "platform/animation.h"
#include "platform/ui_image.h"

namespace {

class Graveyard : public WorldTest {
 protected:
  // The fixture differs from the plain world fixture only in the scene it opens, so every
  // Graveyard case runs in the event world instead of the main one.
  std::string firstScene() const override { return "GraveyardEvent"; }
};

TEST_F(Graveyard, RowsTakeTheBuiltInTuning) {
  const auto& table = MainGeneratorScript::graveyardTuning();
  ASSERT_EQ(table.size(), 10u);
  const auto rows = component<MainGeneratorScript>("Generators")->rows();
  ASSERT_EQ(rows.size(), 10u);
  // Row i must take entry i of the table: the match is by position, so reordering either the rows
  // or the table breaks it. The comparison is exact because the values are copied, not computed.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->upgradeAmount, table[i].upgradeAmount) << i;
    EXPECT_EQ(rows[i]->percentIncrease, table[i].percentIncrease) << i;
    EXPECT_EQ(rows[i]->basicCost, table[i].basicCost) << i;
    EXPECT_EQ(rows[i]->basicTime, table[i].basicTime) << i;
    // They are the rows' scene values now: the record and a prestige reset use them.
    EXPECT_EQ(save().getDouble(rec(rows[i]->nameString, "AmountUpgrade")), table[i].upgradeAmount);
  }
  // The loop above only shows that rows and table agree and would still pass if the table itself
  // changed. These literals pin its last entry.
  EXPECT_EQ(table[9].upgradeAmount, 77777777777.0);
  EXPECT_EQ(table[9].percentIncrease, 24.5);
  EXPECT_EQ(table[9].basicCost, 150000000000.0);
  EXPECT_EQ(table[9].basicTime, 1300);
}

TEST_F(Graveyard, TheFirstUnitCosts7AndTheSecond14_175) {
  frames(2);
  GeneratorScript& first = row("Shovels");
  EXPECT_EQ(first.upgrade_AmountBuy, 7);
  EXPECT_EQ(text("Generators/LandScape/Shovels/Land/Lock/Gray/Price"), "$7");
  tap("Generators/LandScape/Shovels/Land/Lock");
  frames(2);
  // The field keeps the price in full, 14.175, while the button shows it rounded to two decimals
  // as $14.18. Rounding the field itself would shift what a purchase costs.
  EXPECT_DOUBLE_EQ(first.upgrade_AmountBuy, 14.175);
  EXPECT_EQ(text("Generators/LandScape/Shovels/Land/UpBtn/Price"), "$14.18");
  EXPECT_FLOAT_EQ(first.tempTime, 2);
  EXPECT_EQ(text("Generators/LandScape/Shovels/Land/Timer/Text"), "00:00:02");
  // A cycle lasts 2 s.
  tap("Generators/LandScape/Shovels/Land/BuyBtn");
  // The world starts with $10 and the first unit cost $7, which leaves 3. At 1.9 s the 2 s cycle
  // is still running, so nothing is paid yet; the further 0.2 s passes its end and adds 0.5,
  // giving 3.5.
  run(1.9);
  EXPECT_EQ(wallet().totalMoney, 3);
  run(0.2);
  EXPECT_EQ(wallet().totalMoney, 3.5);
  // An event world's wallet keeps its own keys.
  EXPECT_EQ(save().getDouble("TotalMoney_Graveyard"), 3.5);
  EXPECT_TRUE(wallet().isEventRoom);
  // Unaffordable buy buttons take the event world's colour.
  EXPECT_EQ(component<vh::UiImage>("Generators/LandScape/Shovels/Land/UpBtn")->color, first.upBtnColor);
}

TEST_F(Graveyard, EveryIconIsASpriteOfTheGame) {
  // An icon is named without folder or extension, so the path is rebuilt here as
  // sprites/<name>.png. Only the file's existence is checked, not its content.
  for (const vh::SpriteRef& icon : component<MainGeneratorScript>("Generators")->genIcons) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VARNHOLT_ASSETS_DIR) / "sprites" / (icon.name + ".png")))
        << icon.name;
  }
}

TEST_F(Graveyard, RowAndContainerNameARowByTheSameCode) {
  auto* gens = component<MainGeneratorScript>("Generators");
  // The container works the code out from the index and the row holds it as a string. Both serve
  // to address the same row, so a difference would send messages or save keys to a row that does
  // not exist.
  for (int k = 0; k < 10; ++k) EXPECT_EQ(gens->rows()[static_cast<std::size_t>(k)]->nameString, gens->codeOf(k));
}

// "BirthdayDashEvent" is not among the game's scenes yet: the main world's scene
// stands in for it, under its name, with the events schedule giving one code.
class BirthdayDash : public WorldTest {
 protected:
  std::string firstScene() const override { return "BirthdayDashEvent"; }
  // Points the world at the temporary copy, so the extra scene can be added without touching the
  // real assets.
  std::filesystem::path assets() const override { return assets_; }

  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    // Leftovers under the same name are removed first, because a recursive copy without an
    // overwrite option fails on files that already exist.
    assets_ = std::filesystem::temp_directory_path() / ("varnholt-assets-" + std::to_string(::getpid()));
    std::filesystem::remove_all(assets_);
    std::filesystem::copy(VARNHOLT_ASSETS_DIR, assets_, std::filesystem::copy_options::recursive);
    std::ifstream in(assets_ / "scenes" / "MainScene.json");
    std::string scene((std::istreambuf_iterator<char>(in)), {});
    const std::string wallet = R"("world": "Bitcoin", "cash": 0, "chips": 0)";
    // The replacement needs this exact fragment of the main scene. If the scene's wallet entry is
    // reworded, the case stops here with a clear failure instead of letting replace throw on npos.
    ASSERT_NE(scene.find(wallet), std::string::npos);
    scene.replace(scene.find(wallet), wallet.size(), R"("world": "BirthdayDash", "cash": 0, "event": true)");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene is loaded below.
    std::ofstream(assets_ / "scenes" / "BirthdayDashEvent.json") << scene;
    // The source is global to the process, so the one it replaces is kept for TearDown. The list
    // goes by position: the birthday code stands at 0, and the empty string holds place 1 so that
    // the graveyard's stays at 2.
    previous_ = EventCodes::setSource([](const vh::Engine&) {
      return std::vector<std::string>{"BirthdayDashEvent_Jan_05_2024", "", "GraveyardEvent_Oct_28_2024"};
    });
    // Comes last: the base opens the first scene, which needs both the written scene file and the
    // codes in place.
    WorldTest::SetUp();
  }
  void TearDown() override {
    // The world goes down first, while its assets and its code source still exist; only then are
    // they taken away.
    WorldTest::TearDown();
    EventCodes::setSource(previous_);
    std::filesystem::remove_all(assets_);
  }

 private:
  std::filesystem::path assets_;
  EventCodes::Source previous_;
};

TEST_F(BirthdayDash, RowsAndWalletCarryTheOccurrenceCode) {
  EXPECT_EQ(wallet().worldName, "BirthdayDashEvent_Jan_05_2024");
  EXPECT_TRUE(save().exists("TotalMoney_BirthdayDashEvent_Jan_05_2024"));
  auto* gens = component<MainGeneratorScript>("Generators");
  for (int k = 0; k < 10; ++k) {
    // For the first row this gives "Miner_BirthdayDashEvent_Jan_05_2024", and its level is saved
    // under "btnName_Miner_BirthdayDashEvent_Jan_05_2024?tag=Level". With the occurrence in the
    // key, each date of the event has its own progress.
    const std::string code = gens->genNames_Code[static_cast<std::size_t>(k)] + "_BirthdayDashEvent_Jan_05_2024";
    EXPECT_EQ(gens->codeOf(k), code);
    EXPECT_EQ(gens->rows()[static_cast<std::size_t>(k)]->nameString, code);
    EXPECT_TRUE(save().exists("btnName_" + code + "?tag=Level")) << code;
  }
  // Messages to a row use the same code.
  bus().send("OnLevelUpgrade_Miner_BirthdayDashEvent_Jan_05_2024_Level", 4.0);
  EXPECT_EQ(gens->rows()[0]->levelItem, 5);
  bus().send("OnLevelUpgrade_Miner_Level", 4.0);
  EXPECT_EQ(gens->rows()[0]->levelItem, 5) << "the plain code does not reach it";
}

TEST_F(Graveyard, WithoutASchedulesCodeTheScenesWorldNameStands) { EXPECT_EQ(wallet().worldName, "Graveyard"); }

class GraveyardScheduled : public Graveyard {
 protected:
  void SetUp() override {
    // By the events' positions: the graveyard's code stands at 2, whatever stands at 1.
    previous_ = EventCodes::setSource([](const vh::Engine&) {
      return std::vector<std::string>{"BirthdayDashEvent_Jan_05_2024", "BillionairesClub_Event_Nov_01_2024",
                                      "GraveyardEvent_Oct_28_2024"};
    });
    // The codes must be in place before the scene opens, since the wallet takes its world name
    // from them.
    Graveyard::SetUp();
  }
  void TearDown() override {
    Graveyard::TearDown();
    EventCodes::setSource(previous_);
  }
  EventCodes::Source previous_;
};

TEST_F(GraveyardScheduled, TheWalletTakesTheGraveyardsOccurrenceCodeAndTheRowsKeepTheirs) {
  EXPECT_EQ(wallet().worldName, "GraveyardEvent_Oct_28_2024");
  // The default of -1 tells a missing key from a stored balance. The 10 is the scene's starting
  // cash, now saved under the occurrence's name.
  EXPECT_EQ(save().getDouble("TotalMoney_GraveyardEvent_Oct_28_2024", -1), 10);
  EXPECT_EQ(row("Shovels").nameString, "Shovels") << "only the birthday world suffixes its rows";
}

class Container : public WorldTest {};

TEST_F(Container, EveryIconIsASpriteOfTheGame) {
  const auto& icons = component<MainGeneratorScript>("Generators")->genIcons;
  ASSERT_EQ(icons.size(), 10u);
  for (const vh::SpriteRef& icon : icons) {
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(VARNHOLT_ASSETS_DIR) / "sprites" / (icon.name + ".png")))
        << icon.name;
  }
  auto* image = component<vh::UiImage>("Generators/LandScape/ETH/Land/BuyBtn/Icon_Anim");
  // ETH is the second row, so its button must show the icon at index 1. This catches a list that
  // is complete but shifted.
  EXPECT_EQ(image->sprite, icons[1]);
}

TEST_F(Container, OtherWorldsKeepTheirSceneTuning) {
  // The built-in table is for the graveyard alone. These values come from the main scene, where
  // the ICO cycle of 21600 s is six hours.
  EXPECT_EQ(row("Miner").upgradeAmount, 4);
  EXPECT_EQ(row("ICO").basicTime, 21600);
}

TEST_F(Container, BadgeTexts) {
  auto* gens = component<MainGeneratorScript>("Generators");
  struct Case {
    double additive;
    const char* text;
  };
  // Decimals appear only as far as they are needed: 2 has none, 2.5 has one and 0.25 has two.
  const Case cases[] = {{2, "MULTIPLIER X2"}, {2.5, "MULTIPLIER X2.5"}, {5, "MULTIPLIER X5"}, {0.25, "MULTIPLIER X0.25"},
                        {12, "MULTIPLIER X12"}};
  for (const Case& c : cases) EXPECT_EQ(gens->badgeText(c.additive), c.text);
}

TEST_F(Container, TheBadgeFollowsRowZero) {
  // With no multiplier set the badge is hidden in both layouts. It follows the rows by frame, so
  // each message below is given one frame before the badge is looked at.
  frames(1);
  EXPECT_FALSE(engine().findAny("Hud/Land/Badge")->activeSelf());
  EXPECT_FALSE(engine().findAny("Hud/Port/Badge")->activeSelf());
  bus().send("OnSetAdMultiplier", 2.0);
  frames(1);
  EXPECT_TRUE(engine().findAny("Hud/Land/Badge")->activeSelf());
  EXPECT_TRUE(engine().findAny("Hud/Port/Badge")->activeSelf());
  EXPECT_EQ(text("Hud/Land/Badge/Text"), "MULTIPLIER X2");
  bus().send("OnSetAdMultiplier", 1.0);
  frames(1);
  EXPECT_FALSE(engine().findAny("Hud/Land/Badge")->activeSelf());
}

TEST_F(Container, IconsPlayTheirIdleAnimationEveryThreeToSevenSeconds) {
  run(60);
  auto* anim = component<vh::AnimationPlayer>("Generators/LandScape/Miner/Land/BuyBtn/Icon_Anim");
  const auto& played = anim->played();
  // In 60 s, gaps of at most 7 s give at least 8 plays; the integer division yields 8 and one is
  // taken off as slack, so 7. Gaps of at least 3 s give at most 20.
  ASSERT_GE(played.size(), 60u / 7 - 1);
  ASSERT_LE(played.size(), 60u / 3);
  double last = 1.0 / 60;  // the first frame
  for (const auto& p : played) {
    EXPECT_EQ(p.state, "Anim");
    const double gap = p.time - last;
    EXPECT_GE(gap, 3 - 1e-6);
    // A wait ends on the first frame after it is due, so a gap may run over by up to two frames
    // but may not fall short, apart from rounding error.
    EXPECT_LE(gap, 7 + 2.0 / 60);
    // Two frames are about 0.033 s, so a gap of 5.02 s passes as 5 while 5.5 s fails.
    EXPECT_NEAR(gap, std::round(gap), 2.0 / 60) << "whole seconds";
    last = p.time;
  }
}

}  // namespace
