/*
 * Turns the untrusted JSON feed into checked values and display texts, without keeping any state.
 * The feed readers test the shape of each value before using it and report a bad one as nullopt or
 * false; readEntry and iconAddress also put a reason in *why. Version text checked by validVersion
 * becomes part of an icon's file name, and iconAddress decides where that icon is fetched.
 * itemTexts builds on cashText for the cash item, so both need the same word list.
 */
#include "services/WeekendDealRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "economy/NumberWords.h"
#include "platform/culture.h"
#include "platform/http.h"

namespace WeekendDealRules {

namespace {

std::string lowerCased(std::string s) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold for bytes above 127.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A number of the feed: a JSON number as it is, a text read in the culture.
std::optional<double> numberOf(const vh::Json& v, const vh::Culture& culture) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return culture.parseNumber(v.get<std::string>());
  return std::nullopt;
}

// A text of the feed; a number stands for its digits.
std::optional<std::string> textOf(const vh::Json& v, const vh::Culture& culture) {
  if (v.is_string()) return v.get<std::string>();
  // Integers are tested before numbers in general, so 7 becomes "7" without passing through the
  // culture's formatting.
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) return culture.toText(v.get<double>());
  return std::nullopt;
}

bool fail(std::string* why, std::string text) {
  // A null why is allowed and drops the reason. The callers ignore the result and return nullopt
  // themselves.
  if (why) *why = std::move(text);
  return false;
}

bool isWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

