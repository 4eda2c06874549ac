// The built-in tables refuse what would corrupt play: a price, factor or level
// that is not a finite number, and a world key that would lead out of the data
// folder. Each refusal names the file and the line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "upgrades/MilestoneTables.h"
#include "upgrades/UpgradeCatalogue.h"
#include "upgrades/WorldKeys.h"

namespace {

namespace fs = std::filesystem;

// A throwaway data folder for one test. Process id and test name keep parallel runs apart, but two
// instances alive in the same test would share one path, so one must be gone before the next is
// made. The name comes from the running test, hence it can only be built inside a test body.
struct Assets {
  fs::path path = fs::temp_directory_path() /
                  ("varnholt_validation_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Clears what an earlier run with the same process id may have left, then creates the one
  // subfolder the tests write to; write() does not create folders.
  Assets() {
    fs::remove_all(path);
    fs::create_directories(path / "upgrades" / "cash");
  }
  // The overload with an error code does not throw on a file system error, which a destructor must
  // not let out.
  ~Assets() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
  // The stream is a temporary and closes at the end of the statement, so the text is on disk
  // before a reader opens the file.
  void write(const fs::path& file, const std::string& text) const { std::ofstream(path / file) << text; }
};

TEST(BuiltInData, ACatalogueRowThatIsNotFiniteIsRefusedWithItsFileAndLine) {
  struct Case {
    std::string row;
    std::string where;  // line and column of the bad cell
  };
  // Columns count characters from 1, tabs included: "Lite Mint" fills 1 to 9 and the tab 10, so
  // the price starts at 11; after the six digits of 250000 the target code starts at 18 and the
  // factor at 20. 1e400 and 1e309 are past the range of a double.
  const std::vector<Case> cases = {
      {"Lite Mint\tinf\t0\t3", "line 4, column 11: price"},
      {"Lite Mint\tnan\t0\t3", "line 4, column 11: price"},
      {"Lite Mint\t1e400\t0\t3", "line 4, column 11: price"},
      {"Lite Mint\t250000\t0\t-inf", "line 4, column 20: factor"},
      {"Lite Mint\t250000\t0\tNaN", "line 4, column 20: factor"},
      {"Lite Mint\t250000\t0\t1e309", "line 4, column 20: factor"},
      {"Lite Mint\t250000\tinf\t3", "line 4, column 18: target code"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    Assets assets;
    assets.write("upgrades/cash/Test.tsv", "# written by hand\ntitle\tprice\ttarget code\tfactor\n"
                                           "Chain Works\t1000\t2\t3\n" + c.row + "\n");
    std::string error;
    EXPECT_FALSE(UpgradeCatalogue::read(assets.path, UpgradeCatalogue::List::Cash, "Test", &error));
    EXPECT_NE(error.find((assets.path / "upgrades" / "cash" / "Test.tsv").string() + " " + c.where),
              std::string::npos)
        << error;
  }
  // The counter-check: a huge but finite price and a negative factor pass, so the refusal concerns
  // finiteness and not size or sign.
  Assets fine;
  fine.write("upgrades/cash/Test.tsv", "title\tprice\ttarget code\tfactor\nChain Works\t1e300\t2\t-0.5\n");
  auto rows = UpgradeCatalogue::read(fine.path, UpgradeCatalogue::List::Cash, "Test");
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->at(0).price, 1e300);
}

TEST(BuiltInData, AWorldKeyThatLeavesTheDataFolderIsRefused) {
  const std::vector<std::string> bad = {"../secrets", "..", "/etc/passwd", "upgrades/../../x", "a\\b", "."};
  for (const auto& key : bad) {
    SCOPED_TRACE(key);
    // Column 1 is the upgrade key and column 2 the milestone key; either one being bad must refuse
    // the whole file.
    for (int column : {1, 2}) {
      Assets assets;
      std::string line = "MainScene\tMainScene\tMainScene";
      line = column == 1 ? "Resort\t" + key + "\tLas Vegas" : "Resort\tLas Vegas\t" + key;
      assets.write("world_keys.tsv", "# c\nscene\tupgrade catalogue key\tmilestone set key\nMainScene\tMainScene\tMainScene\n" +
                                         line + "\n");
      std::string error;
      EXPECT_FALSE(WorldKeys::load(assets.path / "world_keys.tsv", &error));
      EXPECT_NE(error.find("world_keys.tsv line 4"), std::string::npos) << error;
      EXPECT_NE(error.find("is not a plain name"), std::string::npos) << error;
      // With the table refused there is no key at all; the scene's own name does not step in, as
      // it does for a scene a good table does not list.
      EXPECT_EQ(UpgradeCatalogue::keyForScene(assets.path, "Resort"), std::nullopt);
    }
    // Asked for directly, a catalogue key that leaves the folder reads nothing.
    Assets assets;
    std::string error;
    EXPECT_FALSE(UpgradeCatalogue::read(assets.path, UpgradeCatalogue::List::Cash, key, &error));
    EXPECT_NE(error.find("not a plain name"), std::string::npos) << error;
  }
  // The rule must not be too strict: spaces are fine, and two dots within a longer name do not
  // make it a step upwards.
  EXPECT_TRUE(WorldKeys::staysInside("Las Vegas"));
  EXPECT_TRUE(WorldKeys::staysInside("..dots inside.."));
}

TEST(BuiltInData, AMilestoneRowThatIsNotFiniteIsRefused) {
  Assets assets;
  std::string tables = "[";
  // Eleven tables, one per position, all empty but the fourth. Its first row is good, so the
  // refusal comes from the level 1e999 in the second.
  for (int i = 0; i < 11; ++i) tables += std::string(i ? "," : "") + (i == 3 ? "[[25, 0, 2], [1e999, 0, 3]]" : "[]");
  tables += "]";
  assets.write("milestone_tables.json", "// written by hand\n{\"sets\": [{\"set\": \"S\", \"keys\": [\"MainScene\"], "
                                        "\"worldWideKeys\": [], \"fields\": [], \"tables\": " + tables + "}]}\n");
  std::string error;
  EXPECT_FALSE(MilestoneTables::load(assets.path / "milestone_tables.json", &error));
  // JSON has no infinity: the reader refuses a number past a double's range where it stands.
  EXPECT_NE(error.find("milestone_tables.json line 2, column "), std::string::npos) << error;
  EXPECT_NE(error.find("number overflow parsing '1e999'"), std::string::npos) << error;
}

}  // namespace
