/*
 * Checks how JSON records are read into plain fields, by the values left in the targets and the
 * exact error texts. Sample has a field for each kind of read, and ErrorsOf takes it through the
 * full cycle: parse, read the fields, then Finish. Finish has to come last, because it reports the
 * fields that no read asked for. Problems are collected in the reader instead of being thrown, so
 * a single text can show good and bad fields side by side. The closing tests cover reading from
 * disk and the rules that keep record names inside their folder.
 */
#include "engine/records/RecordReader.h"

#include "engine/scene/Log.h"
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Numbered with a gap so that a lookup by position instead of by number shows.
enum class Shade { Light = 0, Dark = 5 };

} // namespace

// A specialization has to be declared in a namespace that encloses engine::EnumNames and before
// Sample::Read first uses it, which is why the unnamed namespace is closed around it.
template <> struct engine::EnumNames<Shade> {
    // These texts are the ones accepted in a record, and the error for a bad value lists them with
    // their numbers, as in "Light (0), Dark (5)".
    static constexpr std::array<EnumEntry<Shade>, 2> entries{
        {{Shade::Light, "Light"}, {Shade::Dark, "Dark"}}};
};

namespace {

using engine::RecordReader;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One record kind with a field of every type, each starting at a value unlike any test input.
struct Sample {
    std::int32_t count = -7;
    std::int32_t rate = 50;
    float speed = -1.0f;
    bool on = false;
    std::string label = "unset";
    Shade shade = Shade::Light;
    std::string ref = "unset";
    std::vector<std::string> refs{"unset"};

    // Asking for a field also marks it as known, so Finish does not report it, even when its value
    // was refused. A field added to Sample needs its read here.
    void Read(RecordReader& reader) {
        reader.Int("count", count);
        // Both bounds are inclusive: the tests accept 0 and 100 and refuse -1 and 140. The count
        // above has no bounds of its own and is held to the 32-bit range.
        reader.Int("rate", rate, 0, 100);
        reader.Float("speed", speed);
        reader.Bool("on", on);
        reader.String("label", label);
        reader.Enum("shade", shade);
        reader.Name("ref", ref);
        reader.NameList("refs", refs);
    }
};

// The path is only a label for the messages; no file is opened. The result of Finish can be
// dropped because a failure shows in the list, which is returned as a copy since the reader ends
// here. When the text does not parse, the reads that follow add no errors of their own.
std::vector<std::string> ErrorsOf(std::string_view text, Sample& sample) {
    auto reader = RecordReader::FromText("data/levels/Level_03.json", text);
    sample.Read(reader);
    reader.Finish();
    return reader.Errors();
}

TEST(RecordReader, ReadsEveryKindOfField) {
    Sample sample;
    const auto errors = ErrorsOf(R"({"count": -12, "rate": 100, "speed": 2.5, "on": true, "label": "Hi",
                                     "shade": "Dark", "ref": "Level_01", "refs": ["a", "b.c", "a"]})",
                                 sample);
    EXPECT_THAT(errors, IsEmpty());
    EXPECT_EQ(sample.count, -12);
    EXPECT_EQ(sample.rate, 100);
    EXPECT_EQ(sample.speed, 2.5f);
    EXPECT_TRUE(sample.on);
    EXPECT_EQ(sample.label, "Hi");
    EXPECT_EQ(sample.shade, Shade::Dark);
    EXPECT_EQ(sample.ref, "Level_01");
    // Order and duplicates are kept; the list is not treated as a set.
    EXPECT_THAT(sample.refs, ElementsAre("a", "b.c", "a"));
}

// A missing field is not an error: the target is left untouched, so a record's defaults are simply
// its initial member values.
TEST(RecordReader, MissingFieldsKeepTheirDefaults) {
    Sample sample;
    EXPECT_THAT(ErrorsOf("{}", sample), IsEmpty());
    EXPECT_EQ(sample.count, -7);
    EXPECT_EQ(sample.rate, 50);
    EXPECT_EQ(sample.speed, -1.0f);
    EXPECT_FALSE(sample.on);
    EXPECT_EQ(sample.label, "unset");
    EXPECT_EQ(sample.shade, Shade::Light);
    EXPECT_EQ(sample.ref, "unset");
    EXPECT_THAT(sample.refs, ElementsAre("unset"));
}

TEST(RecordReader, AcceptsWholeNumbersAsFloatsAndEnumsByNumber) {
    Sample sample;
    // The 5 is the enum's number, not a position; there are only two entries. The rate of 0 is the
    // lower bound itself.
    EXPECT_THAT(ErrorsOf(R"({"speed": 3, "shade": 5, "rate": 0})", sample), IsEmpty());
    EXPECT_EQ(sample.speed, 3.0f);
    EXPECT_EQ(sample.shade, Shade::Dark);
    EXPECT_EQ(sample.rate, 0);
}

struct BadCase {
    const char* text;
    std::vector<std::string> errors;

    // GoogleTest finds this by argument lookup and shows the JSON text of a failing case instead
    // of its raw bytes.
    friend void PrintTo(const BadCase& bad, std::ostream* out) { *out << bad.text; }
};

