// Short dates in the cultures the game may run in, the culture names the environment gives,
// and the fallback for a culture nobody knows.
#include "engine/services/ShortDate.h"

#include <gtest/gtest.h>
#include <string>

namespace engine {
namespace {

TEST(ShortDate, EachCultureWritesItsOwnShortPattern) {
    struct Case {
        const char* culture;
        DateTime date;
        const char* expected;
    };
    const Case cases[] = {
        {"en-US", DateTime{2024, 5, 14}, "5/14/2024"},
        {"en-US", DateTime{}, "1/1/0001"}, // the smallest date
        {"en-US", DateTime{2024, 12, 3}, "12/3/2024"},
        {"en-GB", DateTime{2024, 5, 4}, "04/05/2024"},
        {"de-DE", DateTime{2024, 5, 14}, "14.05.2024"},
        {"ja-JP", DateTime{2024, 5, 14}, "2024/05/14"},
        {"ko-KR", DateTime{2024, 5, 14}, "2024. 5. 14."},
        {"en_US.UTF-8", DateTime{2024, 5, 14}, "5/14/2024"}, // as the environment names it
        {"de", DateTime{2024, 5, 14}, "14.05.2024"},         // a language alone
        {"en-NZ", DateTime{2024, 5, 14}, "5/14/2024"},       // a region the table lacks
        {"xx-YY", DateTime{2024, 5, 14}, "05/14/2024"},      // nobody knows it: the invariant form
        {"", DateTime{2024, 5, 14}, "05/14/2024"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatShortDate(c.date, c.culture), c.expected) << c.culture;
    }
}

TEST(ShortDate, TheCurrentCultureIsUsedUntilReplaced) {
    SetCurrentCulture("de_DE.UTF-8");
    EXPECT_EQ(CurrentCulture(), "de-DE");
    EXPECT_EQ(FormatShortDate(DateTime{2024, 5, 14}), "14.05.2024");
    SetCurrentCulture("en-US");
    EXPECT_EQ(FormatShortDate(DateTime{2024, 5, 14}), "5/14/2024");
    SetCurrentCulture({});
}

} // namespace
} // namespace engine
