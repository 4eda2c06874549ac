// A fresh data folder of its own for a test, removed with everything in it,
// and an engine on it as the game makes one: the add-ons installed, a fake
// wall clock standing at a fixed instant.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/add_ons.h"
#include "platform/culture.h"
#include "platform/engine.h"

namespace vh {

class TempDataFolder {
 public:
  TempDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "varnholt-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
    path_ = pattern;
  }
  ~TempDataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDataFolder(const TempDataFolder&) = delete;
  TempDataFolder& operator=(const TempDataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // 2024-01-02T03:04:05Z unless told otherwise.
  static UtcTime testInstant() { return *Culture::invariant().parseIso8601("2024-01-02T03:04:05Z"); }

  std::unique_ptr<Engine> engine(std::filesystem::path folder = {}) const {
    EngineServices s;
    s.files = std::make_unique<DataFolder>(folder.empty() ? path_ : folder);
    s.clock = std::make_unique<FakeWallClock>(testInstant());
    auto e = std::make_unique<Engine>(std::move(s));
    installAddOns(*e);
    return e;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vh
