#include "engine/records/JsonText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::json;
using engine::ShortJsonText;

// The bytes of U+FFFD, which stands in a message for bytes that are not UTF-8.
const std::string replacement = "\xEF\xBF\xBD";

struct Shown {
    const char* what;
    Json value;
    std::size_t longest;
    std::string text;
};

TEST(ShortJsonTextTest, ShowsValuesCompactAndCutsLongOnesBetweenCharacters) {
    const std::vector<Shown> cases = {
        {"a short object as written", Json::parse(R"({"a": [1, 2.5, true, null], "b": "x"})"), 60,
         R"({"a":[1,2.5,true,null],"b":"x"})"},
        {"exactly as long as allowed", Json("abcd"), 6, R"("abcd")"},
        {"one character too long", Json("abcde"), 6, R"("abcde...)"},
        {"a long list", Json(std::vector<int>(100, 7)), 10, "[7,7,7,7,7..."},
        // "é" is two bytes; a cut after the first of them would leave half a character.
        {"a cut inside a two-byte character", Json("ééé"), 4, "\"é..."},
    };
    for (const Shown& shown : cases) {
        EXPECT_EQ(ShortJsonText(shown.value, shown.longest), shown.text) << shown.what;
    }
}

// A text or a key that is not UTF-8 cannot be written as JSON: the plain dump throws. A message
// about such a value must still be made, with the bad bytes replaced.
TEST(ShortJsonTextTest, ShowsBytesThatAreNotUtf8InsteadOfThrowing) {
    const std::vector<Shown> cases = {
        {"a text",
         Json(std::string("a\xFF"
                          "b")),
         60, "\"a" + replacement + "b\""},
        {"a key", Json{{std::string("k\xC3"), 1}}, 60, "{\"k" + replacement + "\":1}"},
        {"deep in a list", Json::array({1, Json::array({std::string("\x80")})}), 60,
         "[1,[\"" + replacement + "\"]]"},
    };
    for (const Shown& shown : cases) {
        EXPECT_THROW(static_cast<void>(shown.value.dump()), Json::type_error) << shown.what;
        std::string text;
        EXPECT_NO_THROW(text = ShortJsonText(shown.value, shown.longest)) << shown.what;
        EXPECT_EQ(text, shown.text) << shown.what;
    }
}

} // namespace
