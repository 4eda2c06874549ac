// The worlds' ask for a weekend-deal check: found by the object's name each
// time; without "WeekendDealsHandler" nothing is called, with it the service's
// OnStartWeekendDeal() runs on that object (here a recording stand-in).
#include <gtest/gtest.h>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "worlds/WeekendDealCall.h"

namespace {

TEST(WeekendDealCall, AsksTheHandlerFoundByNameEachTimeAndNothingWithoutIt) {
  vh::Engine engine;
  vh::installAddOns(engine);
  std::vector<const vh::GameObject*> asked;
  WeekendDealCall::Starter before = WeekendDealCall::setStarter([&](vh::GameObject& o) { asked.push_back(&o); });
  vh::LogCapture log;

  EXPECT_FALSE(WeekendDealCall::OnStartWeekendDeal(engine));
  EXPECT_TRUE(asked.empty());
  EXPECT_FALSE(log.contains("OnStartWeekendDeal"));

  vh::GameObject* first = engine.createObject("WeekendDealsHandler");
  EXPECT_TRUE(WeekendDealCall::OnStartWeekendDeal(engine));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], first);
  EXPECT_TRUE(log.contains("WeekendDealsHandler.OnStartWeekendDeal()"));

  // A handler that goes inactive is not there to ask.
  first->setActive(false);
  EXPECT_FALSE(WeekendDealCall::OnStartWeekendDeal(engine));
  EXPECT_EQ(asked.size(), 1u);

  WeekendDealCall::setStarter(std::move(before));
}

TEST(WeekendDealCall, ABareStandInIsAskedWhileNoServiceFilledTheSeam) {
  vh::Engine engine;
  vh::installAddOns(engine);
  WeekendDealCall::Starter before = WeekendDealCall::setStarter({});
  engine.createObject("WeekendDealsHandler");
  vh::LogCapture log;
  EXPECT_TRUE(WeekendDealCall::OnStartWeekendDeal(engine));
  EXPECT_TRUE(log.contains("WeekendDealsHandler.OnStartWeekendDeal()"));
  WeekendDealCall::setStarter(std::move(before));
}

}  // namespace
