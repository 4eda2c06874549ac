// Prefabs as a world scene uses them: a skeleton of several roots with places
// left for the world's own objects, parameter tables read in order, and the
// faults a designer makes when writing one (a misspelt parameter, a skeleton
// put where one object belongs).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/ui_text.h"

namespace vh {
namespace {

// Gives each test a folder with two prefabs, Skeleton and Card, and an engine that reads from it.
// A test writes its scene as scenes/Case.json, loads it and inspects the resulting objects by
// path.
class WorldPrefabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name holds the process id but not the test's name, so leftovers are cleared
    // before each test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "scenes");
    std::filesystem::create_directories(dir / "prefabs");
    // A skeleton: a first root, a container with a place for more children, and
    // a place for more roots before its last one.
    write("prefabs/Skeleton.json", R"(
      // Order matters: First, Box, the user's roots, Last.
      {"params": {"title": "none", "more": [], "roots": []},
       "objects": [
         {"name": "First", "components": [{"type": "UiText", "text": "${title}"}]},
         {"name": "Box", "children": [{"name": "Own"}, "${more}"]},
         "${roots}",
         {"name": "Last", "children": [{"prefab": "Card", "with": [{"w": 10, "label": "kept"}, {"w": 30}]}]}]})");
    write("prefabs/Card.json", R"({"params": {"w": 1, "label": "card"}, "name": "Card",
      "components": [{"type": "UiText", "text": "${label} ${w}"}]})");
  }
  // The engine is a member and outlives this call, so its folder is gone before it is destroyed;
  // nothing may be loaded from here on.
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so a load that follows sees the whole
  // file. The parent folder must exist.
  void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
  static EngineServices services(const std::filesystem::path& assets) {
    EngineServices s;
    s.assets = assets;
    return s;
  }
  std::vector<std::string> rootNames() const {
    std::vector<std::string> names;
    for (const auto& r : engine.roots()) names.push_back(r->name());
    return names;
  }
  // The path must name an existing object, since the result of findAny is not checked for null.
  // The same holds for text(), which also needs a UiText on the object.
  std::vector<std::string> childNames(const std::string& path) const {
    std::vector<std::string> names;
    for (const auto& c : engine.findAny(path)->children()) names.push_back(c->name());
    return names;
  }
  std::string text(const std::string& path) const { return engine.findAny(path)->getComponent<UiText>()->text; }

  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("varnholt-world-prefab-" + std::to_string(::getpid()));
  // Declared after dir because its initialiser reads dir, and members are initialised in
  // declaration order. The engine is therefore built before SetUp has written any file.
  Engine engine{services(dir)};
};

TEST_F(WorldPrefabTest, ASkeletonsRootsJoinTheSceneInItsOrderWithTheWorldsOwnInTheirPlaces) {
  // The lists given for "more" and "roots" are spliced in where their placeholders stand, not
  // nested: X and Y become siblings of Own, and Service lands between Box and Last.
  write("scenes/Case.json", R"({"objects": [
    {"name": "Before"},
    {"prefab": "Skeleton", "with": {"title": "Graveyard", "more": [{"name": "X"}, {"name": "Y"}],
                                    "roots": [{"name": "Service"}]},
     "set": {"Last/Card": {"UiText": {"text": "set"}}, "Box/Own": {"active": false}}},
    {"name": "After"}]})");
  ASSERT_TRUE(engine.loadSceneNow("Case")) << engine.loadError();
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"Before", "First", "Box", "Service", "Last", "After"}));
  EXPECT_EQ(childNames("Box"), (std::vector<std::string>{"Own", "X", "Y"}));
  EXPECT_EQ(text("First"), "Graveyard");
  // Without "set" this text would be "kept 30" from the skeleton's own parameters, so the override
  // is applied on top of them.
  EXPECT_EQ(text("Last/Card"), "set") << "\"set\" paths start at the skeleton's roots";
  // The lookup still finds an object that has been switched off.
  EXPECT_FALSE(engine.findAny("Box/Own")->activeSelf());
}

TEST_F(WorldPrefabTest, EmptyPlacesLeaveNothingAndLaterParameterTablesWin) {
  // With no "with", the defaults apply: the title is "none", and the two empty lists leave no
  // object behind in place of their placeholders.
  write("scenes/Case.json", R"({"objects": [{"prefab": "Skeleton"}]})");
  ASSERT_TRUE(engine.loadSceneNow("Case")) << engine.loadError();
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"First", "Box", "Last"}));
  EXPECT_EQ(childNames("Box"), (std::vector<std::string>{"Own"}));
  EXPECT_EQ(text("First"), "none");
  // Card's tables are merged from left to right: w goes from 1 to 10 to 30, while label goes from
  // "card" to "kept" and is not touched again.
  EXPECT_EQ(text("Last/Card"), "kept 30") << "the second table overrides w and leaves label";
}

TEST_F(WorldPrefabTest, ASkeletonWrittenWrongFailsWithAMessageNamingTheFault) {
  write("prefabs/Extra.json", R"({"objects": [{"name": "A"}], "name": "B"})");
  write("prefabs/Nothing.json", R"({"objects": []})");
  struct Case {
    std::string scene;
    std::string message;
  };
  // Parameter names are checked in every table of a list, not just the first. A skeleton cannot be
  // a child, take a name or be addressed by an empty path, because it stands for several roots.
  // "Box/../Last" is refused even though it would lead to an existing root.
  const std::vector<Case> cases = {
      {R"({"objects": [{"prefab": "Skeleton", "with": {"tilte": "x"}}]})", "prefab Skeleton has no parameter \"tilte\""},
      {R"({"objects": [{"prefab": "Card", "with": [{"w": 2}, {"colour": 1}]}]})", "has no parameter \"colour\""},
      {R"({"objects": [{"prefab": "Card", "with": [{"w": 2}, 5]}]})", "must be an object or a list of objects"},
      {R"({"objects": [{"name": "P", "children": [{"prefab": "Skeleton"}]}]})",
       "stands only among a scene's objects"},
      {R"({"objects": [{"prefab": "Skeleton", "name": "World"}]})", "takes only \"with\" and \"set\", not \"name\""},
      {R"({"objects": [{"prefab": "Skeleton", "set": {"Nowhere/Card": {"active": false}}}]})",
       "\"set\" names no child \"Nowhere/Card\""},
      {R"({"objects": [{"prefab": "Skeleton", "set": {"": {"active": false}}}]})", "\"set\" names no child \"\""},
      {R"({"objects": [{"prefab": "Skeleton", "set": {"Box/../Last": {"active": false}}}]})", "leaves the instance"},
      {R"({"objects": [{"prefab": "Extra"}]})", "prefabs/Extra.json: unknown key \"name\" beside \"objects\""},
      {R"({"objects": [{"prefab": "Nothing"}]})", "\"objects\" must be a list of objects"},
  };
  for (const Case& c : cases) {
    // One engine serves all the cases, so each failed load has to leave it able to try the next
    // scene and has to report its own fault.
    write("scenes/Case.json", c.scene);
    EXPECT_FALSE(engine.loadSceneNow("Case")) << c.scene;
    EXPECT_NE(engine.loadError().find(c.message), std::string::npos) << c.scene << "\n" << engine.loadError();
  }
  // Callers that copy a prefab have to expect null for one made of several roots.
  EXPECT_EQ(engine.prefab("Skeleton"), nullptr) << "a skeleton is no template to copy";
}

}  // namespace
}  // namespace vh
