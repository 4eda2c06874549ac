// A world played headless as the game runs it: the real save in a fresh data
// folder, a virtual wall clock from 2024-01-01 00:00 UTC, the en-US culture and
// a scene file from data/. Taps go through the UI as a player's would.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/session.h"
#include "economy/GeneratorScript.h"
#include "economy/MainGeneratorScript.h"
#include "economy/MoneyManager.h"
#include "economy/TimerSingleton.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_text.h"

class WorldTest : public ::testing::Test {
 protected:
  // The scene the test starts in, and the data folder it comes from.
  virtual std::string firstScene() const { return "MainScene"; }
  virtual std::filesystem::path assets() const { return VARNHOLT_ASSETS_DIR; }

  void SetUp() override {
    static int serial = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("varnholt-world-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(dir_);
    options_.headless = true;
    options_.dataDir = dir_;
    options_.assets = assets();
    options_.scene = firstScene();
    options_.clock = "2024-01-01T00:00:00+00:00";
    session_ = std::make_unique<vh::Session>(options_, true);
    std::string error;
    ASSERT_TRUE(session_->start(error)) << error;
  }

  void TearDown() override {
    session_.reset();
    std::filesystem::remove_all(dir_);
  }

  // What the next start (reopenWith) launches with: the culture, the scene, ...
  vh::LaunchOptions& launchOptions() { return options_; }
  vh::Engine& engine() { return session_->engine(); }
  vh::SaveStore& save() { return engine().save(); }
  vh::Bus& bus() { return engine().bus(); }

  void frames(int n) {
    for (int i = 0; i < n; ++i) session_->step(1.0 / 60);
  }
  // Game seconds in whole frames of 1/60 s.
  void run(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }
  void away(double seconds) { session_->virtualClock()->advanceSeconds(seconds); }
  void pause() { engine().setPaused(true); }
  void resume() { engine().setPaused(false); }
  // Quits, lets `awaySeconds` of wall-clock time pass, and starts again.
  void relaunch(double awaySeconds = 0) {
    if (!engine().quitting()) engine().quit();
    away(awaySeconds);
    std::string error;
    session_->relaunch(error);
    ASSERT_EQ(error, "");
  }

  // Closes the game, lets `edit` change the files of its data folder as
  // something outside the game would, and opens the game again.
  void reopenWith(const std::function<void(const std::filesystem::path& dataDir)>& edit) {
    session_.reset();
    edit(dir_);
    session_ = std::make_unique<vh::Session>(options_, true);
    std::string error;
    ASSERT_TRUE(session_->start(error)) << error;
  }

  MoneyManager& wallet() { return *component<MoneyManager>("Managers/MoneyManager"); }
  GeneratorScript& row(const std::string& code) { return *component<GeneratorScript>("Generators/LandScape/" + code); }
  TimerSingleton& timer() { return *TimerSingleton::instance(engine()); }

  template <class T>
  T* component(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    EXPECT_NE(o, nullptr) << path;
    T* c = o ? o->getComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path;
    return c;
  }

  std::string text(const std::string& path) {
    auto* t = component<vh::UiText>(path);
    return t ? t->text : "";
  }

  // A player's tap; fails the test when a tap could not reach the button.
  void tap(const std::string& path) {
    vh::GameObject* o = engine().findAny(path);
    ASSERT_NE(o, nullptr) << path;
    const vh::TapResult r = vh::UiSystem::of(engine()).tap(*o);
    ASSERT_TRUE(r.clicked) << path << ": " << r.error;
  }
  void give(double cash) { bus().send("OnIncrementMoney", cash); }
  // Cash set to exactly `cash` (earnings grow by what is added).
  void setCash(double cash) {
    bus().send("OnDicrementMoney", wallet().totalMoney);
    if (cash > 0) give(cash);
  }

  std::string rec(const std::string& code, const char* tag) { return vh::SaveStore::tagKey("btnName_" + code, tag); }

 private:
  std::filesystem::path dir_;
  vh::LaunchOptions options_;
  std::unique_ptr<vh::Session> session_;
};
