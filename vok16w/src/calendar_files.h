#pragma once
// Reading calendar definitions (TOML, the format of vok16w/calendars/README.md), and the seam
// for what a market's file adds: a parsed definition keeps its TOML table, and a market's
// `[[early_close]]` / `[[late_open]]` entries are holiday rules read by parseRule and dated by
// Source::ruleDays.

// toml++ 3.3 states as assertions (with clang in release builds, as assumptions) some
// conditions that malformed input breaks ("[|" in parse_key). Not enforced, the input is
// reported as an error, which is what a definition needs; so neither is left to hold.
#define TOML_ASSERT(expr) static_assert(true)
#include <toml++/impl/preprocessor.h>
#undef TOML_ASSUME
#define TOML_ASSUME(...) static_assert(true)
#include <toml++/toml.h>

#include <string>
#include <string_view>

#include "calendar_rules.h"

namespace vok::detail {

/// A fault in a definition, at a place in its text.
struct DefinitionFault {
    toml::source_position at{};
    std::string what;
};

/// Where a definition is read from: for messages.
struct DefinitionContext {
    std::string file;
    /// "file:line:column: what".
    std::string message(const DefinitionFault& f) const;
};

/// The TOML table a definition was read from (null for a calendar built by create).
inline const toml::table* definitionTable(const Source& s) noexcept {
    return static_cast<const toml::table*>(s.table.get());
}

/// One holiday rule from its table; `extraKeys` are the keys the caller reads itself (a
/// market's "close" or "open"). Throws DefinitionFault. A `relative_to` is resolved by the
/// caller: the rule's `relative` holds -1 and `relativeId` the id asked for.
Rule parseRule(const toml::table& t, Source& s, std::string& relativeId,
               std::initializer_list<std::string_view> extraKeys = {});

/// The text form of a source, in the file format.
std::string definitionText(const Source& s);

/// The embedded definitions: file name and text.
struct EmbeddedFile {
    std::string_view name;
    std::string_view text;
};
extern const EmbeddedFile kEmbeddedCalendars[];
extern const std::size_t kEmbeddedCalendarCount;

}  // namespace vok::detail
