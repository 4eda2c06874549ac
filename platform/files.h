// The data folder: the one place the game reads and writes its own files.
//
// Guarantees: every path is relative to the folder's root, and a path that would
// reach outside it (absolute, "..", or through a symbolic link that leads out) is
// refused with an error before anything is touched. A write replaces the file
// atomically: readers see the old content or the new, never a torn file, even if
// the game dies mid-write. Nothing here throws; failures come back as false or
// nullopt with the reason in *error when an error string is given.
// Not synchronised: use from the main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json_text.h"

namespace vh {

class DataFolder {
 public:
  // The folder need not exist yet; the first write creates it.
  explicit DataFolder(std::filesystem::path root);

  const std::filesystem::path& root() const { return root_; }

  std::optional<std::string> readText(std::string_view path, std::string* error = nullptr) const;
  std::optional<std::vector<std::uint8_t>> readBytes(std::string_view path, std::string* error = nullptr) const;

  // Creates missing folders on the way.
  bool writeText(std::string_view path, std::string_view text, std::string* error = nullptr) const;
  bool writeBytes(std::string_view path, std::span<const std::uint8_t> bytes, std::string* error = nullptr) const;

  // Adds `text` at the end of the file (made, with its folders, when missing).
  // Not atomic: a line appended in one call lands whole or, if the game dies
  // mid-write, cut short at the end; the text before it stays as it was.
  bool appendText(std::string_view path, std::string_view text, std::string* error = nullptr) const;

  // Renames a file within the folder, replacing what `to` names.
  bool rename(std::string_view from, std::string_view to, std::string* error = nullptr) const;

  // False as well for a path that is refused.
  bool exists(std::string_view path) const;

  // The size in bytes of a file; nullopt when it is missing, a folder or refused.
  std::optional<std::uintmax_t> fileSize(std::string_view path, std::string* error = nullptr) const;

  // Removes a file or an empty folder; a path with nothing there is already
  // removed and counts as success.
  bool remove(std::string_view path, std::string* error = nullptr) const;

  // Names of the entries of a folder ("" for the root), sorted; nullopt when the
  // folder is missing or refused.
  std::optional<std::vector<std::string>> list(std::string_view folder = "", std::string* error = nullptr) const;

  // A JSON document with its keys in file order; nullopt for a missing file or
  // malformed content, with the parser's reason in *error.
  std::optional<Json> readJson(std::string_view path, std::string* error = nullptr) const;
  bool writeJson(std::string_view path, const Json& value, std::string* error = nullptr, int indent = -1) const;

 private:
  std::optional<std::filesystem::path> resolve(std::string_view path, bool allowRoot, std::string* error) const;
  // The same, with the folders up to the file made.
  std::optional<std::filesystem::path> resolveForWrite(std::string_view path, std::string* error) const;

  std::filesystem::path root_;
};

// $XDG_DATA_HOME/varnholt, or ~/.local/share/varnholt when that is not set.
std::filesystem::path defaultDataFolder();

}  // namespace vh
