/*
 * Gives file access below one root folder, with failures returned as false or an empty optional
 * plus an optional error text. Each path a caller passes goes through resolve, which refuses it or
 * returns a location under the root, before the file system is asked to act on it. Whole-file
 * writes go to a temporary file that is renamed over the target, while appending works on the file
 * in place. The text and JSON calls are thin layers over the byte calls, so they share the same
 * checks.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vh {

namespace fs = std::filesystem;

namespace {

void setError(std::string* error, std::string text) {
  if (error != nullptr) *error = std::move(text);
}

std::string describe(const std::error_code& code) { return code.message(); }

// True when `inner` is `outer` or lies below it; both already canonical.
bool isWithin(const fs::path& inner, const fs::path& outer) {
  auto i = inner.begin();
  // Whole parts are compared, not characters: /a/database is not within /a/data, although its text
  // starts the same way.
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty() && std::next(o) == outer.end()) break;  // trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Writes all of `size` bytes, going on after a short write or an interrupted
// one. False with errno set when the system refuses.
bool writeAll(int fd, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  std::size_t written = 0;
  // A size of zero makes no write call and succeeds, so an empty file can be written.
  while (written < size) {
    const ssize_t n = ::write(fd, bytes + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Writes all of `data` to a fresh file beside `target`, flushes it to the disk,
// then renames it over `target`: the rename is the one step a reader can see.
bool replaceAtomically(const fs::path& target, const void* data, std::size_t size, std::string* error) {
  static std::atomic<unsigned> counter{0};
  // The temporary file shares the target's folder because a rename cannot cross file systems.
  // Process id and counter keep concurrent writers apart: save.json might use
  // save.json.tmp.1234.0, then save.json.tmp.1234.1.
  const fs::path temp = target.parent_path() / (target.filename().string() + ".tmp." + std::to_string(::getpid()) +
                                                "." + std::to_string(counter++));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    setError(error, "cannot create " + temp.string() + ": " + std::strerror(errno));
    return false;
  }
  bool ok = writeAll(fd, data, size);
  // The reason is copied at once, since the later close may overwrite errno.
  std::string reason = ok ? "" : std::strerror(errno);
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on a file whose contents were never stored.
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    reason = std::strerror(errno);
  }
  // The descriptor is closed on failure too, but a close error counts only if nothing failed
  // earlier, so the first reason is the one reported.
  if (::close(fd) != 0 && ok) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    reason = std::strerror(errno);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    // Up to the rename only the temporary file was touched, so a failed write leaves the earlier
    // target in place.
    setError(error, "cannot write " + target.string() + ": " + reason);
  }
  return ok;
}

}  // namespace

DataFolder::DataFolder(fs::path root) : root_(std::move(root)) {}

// Checks the path's text first, then what it meets on disk. The result is the root joined with the
// path, which may name something that does not exist yet.
std::optional<fs::path> DataFolder::resolve(std::string_view path, bool allowRoot, std::string* error) const {
  const std::string shown(path);
  // System calls stop at a NUL, so the name opened would be shorter than the name checked.
  if (path.find('\0') != std::string_view::npos) {
    setError(error, "refused path with a NUL character");
    return std::nullopt;
  }
  const fs::path relative(shown);
  if (relative.empty() && !allowRoot) {
    setError(error, "refused empty path");
    return std::nullopt;
  }
  if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
    setError(error, "refused absolute path " + shown);
    return std::nullopt;
  }
  // A ".." part is refused wherever it stands, even in a/../b, which would end inside the folder.
  for (const fs::path& part : relative) {
    if (part == "..") {
      setError(error, "refused path leaving the data folder: " + shown);
      return std::nullopt;
    }
  }

  std::error_code code;
  // The weak form accepts a root that has not been created yet.
  const fs::path base = fs::weakly_canonical(root_, code);
  if (code) {
    setError(error, "cannot resolve the data folder " + root_.string() + ": " + describe(code));
    return std::nullopt;
  }
  // Follow the path one part at a time: a link on the way must lead to somewhere
  // inside the folder, and a link that leads nowhere cannot be checked at all.
  fs::path walked = root_;
  for (const fs::path& part : relative) {
    if (part.empty() || part == ".") continue;
    walked /= part;
    const fs::file_status status = fs::symlink_status(walked, code);
    // A missing part is no refusal, because a write may be about to create it. The error it can
    // leave is cleared so that it does not reach later tests.
    if (code || !fs::is_symlink(status)) {
      code.clear();
      continue;
    }
    const fs::path target = fs::canonical(walked, code);
    if (code || !isWithin(target, base)) {
      setError(error, "refused path through a link out of the data folder: " + shown);
      return std::nullopt;
    }
  }
  const fs::path full = fs::weakly_canonical(root_ / relative, code);
  if (code || !isWithin(full, base)) {
    setError(error, "refused path leaving the data folder: " + shown);
    return std::nullopt;
  }
  // The joined path is returned rather than the canonical one, so links inside it stay links:
  // remove, for example, deletes the link and not what it points to.
  return (root_ / relative).lexically_normal();
}

std::optional<std::vector<std::uint8_t>> DataFolder::readBytes(std::string_view path, std::string* error) const {
  const auto full = resolve(path, false, error);
  if (!full) return std::nullopt;
  std::error_code code;
  // Opening a folder as a stream can succeed on Linux and fail only when read, so folders are
  // turned away first with a clear message.
  if (fs::is_directory(*full, code)) {
    setError(error, "cannot read " + full->string() + ": it is a folder");
    return std::nullopt;
  }
  std::ifstream in(*full, std::ios::binary);
  if (!in) {
    setError(error, "cannot open " + full->string() + ": " + std::strerror(errno));
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    setError(error, "cannot read " + full->string());
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::string> DataFolder::readText(std::string_view path, std::string* error) const {
  auto bytes = readBytes(path, error);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<fs::path> DataFolder::resolveForWrite(std::string_view path, std::string* error) const {
  auto full = resolve(path, false, error);
  if (!full) return std::nullopt;
  std::error_code code;
  // Runs after the path is accepted, so a refused path creates no folders. Parents that already
  // exist are not an error.
  fs::create_directories(full->parent_path(), code);
  if (code) {
    setError(error, "cannot create " + full->parent_path().string() + ": " + describe(code));
    return std::nullopt;
  }
  return full;
}

bool DataFolder::writeBytes(std::string_view path, std::span<const std::uint8_t> bytes, std::string* error) const {
  const auto full = resolveForWrite(path, error);
  return full && replaceAtomically(*full, bytes.data(), bytes.size(), error);
}

bool DataFolder::writeText(std::string_view path, std::string_view text, std::string* error) const {
  return writeBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error);
}

// Adds to the file in place, creating it if needed. Unlike writeBytes there is no temporary file,
// so a failure part way can leave the first part of the text behind.
bool DataFolder::appendText(std::string_view path, std::string_view text, std::string* error) const {
  const auto full = resolveForWrite(path, error);
  if (!full) return false;
  const int fd = ::open(full->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) {
    setError(error, "cannot open " + full->string() + ": " + std::strerror(errno));
    return false;
  }
  // A text goes in one write call (more only to finish a short write), so the
  // lines of two writers do not interleave.
  const bool ok = writeAll(fd, text.data(), text.size());
  const std::string reason = ok ? "" : std::strerror(errno);
  ::close(fd);
  if (!ok) setError(error, "cannot write " + full->string() + ": " + reason);
  return ok;
}

bool DataFolder::rename(std::string_view from, std::string_view to, std::string* error) const {
  const auto source = resolve(from, false, error);
  if (!source) return false;
  // The target's parent folders are created as for a write, so a file can be moved into a new
  // folder. An existing file of that name is replaced.
  const auto target = resolveForWrite(to, error);
  if (!target) return false;
  std::error_code code;
  fs::rename(*source, *target, code);
  if (code) {
    setError(error, "cannot rename " + source->string() + " to " + target->string() + ": " + describe(code));
    return false;
  }
  return true;
}

std::optional<std::uintmax_t> DataFolder::fileSize(std::string_view path, std::string* error) const {
  const auto full = resolve(path, false, error);
  if (!full) return std::nullopt;
  std::error_code code;
  const std::uintmax_t size = fs::file_size(*full, code);
  if (code) {
    setError(error, "cannot read the size of " + full->string() + ": " + describe(code));
    return std::nullopt;
  }
  return size;
}

// A refused path and a failed query both answer false, with no reason given.
bool DataFolder::exists(std::string_view path) const {
  const auto full = resolve(path, false, nullptr);
  std::error_code code;
  return full && fs::exists(*full, code);
}

bool DataFolder::remove(std::string_view path, std::string* error) const {
  const auto full = resolve(path, false, error);
  if (!full) return false;
  std::error_code code;
  // Removing something that is not there counts as success; a folder that still has entries is an
  // error.
  fs::remove(*full, code);
  if (code) {
    setError(error, "cannot remove " + full->string() + ": " + describe(code));
    return false;
  }
  return true;
}

std::optional<std::vector<std::string>> DataFolder::list(std::string_view folder, std::string* error) const {
  // Here the empty path is allowed and means the root folder itself.
  const auto full = resolve(folder, true, error);
  if (!full) return std::nullopt;
  std::error_code code;
  fs::directory_iterator it(*full, code);
  if (code) {
    setError(error, "cannot list " + full->string() + ": " + describe(code));
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(code)) {
    if (code) break;
    names.push_back(it->path().filename().string());
  }
  // An error during the walk also ends the loop, so it is tested again here; the names gathered so
  // far are dropped rather than returned as a full list.
  if (code) {
    setError(error, "cannot list " + full->string() + ": " + describe(code));
    return std::nullopt;
  }
  // Directory order is unspecified, so sorting gives callers the same order each time.
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<Json> DataFolder::readJson(std::string_view path, std::string* error) const {
  const auto text = readText(path, error);
  if (!text) return std::nullopt;
  std::string reason;
  auto value = parseJson(*text, &reason);
  // Only parse errors get the caller's path as a prefix; a read failure has already set its own
  // message.
  if (!value) setError(error, std::string(path) + ": " + reason);
  return value;
}

bool DataFolder::writeJson(std::string_view path, const Json& value, std::string* error, int indent) const {
  return writeText(path, jsonText(value, indent), error);
}

fs::path defaultDataFolder() {
  // A relative XDG_DATA_HOME is invalid and is ignored, as the convention asks.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && *dataHome != '\0' && fs::path(dataHome).is_absolute())
    return fs::path(dataHome) / "varnholt";
  const char* home = std::getenv("HOME");
  if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "varnholt";
  // With neither variable usable the result is relative, so it depends on the working directory.
  return fs::path(".local") / "share" / "varnholt";
}

}  // namespace vh
