// The endpoints: the addresses the game reaches, by name ("probe"), read from
// services.json in the assets folder (or the file --services names).
//
// - Every known endpoint always has an address. Its default is a file of the
//   assets folder's services/ (the local stand-in), used when the file is missing,
//   malformed, or its entry is bad.
// - An entry is an http or https URL, kept as written, or a path under the assets
//   folder (relative, or a file URL or absolute path inside it), which becomes an
//   absolute file URL with its unusual characters percent-encoded. A path that
//   starts with "./" names a file beside the services file (a test's own feeds).
//   Some endpoints take one word in place of an address, which is kept as it is
//   ("sample" for the schedule, "device" for the clock) and is their default.
// - Bad input (a malformed file, an entry that is not a text, another scheme, a
//   path with "..", a file outside the assets folder, an unknown name) is one log
//   line naming the file and the entry; the entry keeps its default.
// Not synchronised: main thread.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vh {

class Endpoints {
 public:
  // Every known endpoint at its default under `assets`.
  explicit Endpoints(std::filesystem::path assets);

  // Reads a services file; entries it lacks or gets wrong take their defaults.
  void load(const std::filesystem::path& file);

  // The address of a known endpoint; "" for a name that is not one (logged).
  const std::string& url(std::string_view name) const;
  // Points an endpoint somewhere else (a test's loopback server); false, and
  // logged, for a name that is not one of the known endpoints.
  bool set(std::string_view name, std::string url);

  // Name and address of each known endpoint, in the order of the known list.
  const std::vector<std::pair<std::string, std::string>>& all() const { return urls_; }

 private:
  void resetToDefaults();
  // The URL an entry of `file` stands for, or "" with the reason in `why`.
  std::string resolve(const std::string& entry, const std::filesystem::path& file, std::string& why) const;

  std::filesystem::path assets_;
  std::vector<std::pair<std::string, std::string>> urls_;
};

// file:///absolute/path with the characters a URL cannot carry percent-encoded.
std::string fileUrl(const std::filesystem::path& path);

}  // namespace vh
