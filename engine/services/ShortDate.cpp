/*
 * Turns a date into text by looking up a culture's pattern and joining day, month and year in its
 * order. Names pass through NormaliseCultureName before they are compared, so the spellings of the
 * environment and of callers meet the table in one form. The current culture sits in a slot that
 * is filled from the environment on first use and emptied again by setting an empty name.
 */
#include "engine/services/ShortDate.h"

#include <array>
#include <cstdlib>
#include <fmt/core.h>
#include <optional>

namespace engine {
namespace {

// How one culture writes a short date: the order of the three parts, the separator, and whether
// day and month take a leading zero.
enum class Order { MonthDayYear, DayMonthYear, YearMonthDay };

struct ShortPattern {
    std::string_view culture;
    Order order;
    std::string_view separator;
    bool padDay;
    bool padMonth;
};

// Kept out of the table, as the answer when neither the culture nor its language is found there.
constexpr ShortPattern invariant{"", Order::MonthDayYear, "/", true, true};

// Names must be in normalised form, since they are compared exactly. The order counts too: the
// first entry of a language serves its other regions, so "en" and "en-NZ" are written like en-US.
constexpr std::array<ShortPattern, 16> patterns{{
    {"en-US", Order::MonthDayYear, "/", false, false},
    {"en-GB", Order::DayMonthYear, "/", true, true},
    {"en-AU", Order::DayMonthYear, "/", false, false},
    {"en-CA", Order::YearMonthDay, "-", true, true},
    {"fr-FR", Order::DayMonthYear, "/", true, true},
    {"de-DE", Order::DayMonthYear, ".", true, true},
    {"es-ES", Order::DayMonthYear, "/", false, false},
    {"it-IT", Order::DayMonthYear, "/", true, true},
    {"pt-BR", Order::DayMonthYear, "/", true, true},
    {"nl-NL", Order::DayMonthYear, "-", false, false},
    {"ru-RU", Order::DayMonthYear, ".", true, true},
    {"pl-PL", Order::DayMonthYear, ".", true, true},
    {"sv-SE", Order::YearMonthDay, "-", true, true},
    {"ja-JP", Order::YearMonthDay, "/", true, true},
    {"zh-CN", Order::YearMonthDay, "/", false, false},
    {"ko-KR", Order::YearMonthDay, ". ", false, false},
}};

// Tries the full name, then the language before the first '-'. The result refers to constant data
// and stays valid.
const ShortPattern& PatternOf(std::string_view culture) {
    const std::string name = NormaliseCultureName(culture);
    for (const ShortPattern& pattern : patterns) {
        if (pattern.culture == name) {
            return pattern;
        }
    }
    // A language alone, or a region the table lacks: the first culture of the language.
    const std::string_view language = std::string_view(name).substr(0, name.find('-'));
    if (!language.empty()) {
        for (const ShortPattern& pattern : patterns) {
            if (pattern.culture.substr(0, pattern.culture.find('-')) == language) {
                return pattern;
            }
        }
    }
    return invariant;
}

// The first variable that is set and not empty decides, even when it is "C" or "POSIX"; the later
// ones are then not looked at. An empty result leads to the invariant pattern.
std::string EnvironmentCulture() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            const std::string_view text(value);
            if (text == "C" || text == "POSIX") {
                return {};
            }
            return NormaliseCultureName(text);
        }
    }
    return {};
}

// An unset slot means not asked yet, which differs from an empty culture, the result of a "C"
// environment.
std::optional<std::string>& CultureSlot() {
    static std::optional<std::string> culture;
    return culture;
}

// Changes ASCII letters only, whatever the C locale in force; other bytes pass unchanged.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string NormaliseCultureName(std::string_view name) {
    // Without an encoding or modifier this is npos and the whole name is kept; "de_DE@euro" is cut
    // to "de_DE".
    const std::size_t end = name.find_first_of(".@");
    name = name.substr(0, end);
    std::string normal;
    normal.reserve(name.size());
    bool inRegion = false;
    for (const char c : name) {
        if (c == '_' || c == '-') {
            inRegion = true;
            normal.push_back('-');
        } else {
            normal.push_back(inRegion ? Upper(c) : Lower(c));
        }
    }
    return normal;
}

std::string FormatShortDate(const DateTime& date, std::string_view culture) {
    const ShortPattern& pattern = PatternOf(culture);
    const std::string day = pattern.padDay ? fmt::format("{:02}", date.day) : fmt::format("{}", date.day);
    const std::string month =
        pattern.padMonth ? fmt::format("{:02}", date.month) : fmt::format("{}", date.month);
    const std::string year = fmt::format("{:04}", date.year);
    const std::string_view sep = pattern.separator;
    switch (pattern.order) {
    case Order::MonthDayYear:
        return fmt::format("{}{}{}{}{}", month, sep, day, sep, year);
    case Order::DayMonthYear:
        return fmt::format("{}{}{}{}{}", day, sep, month, sep, year);
    case Order::YearMonthDay:
        // Leaves the switch for the year-first form below, which may need a closing dot: 14 May
        // 2024 in ko-KR is "2024. 5. 14."
        break;
    }
    // Korean writes a closing dot after the day as well.
    const std::string_view closing = sep == ". " ? "." : "";
    return fmt::format("{}{}{}{}{}{}", year, sep, month, sep, day, closing);
}

std::string FormatShortDate(const DateTime& date) {
    return FormatShortDate(date, CurrentCulture());
}

// The environment is read once and remembered. The reference is good only until the next
// SetCurrentCulture, which can replace or destroy the string.
const std::string& CurrentCulture() {
    std::optional<std::string>& slot = CultureSlot();
    if (!slot) {
        slot = EnvironmentCulture();
    }
    return *slot;
}

void SetCurrentCulture(std::string_view culture) {
    if (culture.empty()) {
        CultureSlot().reset();
        return;
    }
    CultureSlot() = NormaliseCultureName(culture);
}

} // namespace engine
