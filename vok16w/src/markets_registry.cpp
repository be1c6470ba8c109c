// Markets from their definition files: the calendar's keys read by the calendar code, the
// market's own by readMarketKeys, its early closes and late opens dated as holiday rules of
// the same definition; and the registry of the embedded markets.

#include <map>
#include <mutex>

#include "calendar_core.h"
#include "calendar_files.h"
#include "markets_file.h"

namespace vok {

namespace {

/// Sessions are asked about for the years int64 instants hold.
constexpr std::int32_t kFirstRuleYear = 1677, kLastRuleYear = 2262;

bool hasHours(const std::string& kind) { return kind == "market" || kind == "company"; }

MarketResult<Market> marketOf(const BusinessCalendar& cal, const std::string& fileName) {
    using R = MarketResult<Market>;
    const detail::Source& source = *detail::CalendarData::of(cal).source;
    const toml::table* root = detail::definitionTable(source);
    if (!root || !hasHours(source.kind))
        return R::failure(fileName + ": " + source.code + " is " +
                          (source.kind.empty() ? "a calendar" : "of kind " + source.kind) +
                          ", without hours: a market's definition has kind = \"market\" or "
                          "\"company\"");
    MarketSpec spec;
    spec.code = source.code;
    spec.title = source.title;
    spec.kind = source.kind;
    spec.calendar = cal;
    spec.definition = source.text;
    // A market based on a market starts from its hours; one based on a country's calendar
    // has only that calendar's days to start from.
    std::optional<Market> base;
    if (!source.basedOn.empty()) {
        const DefinitionResult b = calendars::find(source.basedOn);
        if (b && hasHours(detail::CalendarData::of(*b).source->kind)) {
            auto m = markets::find(source.basedOn);
            if (!m) return R::failure(m.error());
            base = std::move(m).value();
        }
    }
    detail::Source rules = source;  // parseRule records the names of the rules it reads
    try {
        detail::readMarketKeys(
            *root, spec,
            [&](const toml::table& t, std::string_view timeKey) {
                std::string relativeId;
                detail::Rule r = detail::parseRule(t, rules, relativeId, {timeKey});
                if (!relativeId.empty()) {
                    const auto& all = rules.rules;
                    const auto it = std::find_if(all.begin(), all.end(), [&](const detail::Rule& x) {
                        return x.id == relativeId;
                    });
                    if (it == all.end())
                        throw detail::MarketFault{t.source().begin,
                                                  "'relative_to' names no rule: '" + relativeId + "'"};
                    r.relative = static_cast<std::int32_t>(it - all.begin());
                }
                return rules.ruleDays(r, kFirstRuleYear, kLastRuleYear);
            },
            base ? &base->spec() : nullptr);
    } catch (const detail::MarketFault& f) {
        return R::failure(detail::faultText(fileName, f));
    } catch (const detail::DefinitionFault& f) {
        return R::failure(detail::DefinitionContext{fileName}.message(f));
    }
    auto m = Market::create(std::move(spec));
    if (!m) return R::failure(fileName + ": " + m.error());
    return m;
}

}  // namespace

MarketResult<Market> parseMarket(std::string_view text, std::string_view fileName) {
    const DefinitionResult cal = parseCalendar(text, fileName);
    if (!cal) return MarketResult<Market>::failure(cal.error);
    return marketOf(*cal, std::string(fileName));
}

MarketResult<Market> loadMarket(const std::string& path) {
    const DefinitionResult cal = loadCalendar(path);
    if (!cal) return MarketResult<Market>::failure(cal.error);
    return marketOf(*cal, path);
}

namespace markets {

MarketResult<Market> find(std::string_view code) {
    static std::mutex lock;
    static auto* found = new std::map<std::string, Market, std::less<>>();
    {
        std::lock_guard hold(lock);
        if (const auto it = found->find(code); it != found->end()) return it->second;
    }
    const DefinitionResult cal = calendars::find(code);
    if (!cal) return MarketResult<Market>::failure(cal.error);
    auto m = marketOf(*cal, std::string(code) + ".toml");
    if (!m) return m;
    std::lock_guard hold(lock);
    return found->emplace(std::string(code), *m).first->second;
}

std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const std::string& code : calendars::names()) {
        const DefinitionResult cal = calendars::find(code);
        if (cal && hasHours(detail::CalendarData::of(*cal).source->kind)) out.push_back(code);
    }
    return out;
}

}  // namespace markets

}  // namespace vok