// Adds nothing of its own; TEST_P needs a fixture class that names the parameter type.
class RecordReaderErrors : public ::testing::TestWithParam<BadCase> {};

// Each case breaks one field; the error names the file, the field and the value, the field is
// not also reported as unknown, and the target keeps its default.
TEST_P(RecordReaderErrors, NameFileFieldAndValue) {
    Sample sample;
    EXPECT_EQ(ErrorsOf(GetParam().text, sample), GetParam().errors);
    const Sample fresh;
    EXPECT_EQ(sample.count, fresh.count);
    EXPECT_EQ(sample.rate, fresh.rate);
    EXPECT_EQ(sample.speed, fresh.speed);
    EXPECT_EQ(sample.on, fresh.on);
    EXPECT_EQ(sample.label, fresh.label);
    EXPECT_EQ(sample.shade, fresh.shade);
    EXPECT_EQ(sample.ref, fresh.ref);
}

// Must match the path that ErrorsOf passes to the reader, since every expected message starts with
// it.
const std::string File = "data/levels/Level_03.json: ";
const std::string Unsafe = "is not a plain record name (a file name without '/', '\\' or \"..\", not empty "
                           "and not starting with '.')";

// Expected values appear as the reader writes them back, not as typed: 1e300 becomes 1e+300, and
// [1, 2] loses its space. The long text is cut after 60 characters, the opening quote and 59 x,
// before the dots. 1e300 is refused because a float ends near 3.4e38. The syntax error is placed
// at the first bad character: two spaces, then "oops" at column 3. Unknown fields come in key
// order, so box precedes colour although the text has them the other way round.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordReaderErrors,
    ::testing::Values(
        BadCase{R"({"count": "six"})", {File + R"(field "count": "six" is not a whole number)"}},
        BadCase{R"({"count": 2.5})", {File + R"(field "count": 2.5 is not a whole number)"}},
        BadCase{R"({"count": 3000000000})",
                {File + R"(field "count": 3000000000 is out of range -2147483648 to 2147483647)"}},
        BadCase{R"({"rate": 140})", {File + R"(field "rate": 140 is out of range 0 to 100)"}},
        BadCase{R"({"rate": -1})", {File + R"(field "rate": -1 is out of range 0 to 100)"}},
        BadCase{R"({"speed": "fast"})", {File + R"(field "speed": "fast" is not a number)"}},
        BadCase{R"({"speed": 1e300})",
                {File + R"(field "speed": 1e+300 is too large for a single-precision number)"}},
        BadCase{R"({"on": 1})", {File + R"(field "on": 1 is not true or false)"}},
        BadCase{R"({"label": ["x"]})", {File + R"(field "label": ["x"] is not a text)"}},
        BadCase{R"({"shade": "Grey"})",
                {File + R"(field "shade": "Grey" is not one of Light (0), Dark (5))"}},
        BadCase{R"({"shade": 1})", {File + R"(field "shade": 1 is not one of Light (0), Dark (5))"}},
        BadCase{R"({"shade": true})", {File + R"(field "shade": true is not one of Light (0), Dark (5))"}},
        BadCase{R"({"ref": "../x"})", {File + R"(field "ref": "../x" )" + Unsafe}},
        BadCase{R"({"ref": "a\\b"})", {File + R"(field "ref": "a\\b" )" + Unsafe}},
        BadCase{R"({"ref": ""})", {File + R"(field "ref": "" )" + Unsafe}},
        BadCase{R"({"refs": "a"})", {File + R"(field "refs": "a" is not a list of record names)"}},
        // Long values are cut short so that one bad field cannot flood the log.
        BadCase{
            R"({"count": "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"})",
            {File + "field \"count\": \"" + std::string(59, 'x') + "... is not a whole number"}},
        BadCase{"{\"count\": 3,\n  oops}", {File + "is not valid JSON (line 2, column 3)"}},
        BadCase{"", {File + "is not valid JSON (line 1, column 1)"}},
        BadCase{"[1, 2]", {File + "holds [1,2], not a JSON object"}},
        BadCase{R"({"colour": "red", "box": {"a": 1}})",
                {File + R"(field "box": {"a":1} is not a field of this record)",
                 File + R"(field "colour": "red" is not a field of this record)"}}));

// Lists and objects nest 32 deep at most; deeper is refused where it starts, before anything
// walks the value (a file nested 50,000 deep once exhausted the stack printing the message).
// Brackets inside texts are text.
TEST(RecordReader, NestingDeeperThanTheLimitIsRefusedWhereItStarts) {
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The outer object is level 1 and the 31 lists fill up to 32, so this still parses. The value
    // has 62 characters; the cut at 60 keeps all 31 opening brackets and 29 closing ones.
    auto deepest = RecordReader::FromText("a.json", "{\"box\": " + nested(31) + "}");
    deepest.Finish();
    EXPECT_THAT(deepest.Errors(), ElementsAre("a.json: field \"box\": " + std::string(31, '[') +
                                              std::string(29, ']') + "... is not a field of this record"));

    for (const std::size_t depth : {std::size_t{32}, std::size_t{50000}}) {
        auto reader = RecordReader::FromText("a.json", "{\"box\":\n " + nested(depth) + "}");
        EXPECT_FALSE(reader.Parsed());
        EXPECT_THAT(reader.Errors(),
                    ElementsAre("a.json: is nested deeper than 32 lists and objects (line 2, "
                                "column 33)"))
            << depth;
    }

    // The escaped quote must not end the text for the depth check: the bracket after it is still
    // part of the label.
    auto texts = RecordReader::FromText("a.json", "{\"label\": \"" + nested(100) + "\\\"[\"}");
    std::string label;
    EXPECT_TRUE(texts.String("label", label));
    EXPECT_EQ(label, nested(100) + "\"[");
}

