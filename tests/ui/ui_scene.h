// Builds small UI scenes in a headless engine for the UI tests: a root that fills
// the screen and elements placed by centre and size inside it.
#pragma once

#include <string>

#include "platform/add_ons.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/text_measure.h"
#include "platform/ui.h"
#include "platform/ui_button.h"
#include "platform/ui_group.h"
#include "platform/ui_image.h"
#include "platform/ui_rect.h"
#include "platform/ui_text.h"

namespace vh::test {

class UiScene {
 public:
  explicit UiScene(int screenW = 960, int screenH = 540) : ui(withAddOns(engine)) {
    engine.device().screenWidth = screenW;
    engine.device().screenHeight = screenH;
    ui.setMeasurer(std::make_unique<EstimatedTextMeasurer>());
    root = engine.createObject("Canvas");
    auto* r = root->addComponent<UiRect>();
    r->setAnchors({0, 0}, {1, 1});
    r->setSize(0, 0);
  }

  // An element with its centre at (x, y) from the parent's centre.
  GameObject* element(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    GameObject* o = engine.createObject(name, parent ? parent : root);
    auto* r = o->addComponent<UiRect>();
    r->setSize(w, h);
    o->transform().position = {x, y, 0};
    return o;
  }
  GameObject* panel(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    GameObject* o = element(name, x, y, w, h, parent);
    o->addComponent<UiImage>();
    return o;
  }
  UiButton* button(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    GameObject* o = panel(name, x, y, w, h, parent);
    return o->addComponent<UiButton>();
  }
  void frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  // The engine's add-ons as the game installs them.
  static UiSystem& withAddOns(Engine& e) {
    installAddOns(e);
    return UiSystem::of(e);
  }

  Engine engine;
  UiSystem& ui;
  GameObject* root = nullptr;
};

}  // namespace vh::test
