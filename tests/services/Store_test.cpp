// The local test store in a world: its popup names the offer in both layouts,
// Buy sends the offer's completing message once with int 0, Close sends nothing,
// one purchase at a time, and a world change closes an open popup unbought.
#include <gtest/gtest.h>

#include "economy/WorldFixture.h"
#include "platform/store.h"

namespace {

class TestStore : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    frames(2);
    bus().listen("OnSuccessBuyStarterPack", [this](const vh::Message& m) { heard.push_back(m.payload); });
  }
  vh::Store& store() { return vh::Store::of(engine()); }
  bool shown(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    return o && o->activeInHierarchy();
  }
  std::vector<vh::Payload> heard;
};

TEST_F(TestStore, BuyInEitherLayoutSendsTheCompletingMessageOnce) {
  for (const char* layout : {"Land", "Port"}) {
    SCOPED_TRACE(layout);
    heard.clear();
    engine().device().orientation =
        std::string(layout) == "Land" ? vh::DeviceOrientation::LandscapeLeft : vh::DeviceOrientation::Portrait;
    ASSERT_TRUE(store().purchase("starter_pack", "OnSuccessBuyStarterPack"));
    frames(1);
    const std::string box = std::string("StorePopup/") + layout + "/Box";
    EXPECT_TRUE(shown(box));
    EXPECT_EQ(text(box + "/Notice"), "Test purchase, nothing is charged");
    EXPECT_EQ(text(box + "/Offer"), "starter_pack");
    EXPECT_EQ(text(box + "/Buy/Price"), "TEST");
    tap(box + "/Buy");
    EXPECT_EQ(heard, (std::vector<vh::Payload>{0}));
    EXPECT_FALSE(store().open());
    frames(1);
    EXPECT_EQ(engine().findAny("StorePopup"), nullptr);
    store().buy();  // nothing open: nothing more is sent
    EXPECT_EQ(heard.size(), 1u);
  }
}

TEST_F(TestStore, CloseBuysNothingAndOnePurchaseIsOpenAtATime) {
  ASSERT_TRUE(store().purchase("starter_pack", "OnSuccessBuyStarterPack"));
  EXPECT_FALSE(store().purchase("Weekend_Deal", "OnSuccessBuyDeals"));
  EXPECT_EQ(store().offer(), "starter_pack");
  frames(1);
  tap("StorePopup/Land/Box/Close");
  frames(1);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(store().open());
  EXPECT_EQ(store().priceText("starter_pack"), "TEST");
}

TEST_F(TestStore, AWorldChangeClosesTheOpenPopupUnbought) {
  ASSERT_TRUE(store().purchase("starter_pack", "OnSuccessBuyStarterPack"));
  ASSERT_TRUE(engine().loadSceneNow("Resort"));
  frames(2);
  EXPECT_FALSE(store().open());
  EXPECT_EQ(engine().findAny("StorePopup"), nullptr);
  store().buy();
  EXPECT_TRUE(heard.empty());
  // The next purchase opens again.
  EXPECT_TRUE(store().purchase("starter_pack", "OnSuccessBuyStarterPack"));
}

}  // namespace
