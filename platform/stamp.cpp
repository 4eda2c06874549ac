#include "platform/stamp.h"

#include <charconv>
#include <cstdint>

namespace vh {

namespace {

constexpr std::uint64_t kLocalKind = std::uint64_t{1} << 63;
constexpr std::uint64_t kUtcKind = std::uint64_t{1} << 62;
constexpr std::uint64_t kKindMask = kLocalKind | kUtcKind;
constexpr std::uint64_t kTicksMask = ~kKindMask;
// A local moment in the first day of year 1 east of Greenwich has negative UTC
// ticks; those are kept modulo 2^62 and land just under this ceiling.
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string stampTextAt(UtcTime instant) {
  std::int64_t ticks = ticksSinceYearOne(instant);
  if (ticks < 0) ticks += kTicksCeiling;
  const std::uint64_t bits = (static_cast<std::uint64_t>(ticks) & kTicksMask) | kLocalKind;
  return std::to_string(static_cast<std::int64_t>(bits));
}

std::string stampText(const WallClock& clock) { return stampTextAt(clock.utcNow()); }

std::optional<UtcTime> parseStamp(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;

  const std::uint64_t bits = static_cast<std::uint64_t>(value);
  const std::uint64_t kind = bits & kKindMask;
  // Only local and universal stamps hold a universal instant; a zoneless count
  // would need the zone it was taken in, which no stamp records.
  if (kind != kLocalKind && kind != kUtcKind) return std::nullopt;
  std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if (kind == kLocalKind && ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
  if (ticks > kMaxTicksSinceYearOne + kTicksPerDay || ticks < -kTicksPerDay) return std::nullopt;
  return utcFromTicksSinceYearOne(ticks);
}

std::optional<double> secondsSinceStamp(const WallClock& clock, std::string_view text) {
  const auto then = parseStamp(text);
  if (!then) return std::nullopt;
  return inSeconds(clock.utcNow() - *then);
}

}  // namespace vh
