// The committed sprites and sounds are what tools/make_assets.py makes.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Runs the asset tool into a temporary directory and compares its output with the committed files,
// byte for byte. The comparison goes both ways: each made file must exist and match, and equal
// counts then rule out leftover committed files.
extern char** environ;

namespace vh {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Assets, CommittedOutputIsCurrent) {
  const fs::path data = VARNHOLT_ASSETS_DIR;
  const fs::path tool = data.parent_path() / "tools" / "make_assets.py";
  // The process id keeps test runs side by side out of each other's output, and removing the
  // directory first clears what an aborted run left.
  const fs::path out = fs::temp_directory_path() / ("varnholt_assets_" + std::to_string(getpid()));
  fs::remove_all(out);
  std::vector<std::string> args = {"python3", tool.string(), out.string()};
  std::vector<char*> argv;
  // These pointers lead into the strings of `args`, which must stay unchanged until the process is
  // started; the list has to end in a null pointer.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0) GTEST_SKIP() << "no python3";
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  for (const char* kind : {"sprites", "sounds"}) {
    std::size_t made = 0;
    for (const auto& e : fs::directory_iterator(out / kind)) {
      ++made;
      const fs::path committed = data / kind / e.path().filename();
      ASSERT_TRUE(fs::exists(committed)) << committed << " is missing: run tools/make_assets.py";
      EXPECT_TRUE(slurp(committed) == slurp(e.path())) << committed << " is stale: run tools/make_assets.py";
    }
    std::size_t committed = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(data / kind)) ++committed;
    EXPECT_EQ(made, committed) << "data/" << kind << " holds files the tool does not make";
  }
  fs::remove_all(out);
}

}  // namespace
}  // namespace vh