TEST(RecordReader, ListKeepsItsGoodNamesAndReportsEachBadOne) {
    Sample sample;
    const auto errors = ErrorsOf(R"({"refs": ["a", "../b", 7, "c"]})", sample);
    // The index counts places in the JSON list, not in the result: "c" is at 3 there but ends up
    // second in refs.
    EXPECT_THAT(errors, ElementsAre(File + R"(field "refs[1]": "../b" )" + Unsafe,
                                    File + R"(field "refs[2]": 7 is not a text)"));
    EXPECT_THAT(sample.refs, ElementsAre("a", "c"));
}

TEST(RecordReader, TextListsTakeAnyTextButOnlyTexts) {
    auto reader = RecordReader::FromText("a.json", R"({"lines": ["Come back!", "../not a path", 3]})");
    std::vector<std::string> lines;
    // False means that at least one entry was refused; the good ones are stored all the same. The
    // path-like text passes because only names have to be plain.
    EXPECT_FALSE(reader.StringList("lines", lines));
    EXPECT_THAT(lines, ElementsAre("Come back!", "../not a path"));
    EXPECT_THAT(reader.Errors(), ElementsAre(R"(a.json: field "lines[2]": 3 is not a text)"));
}

TEST(RecordReader, OwnChecksUseTheSameFormAndFinishReportsOnce) {
    auto reader = RecordReader::FromText("a.json", R"({"width": 0, "extra": 1})");
    std::int32_t width = 6;
    // Zero is a valid whole number and no bounds are given, so this read succeeds and the record's
    // own rule has to refuse it through Fail.
    reader.Int("width", width);
    reader.Fail("width", std::to_string(width), "is below 1");
    EXPECT_FALSE(reader.Finish());
    // The second call still answers false but must not add the error about "extra" again.
    EXPECT_FALSE(reader.Finish());
    EXPECT_THAT(reader.Errors(), ElementsAre(R"(a.json: field "width": 0 is below 1)",
                                             R"(a.json: field "extra": 1 is not a field of this record)"));
    // Gives a text the same quotes and escapes that the reader's own messages use.
    EXPECT_EQ(RecordReader::Quoted("say \"hi\""), R"("say \"hi\"")");
}

using engine::testing::TempFolder;

TEST(RecordReader, ReadsFilesAndNamesMissingOnes) {
    TempFolder folder;
    const auto file = folder.Path() / "Level_01.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reader opens the file.
    std::ofstream(file) << R"({"count": 4})";

    auto reader = RecordReader::FromFile(file);
    std::int32_t count = 0;
    reader.Int("count", count);
    EXPECT_TRUE(reader.Finish());
    EXPECT_TRUE(reader.Parsed());
    EXPECT_EQ(count, 4);

    const auto missing = folder.Path() / "Level_02.json";
    // A missing file does not throw; it leaves a reader that is not parsed and holds one error
    // with the full path.
    auto absent = RecordReader::FromFile(missing);
    EXPECT_FALSE(absent.Parsed());
    EXPECT_THAT(absent.Errors(), ElementsAre(missing.string() + ": there is no such record file"));
}

TEST(RecordNames, OnlyPlainFileNamesAreSafe) {
    for (const std::string_view name : {"Level_01", "default", "a.b", "Easy-2"}) {
        EXPECT_TRUE(engine::IsSafeRecordName(name)) << name;
    }
    using namespace std::string_view_literals;
    // The sv suffix keeps the length: "a\0b" stays three characters, while a plain literal would
    // stop at the null and pass as "a". "a..b" is refused too, as two dots in a row are not
    // allowed anywhere in a name.
    for (const std::string_view name : {""sv, "."sv, ".."sv, ".hidden"sv, "../x"sv, "x/.."sv, "a/b"sv,
                                        "/abs"sv, "a\\b"sv, "a..b"sv, "a\0b"sv}) {
        EXPECT_FALSE(engine::IsSafeRecordName(name)) << name;
    }
}

TEST(RecordNames, PathStaysInItsKindFolder) {
    EXPECT_EQ(engine::RecordPath("data", "cards", "default"),
              std::filesystem::path("data/cards/default.json"));

    engine::LogCapture log;
    EXPECT_EQ(engine::RecordPath("data", "cards", "../../etc/passwd"), std::nullopt);
    // The kind is checked like the name; with ".." let through, the path would leave the data
    // folder. Each refusal logs one error.
    EXPECT_EQ(engine::RecordPath("data", "..", "default"), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

} // namespace
