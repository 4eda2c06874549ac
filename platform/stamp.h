// Time stamps saved as text: the leave stamps and every countdown's stamp.
//
// Guarantees: a stamp is the decimal text of a signed 64-bit number whose bit 63
// is set (it marks a local date and time), bit 62 clear, and bits 0-61 the
// instant in UTC as 100 ns ticks since 0001-01-01 00:00:00; read as a signed
// number it is negative. Saves written by earlier versions of the game read back
// unchanged. Reading a stamp never throws: text that is not a stamp gives nullopt.
// The time away is measured between universal instants, so a daylight saving
// change while the player is away neither adds nor removes an hour.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"
#include "platform/wall_clock.h"

namespace vh {

// The stamp of an instant, e.g. 2024-01-01 00:00:00 UTC -> "-8584975396854775808".
std::string stampTextAt(UtcTime instant);

// The stamp of the clock's present moment.
std::string stampText(const WallClock& clock);

// The instant a stamp names. Surrounding blanks are allowed; anything else that
// is not the decimal text of a local (or universal) serialised date gives nullopt.
std::optional<UtcTime> parseStamp(std::string_view text);

// Seconds from the stamp's instant to the clock's present moment (negative when
// the device clock was set back), or nullopt when the text is not a stamp.
std::optional<double> secondsSinceStamp(const WallClock& clock, std::string_view text);

}  // namespace vh
