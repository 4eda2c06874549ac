// The one way game code writes both layout copies: a pair in one call, empty
// references skipped, and each kind of target reaching the part it names.
#include <gtest/gtest.h>

#include "platform/ui_write.h"
#include "ui/ui_scene.h"

namespace vh::test {
namespace {

// The scene must stay the first member, since the initialisers of both panels use it and members
// are built in declaration order. Both copies have an image (from panel) and a text, but only land
// has a button.
struct Copies {
  UiScene s;
  GameObject* land = s.panel("Land", 0, 0, 100, 40);
  GameObject* port = s.panel("Port", 0, 0, 100, 40);
  Copies() {
    land->addComponent<UiText>();
    port->addComponent<UiText>();
    land->addComponent<UiButton>();
  }
};

TEST(UiWrite, PairWritesBothCopiesAndSkipsEmptyOnes) {
  Copies c;
  Ref<UiText> landText{"", c.land->getComponent<UiText>()};
  ObjectRef portObject{"", c.port};
  Ref<UiText> missing;
  // One list may mix component references, object references, empty references and nullptr; an
  // object reference is resolved to the text on that object.
  ui::setText({landText, portObject, missing, nullptr}, "12 Million");
  EXPECT_EQ(c.land->getComponent<UiText>()->text, "12 Million");
  EXPECT_EQ(c.port->getComponent<UiText>()->text, "12 Million");

  // Port is not in this list, so it has to stay shown.
  ui::setShown({c.land, missing}, false);
  EXPECT_FALSE(c.land->activeSelf());
  EXPECT_TRUE(c.port->activeSelf());

  ui::setColor({c.land, c.port}, Color{1, 0, 0, 1});
  EXPECT_EQ(c.land->getComponent<UiImage>()->color.r, 1.0f);
  EXPECT_EQ(c.port->getComponent<UiImage>()->color.g, 0.0f);
}

// A write for a part the object lacks does not add it, and reads fall back to "" and 1. Alpha is
// the exception: it can be set on a bare object and read back.
TEST(UiWrite, ObjectsWithoutThePartAreLeftAlone) {
  UiScene s;
  GameObject* bare = s.element("Bare", 0, 0, 10, 10);
  ui::setText(bare, "x");
  ui::setFill(bare, 0.5f);
  ui::setButtonOn(bare, false);
  ui::setSprite(bare, SpriteRef{"coin"});
  EXPECT_EQ(bare->getComponent<UiText>(), nullptr);
  EXPECT_EQ(ui::textOf(bare), "");
  EXPECT_FLOAT_EQ(ui::alphaOf(bare), 1.0f);
  ui::setAlpha(bare, 0.25f);
  EXPECT_FLOAT_EQ(ui::alphaOf(bare), 0.25f);
}

// A colour written through a button reference lands on the image of the button's object. Switching
// the button off and making it non-interactable are separate states, checked apart.
TEST(UiWrite, ButtonReferencePaintsItsOwnImage) {
  Copies c;
  Ref<UiButton> buy{"", c.land->getComponent<UiButton>()};
  ui::setColor(buy, Color{0, 0, 1, 1});
  EXPECT_EQ(c.land->getComponent<UiImage>()->color.b, 1.0f);
  ui::setButtonOn(buy, false);
  EXPECT_FALSE(c.land->getComponent<UiButton>()->enabled());
  ui::setInteractable(buy, false);
  EXPECT_FALSE(c.land->getComponent<UiButton>()->interactable);
}

}  // namespace
}  // namespace vh::test
