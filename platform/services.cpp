#include "platform/services.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/http.h"
#include "platform/log.h"
#include "platform/tables.h"

namespace vh {

namespace {

// The endpoints the game knows, each with its local stand-in under the assets
// folder. A new endpoint is one more line here (and, when it is deployed, one
// more entry of data/services.json).
struct KnownEndpoint {
  const char* name;
  const char* standIn;
  // The one word the endpoint takes in place of an address, or null. A stand-in
  // equal to it makes the word the default.
  const char* word = nullptr;
};
constexpr KnownEndpoint kKnown[] = {
    // The connectivity probe: any answer without an error counts as online.
    {"probe", "services/probe.txt"},
    // The events schedule feed; "sample": the sample the game lays out in its
    // data folder around the launch time.
    {"schedule", "sample", "sample"},
    // The online clock; "device": no request, the device's wall clock answers.
    {"clock", "device", "device"},
    // The cloud database: its stand-in is the local document store (cloud.db in
    // the data folder); an http or https address is the database served there.
    {"cloud", "services/cloud.txt"},
    // The weekend deal's feed; its icons are named relative to it.
    {"weekendDeal", "services/weekend_deal.json"},
};

const KnownEndpoint* knownEndpoint(std::string_view name) {
  for (const KnownEndpoint& k : kKnown) {
    if (name == k.name) return &k;
  }
  return nullptr;
}

const std::string kNone;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%20" back to a space; a broken escape stays as written.
std::string percentDecoded(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
      out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

bool climbsUp(const std::filesystem::path& p) {
  for (const auto& part : p) {
    if (part == "..") return true;
  }
  return false;
}

}  // namespace

std::string fileUrl(const std::filesystem::path& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string url = "file://";
  for (const char c : std::filesystem::absolute(path).lexically_normal().generic_string()) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      url += c;
    } else {
      url += '%';
      url += hex[u >> 4];
      url += hex[u & 15];
    }
  }
  return url;
}

Endpoints::Endpoints(std::filesystem::path assets)
    : assets_(std::filesystem::absolute(assets).lexically_normal()) {
  resetToDefaults();
}

void Endpoints::resetToDefaults() {
  urls_.clear();
  for (const KnownEndpoint& k : kKnown) {
    const bool word = k.word != nullptr && std::string_view(k.word) == k.standIn;
    urls_.emplace_back(k.name, word ? std::string(k.word) : fileUrl(assets_ / k.standIn));
  }
}

const std::string& Endpoints::url(std::string_view name) const {
  for (const auto& [n, u] : urls_) {
    if (n == name) return u;
  }
  logLine("services: no endpoint \"" + std::string(name) + "\"");
  return kNone;
}

bool Endpoints::set(std::string_view name, std::string url) {
  for (auto& [n, u] : urls_) {
    if (n == name) {
      u = std::move(url);
      return true;
    }
  }
  logLine("services: no endpoint \"" + std::string(name) + "\" to set");
  return false;
}

std::string Endpoints::resolve(const std::string& entry, const std::filesystem::path& file, std::string& why) const {
  if (entry.empty()) {
    why = "is empty";
    return "";
  }
  if (entry.find_first_of("\r\n\t") != std::string::npos) {
    why = "holds a line break or a tab";
    return "";
  }
  const std::string scheme = urlScheme(entry);
  if (scheme == "http" || scheme == "https") {
    if (entry.size() <= scheme.size() + 3 || entry.compare(scheme.size(), 3, "://") != 0) {
      why = "is not a web address";
      return "";
    }
    return entry;
  }
  std::filesystem::path path;
  if (entry.rfind("./", 0) == 0) {
    // Beside the services file itself: a file of the folder the file was read from.
    if (climbsUp(entry)) {
      why = "climbs out with \"..\"";
      return "";
    }
    return fileUrl(std::filesystem::absolute(file).parent_path() / entry.substr(2));
  }
  if (scheme == "file") {
    std::string rest = entry.substr(5);
    if (rest.rfind("//localhost/", 0) == 0) rest = rest.substr(11);
    else if (rest.rfind("///", 0) == 0) rest = rest.substr(2);
    else {
      why = "is a file address that is not file:///PATH";
      return "";
    }
    path = percentDecoded(rest);
  } else if (!scheme.empty()) {
    why = "has the scheme " + scheme + " (only http, https, file or a path under the assets folder)";
    return "";
  } else {
    path = entry;
  }
  if (climbsUp(path)) {
    why = "climbs out with \"..\"";
    return "";
  }
  if (path.is_absolute()) {
    const std::filesystem::path inside = path.lexically_normal().lexically_relative(assets_);
    if (inside.empty() || climbsUp(inside) || inside == ".") {
      why = "is a file outside the assets folder " + assets_.generic_string();
      return "";
    }
    return fileUrl(path);
  }
  return fileUrl(assets_ / path);
}

void Endpoints::load(const std::filesystem::path& file) {
  resetToDefaults();
  const std::string name = file.generic_string();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    logLine("services: " + name + " cannot be read; every endpoint takes its default");
    return;
  }
  std::stringstream text;
  text << in.rdbuf();
  DataError error;
  const std::optional<Json> doc = parseJsonWithComments(text.str(), name, &error);
  if (!doc) {
    logLine("services: " + error.text() + "; every endpoint takes its default");
    return;
  }
  if (!doc->is_object()) {
    logLine("services: " + name + " is not an object of names and addresses; every endpoint takes its default");
    return;
  }
  for (const auto& [key, value] : doc->items()) {
    auto slot = std::find_if(urls_.begin(), urls_.end(), [&](const auto& e) { return e.first == key; });
    if (slot == urls_.end()) {
      logLine("services: " + name + ": \"" + key + "\" is not an endpoint of the game; ignored");
      continue;
    }
    std::string why;
    const KnownEndpoint* known = knownEndpoint(key);
    if (value.is_string() && known->word != nullptr && value.get<std::string>() == known->word) {
      slot->second = known->word;
      continue;
    }
    const std::string url = value.is_string() ? resolve(value.get<std::string>(), file, why) : "";
    if (!value.is_string()) why = "is not a text";
    if (url.empty()) {
      logLine("services: " + name + ": \"" + key + "\" " + why + "; it takes its default " + slot->second);
      continue;
    }
    slot->second = url;
  }
}

}  // namespace vh