// Compares whole segments between slashes, so "a/../b" climbs while "a..b/c" does not. When no
// slash is left, end becomes the path's size, and the next start lies past it and ends the loop.
bool climbs(std::string_view path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

bool isDayName(std::string_view text) { return std::find(kDayNames.begin(), kDayNames.end(), text) != kDayNames.end(); }

// The second modulo brings negative days into range: -1 gives -1, then 6, which is "Saturday"; 7
// wraps to "Sunday".
std::string_view dayName(int dayOfWeek) { return kDayNames[static_cast<std::size_t>(((dayOfWeek % 7) + 7) % 7)]; }

bool validVersion(std::string_view version) {
  if (version.empty() || version.size() > 32) return false;
  return std::all_of(version.begin(), version.end(), [](char c) {
    // No slash or backslash is admitted, so a version cannot add a folder to the name that
    // iconFileName builds.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  });
}

std::optional<std::string> versionOf(const vh::Json& feed) {
  if (!feed.is_object() || !feed.contains("Version_")) return std::nullopt;
  const vh::Json& v = feed["Version_"];
  std::string text;
  if (v.is_string()) {
    text = v.get<std::string>();
  } else if (v.is_number_integer()) {
    // Only whole numbers are converted: 12 gives "12", while the JSON number 1.5 is refused
    // although the text "1.5" passes.
    text = std::to_string(v.get<long long>());
  } else {
    return std::nullopt;
  }
  if (!validVersion(text)) return std::nullopt;
  return text;
}

bool dayAdmitted(const vh::Json& feed, std::string_view day) {
  if (!feed.is_object() || !feed.contains("DayToShow") || !feed["DayToShow"].is_object()) return false;
  const vh::Json& days = feed["DayToShow"];
  const auto it = days.find(std::string(day));
  // A day that is not listed is not admitted, and neither is a number such as 1.
  if (it == days.end()) return false;
  if (it->is_boolean()) return it->get<bool>();
  return it->is_string() && lowerCased(it->get<std::string>()) == "true";
}

std::optional<DealEntry> readEntry(const vh::Json& feed, std::string_view day, const vh::Culture& culture,
                                   std::string* why) {
  if (!feed.is_object() || !feed.contains(std::string(day)) || !feed[std::string(day)].is_object()) {
    fail(why, "no entry for " + std::string(day));
    return std::nullopt;
  }
  const vh::Json& entry = feed[std::string(day)];
  // Gives a pointer into the feed, or null for a missing key; it stays usable only while the feed
  // is alive and unchanged.
  const auto member = [&](const std::string& key) -> const vh::Json* {
    const auto it = entry.find(key);
    return it == entry.end() ? nullptr : &*it;
  };
  // The entry is all or nothing: the first bad key ends the reading, and the partly filled deal is
  // discarded.
  DealEntry deal;
  for (int n = 1; n <= 4; ++n) {
    // The feed counts goods from 1 and the arrays from 0, so "digitalGood3" lands at index 2, the
    // multiplier in itemTexts.
    const std::size_t i = static_cast<std::size_t>(n - 1);
    const std::string nameKey = "digitalGood" + std::to_string(n);
    const std::string amountKey = "digitalGoodsAmount" + std::to_string(n);
    const std::string iconKey = nameKey + "_Icon";
    const vh::Json* name = member(nameKey);
    const vh::Json* amount = member(amountKey);
    const vh::Json* icon = member(iconKey);
    std::optional<std::string> nameText = name ? textOf(*name, culture) : std::nullopt;
    if (!nameText) {
      fail(why, "\"" + nameKey + "\" missing or not a text");
      return std::nullopt;
    }
    const std::optional<double> value = amount ? numberOf(*amount, culture) : std::nullopt;
    // The finite test is needed beside the sign test, because NaN < 0 is false and would let NaN
    // through.
    if (!value || !std::isfinite(*value) || *value < 0) {
      fail(why, "\"" + amountKey + "\" missing, not a number, not finite or below 0");
      return std::nullopt;
    }
    if (!icon || !icon->is_string() || icon->get<std::string>().empty()) {
      fail(why, "\"" + iconKey + "\" missing or not a text");
      return std::nullopt;
    }
    deal.names[i] = std::move(*nameText);
    deal.amounts[i] = *value;
    deal.icons[i] = icon->get<std::string>();
  }
  const vh::Json* time = member("Time");
  const std::optional<double> seconds = time ? numberOf(*time, culture) : std::nullopt;
  // The comparisons are negated so that NaN, which fails every comparison, is refused too. Zero is
  // refused and exactly 2,592,000 seconds is accepted.
  if (!seconds || !(*seconds > 0) || !(*seconds <= kLongestDealSeconds)) {
    fail(why, "\"Time\" missing or outside (0, 30 days]");
    return std::nullopt;
  }
  deal.time = static_cast<float>(*seconds);
  const vh::Json* iap = member("Iap_id");
  std::optional<std::string> iapText = iap ? textOf(*iap, culture) : std::nullopt;
  if (!iapText) {
    fail(why, "\"Iap_id\" missing or not a text");
    return std::nullopt;
  }
  deal.iapId = std::move(*iapText);
  return deal;
}

std::optional<std::string> iconAddress(const std::string& feedUrl, const std::string& address, std::string* why) {
  const std::string feedScheme = vh::urlScheme(feedUrl);
  // The feed's own scheme is settled first, because it decides which icon schemes are allowed
  // below.
  const bool webFeed = isWebScheme(feedScheme);
  if (!webFeed && feedScheme != "file") {
    fail(why, "the feed's address is neither http(s) nor a file");
    return std::nullopt;
  }
  const std::string scheme = vh::urlScheme(address);
  if (!scheme.empty()) {
    // A web feed may mix http and https, but a file feed accepts only file icons, so neither kind
    // can point into the other.
    if (webFeed ? !isWebScheme(scheme) : scheme != "file") {
      fail(why, "a " + std::string(webFeed ? "web" : "file") + " feed names a " + scheme + " icon");
      return std::nullopt;
    }
    return address;
  }
  // The empty test must come first, since front() on an empty string is undefined.
  if (address.empty() || address.front() == '/' || address.find('\\') != std::string::npos || climbs(address)) {
    fail(why, "the address \"" + address + "\" leaves the feed's folder");
    return std::nullopt;
  }
  // The query and fragment go first, as they may hold slashes of their own. For a feed path
  // deals/feed.json?x=a/b the base becomes deals/, and the icon img/a.png resolves to
  // deals/img/a.png.
  std::string base = feedUrl.substr(0, feedUrl.find_first_of("?#"));
  base.resize(base.rfind('/') + 1);
  return base + address;
}

std::string iconFileName(int n, std::string_view version) {
  return "digitalGood" + std::to_string(n) + "_Icon" + std::string(version) + ".png";
}

std::string cashText(const vh::Culture& culture, const std::vector<std::string>& words, double value) {
  value = NumberWords::finiteForDisplay(value);
  if (!(value > 999999.0)) return culture.formatN(value, 0);
  const int k = NumberWords::powerOf1000(value);
  const double b = value / NumberWords::powersOf1000()[static_cast<std::size_t>(k)];
  const std::size_t at = static_cast<std::size_t>(k);
  // The fallback works per word, so a short list loses only the powers it does not reach. With
  // 1,500,000 the power is 2, b is 1.5, and the text is 1.50 in the culture's format followed by
  // words[2].
  const std::string word = at < words.size() ? words[at] : std::string(NumberWords::kPowerWords[at]);
  return culture.formatN(b, b == std::trunc(b) ? 0 : 2) + " " + word;
}

ItemTexts itemTexts(const vh::Culture& culture, const std::vector<std::string>& words, int index, double amount,
                    const std::string& name) {
  ItemTexts t;
  std::string value;
  switch (index) {
    case 0: value = cashText(culture, words, amount); break;
    case 2:
      value = "x" + culture.toText(amount);
      // Only the multiplier sets iconLabel; the other items leave it empty. Amount 5 with the name
      // "Boost" gives the icon label "x5" and the label "x5 Boost".
      t.iconLabel = value;
      break;
    case 3: value = culture.toText(amount) + " Days "; break;
    default: value = culture.toText(amount); break;
  }
  t.label = value + " " + name;
  return t;
}

}  // namespace WeekendDealRules
