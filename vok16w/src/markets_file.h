#pragma once
// A market's own keys in its definition file (time_zone, [[hours]], [[early_close]],
// [[late_open]], [[special_hours]]; vok16w/calendars/README.md, "Markets: sessions"), read
// from the parsed TOML table once the calendar's keys have been read by the calendar code.

#include <toml++/toml.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vok16w/markets.h"

namespace vok::detail {

/// A fault in a market's keys, at a place in its text.
struct MarketFault {
    toml::source_position at{};
    std::string what;
};

/// The days of one [[early_close]] or [[late_open]] entry, a holiday rule with one more key
/// (`timeKey`, "close" or "open") that the caller reads; throws MarketFault.
using RuleDays =
    std::function<std::vector<StandardDate>(const toml::table& rule, std::string_view timeKey)>;

/// Fills the market's parts of `spec` (its zone, hours, early closes, late opens and special
/// days) from the definition's table; throws MarketFault at the key that is wrong. A market
/// based on another (`base`) starts from that one's parts, each key given replacing its part.
void readMarketKeys(const toml::table& root, MarketSpec& spec, const RuleDays& ruleDays,
                    const MarketSpec* base = nullptr);

/// "file:line:column: what".
std::string faultText(std::string_view file, const MarketFault& f);

}  // namespace vok::detail
