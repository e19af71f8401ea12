/*
 * Runs the level library against record files on disk and pins down which records it accepts,
 * which it refuses and the exact text of each refusal. Most tests write JSON into a temporary
 * folder that lives as long as the test, load a single record or the whole library from it, and
 * compare the result with the returned errors and the captured log. Paths returned by the folder's
 * write method are reused to build the expected messages, because each message starts with the
 * file concerned. Two further groups load the shipped data and read difficulty bands straight from
 * text without touching the disk.
 */
#include "game/levels/LevelLibrary.h"

#include "engine/records/RecordReader.h"
#include "engine/scene/Log.h"

#include <cstdlib>
#include <fmt/core.h>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using KV::LevelManagement::LevelLibrary;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A data folder of its own for one test, with the default card settings that levels refer to.
class DataFolder {
public:
    // Makes the folder at once, so a test can write records as soon as the object exists.
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "deckline-levels-XXXXXX").string();
        // mkdtemp replaces the six X characters in place with a unique suffix and creates the
        // folder, which is why the pattern is a writable string and path_ is taken from it only
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary folder";
        }
        path_ = pattern;
        // A record without an itemSettings field refers to "default", and a reference to absent
        // card settings is an error. Without this file even the record {} would be refused.
        Write("cards/default.json", "{}");
    }
    ~DataFolder() {
        // The overload taking an error code reports a failed removal through it instead of
        // throwing. An exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // Two objects sharing one path would both delete it, the first while the second may still be
    // in use.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    // Creates the parent folders as needed and returns the full path, which tests pass on to the
    // loader or put into expected messages. The path has to be relative, because joining an
    // absolute one would discard path_ and write outside the folder.
    std::filesystem::path Write(const std::string& relative, std::string_view text) const {
        auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read as soon as the path is returned. Binary mode keeps the bytes
        // exactly as given.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

TEST(LevelRecord, EmptyRecordTakesEveryDefault) {
    DataFolder data;
    // A record may live outside the data folder; its references are still found in it.
    const auto file = data.Write("scratch/Level_X.json", "{}");
    const auto level = LevelLibrary::LoadLevelFile(file, data.Path());
    ASSERT_NE(level, nullptr);
    // The name comes from the file name without its extension, not from a field in the record.
    EXPECT_EQ(level->Name(), "Level_X");
    EXPECT_EQ(level->Seed(), 0);
    EXPECT_EQ(level->Width(), 6);
    EXPECT_EQ(level->Height(), 5);
    EXPECT_EQ(level->SpawnQuantityLimit(), 100);
    EXPECT_EQ(level->WidthSpacing(), 4.0f);
    EXPECT_EQ(level->HeightSpacing(), 8.0f);
    EXPECT_TRUE(level->ScrollGrid());
    EXPECT_EQ(level->ScrollSpeed(), 1.0f);
    EXPECT_EQ(level->AccelerationFactor(), 2.0f);
    EXPECT_FALSE(level->InvertLevel());
    EXPECT_EQ(level->SpawnOffset(), 1.0f);
    EXPECT_EQ(level->UIFtueName(), "");
    EXPECT_EQ(level->ItemSettingsName(), "default");
    EXPECT_EQ(level->MinValue(), EntityValue::Two);
    EXPECT_EQ(level->MaxValue(), EntityValue::Ten);
    EXPECT_EQ(level->PositionOffset(), 0.7f);
    EXPECT_EQ(level->RotationOffset(), 180.0f);
    EXPECT_EQ(level->GameTime(), 320.0f);
    EXPECT_EQ(level->LifeCount(), 3);
    EXPECT_EQ(level->InventorySize(), 3);
    EXPECT_EQ(level->InventorySpacing(), 4.0f);
    EXPECT_EQ(level->InventoryVerticalOffset(), 1.7f);
    EXPECT_EQ(level->FreezeRate(), 3.0f);
    EXPECT_EQ(level->RewindRate(), 3.0f);
    EXPECT_EQ(level->BombRate(), 3.0f);
    EXPECT_EQ(level->FreezeTime(), 2.0f);
    EXPECT_EQ(level->RewindTime(), 1.0f);
    EXPECT_EQ(level->RewindSpeed(), 2.0f);
}

TEST(LevelRecord, EveryFieldReadsItsOwnKey) {
    DataFolder data;
    // The record below refers to these card settings by name, so they must exist before it is
    // loaded.
    data.Write("cards/fancy.json", "{}");
    // Every value differs from its default and from its neighbours, so a swapped key shows.
    const auto file = data.Write("levels/Level_09.json", R"({
        "seed": 42, "width": 4, "height": 7, "spawnQuantityLimit": 60, "widthSpacing": 3.5,
        "heightSpacing": 6.5, "scrollGrid": false, "scrollSpeed": 0.25, "accelerationFactor": 1.5,
        "invertLevel": true, "spawnOffset": 0.75, "uiftue": "TapHint", "itemSettings": "fancy",
        "minValue": "Three", "maxValue": 12, "posOffset": 0.5, "rotOffset": 90, "gameTime": 200,
        "lifeCount": 5, "inventorySize": 4, "inventorySpacing": 3.25, "inventoryVerticalOffset": 2.25,
        "freezeRate": 11, "rewindRate": 12, "bombRate": 13, "freezeTime": 2.5, "rewindTime": 1.25,
        "rewindSpeed": 3.75 })");
    std::vector<std::string> errors;
    const auto level = LevelLibrary::LoadLevelFile(file, data.Path(), &errors);
    // On a refusal the collected errors are printed, which names the offending field instead of
    // showing just a null pointer.
    ASSERT_NE(level, nullptr) << ::testing::PrintToString(errors);
    EXPECT_EQ(level->Seed(), 42);
    EXPECT_EQ(level->Width(), 4);
    EXPECT_EQ(level->Height(), 7);
    EXPECT_EQ(level->SpawnQuantityLimit(), 60);
    EXPECT_EQ(level->WidthSpacing(), 3.5f);
    EXPECT_EQ(level->HeightSpacing(), 6.5f);
    EXPECT_FALSE(level->ScrollGrid());
    EXPECT_EQ(level->ScrollSpeed(), 0.25f);
    EXPECT_EQ(level->AccelerationFactor(), 1.5f);
    EXPECT_TRUE(level->InvertLevel());
    EXPECT_EQ(level->SpawnOffset(), 0.75f);
    EXPECT_EQ(level->UIFtueName(), "TapHint");
    EXPECT_EQ(level->ItemSettingsName(), "fancy");
    EXPECT_EQ(level->MinValue(), EntityValue::Three);
    // Card values may be given by name or by number: minValue above is the text "Three", while 12
    // stands for Queen.
    EXPECT_EQ(level->MaxValue(), EntityValue::Queen);
    EXPECT_EQ(level->PositionOffset(), 0.5f);
    EXPECT_EQ(level->RotationOffset(), 90.0f);
    EXPECT_EQ(level->GameTime(), 200.0f);
    EXPECT_EQ(level->LifeCount(), 5);
    EXPECT_EQ(level->InventorySize(), 4);
    EXPECT_EQ(level->InventorySpacing(), 3.25f);
    EXPECT_EQ(level->InventoryVerticalOffset(), 2.25f);
    EXPECT_EQ(level->FreezeRate(), 11.0f);
    EXPECT_EQ(level->RewindRate(), 12.0f);
    EXPECT_EQ(level->BombRate(), 13.0f);
    EXPECT_EQ(level->FreezeTime(), 2.5f);
    EXPECT_EQ(level->RewindTime(), 1.25f);
    EXPECT_EQ(level->RewindSpeed(), 3.75f);
}

// One row of the refusal table: a complete record text and the problems it must produce, in the
// order the loader reports them. A {cards} marker in a problem stands for the folder of card
// settings.
struct BadLevel {
    const char* text;
    std::vector<std::string> problems; // each after "<file>: "

    // GoogleTest finds this function by argument lookup and names a failing row by its JSON text,
    // where it would otherwise print the raw bytes of the struct.
    friend void PrintTo(const BadLevel& bad, std::ostream* out) { *out << bad.text; }
};

class BadLevelRecord : public ::testing::TestWithParam<BadLevel> {};

// A refused record is not given out, and each problem is logged at error level with the file.
TEST_P(BadLevelRecord, IsRefusedWithItsExactMessage) {
    DataFolder data;
    const auto file = data.Write("levels/Level_03.json", GetParam().text);
    std::vector<std::string> expected;
    for (const auto& problem : GetParam().problems) {
        auto text = file.string() + ": " + problem;
        // The card-settings path is only known once the folder exists.
        if (const auto at = text.find("{cards}"); at != std::string::npos) {
            // The 7 is the length of the marker "{cards}". Only its first occurrence is replaced,
            // which is enough as long as a problem mentions the folder once.
            text.replace(at, 7, (data.Path() / "cards").string());
        }
        expected.push_back(text);
    }

    // The capture has to exist before the load, since it is there to collect what the load logs.
    engine::LogCapture log;
    std::vector<std::string> errors;
    EXPECT_EQ(LevelLibrary::LoadLevelFile(file, data.Path(), &errors), nullptr);
    // Comparing whole vectors also fixes the number and the order of the problems, so an extra or
    // swapped message fails.
    EXPECT_EQ(errors, expected);
    for (const auto& text : expected) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, text)) << text;
    }
    // Together with the loop above, this rules out error lines beyond the expected ones.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), static_cast<int>(expected.size()));
}

// Problems follow the order in which fields are read, not their order in the JSON: the last row
// gives freezeTime first but expects posOffset first. Values are echoed as parsed, so 1e6 appears
// as 1000000.0. Some rows test fields against each other: a 5 x 6 board needs 30 cards, so a limit
// of 20 is too low. The product 46340 x 46340 = 2147395600 still fits in a 32-bit int, so that row
// shows the bounds acting without any overflow. Column 13 of the invalid JSON is the brace after
// the trailing comma.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelRecord,
    ::testing::Values(
        BadLevel{R"({"colour": "red"})", {R"(field "colour": "red" is not a field of this record)"}},
        // The authored spelling is "height"; the old one is just an unknown field.
        BadLevel{R"({"heigh": 5})", {R"(field "heigh": 5 is not a field of this record)"}},
        BadLevel{R"({"width": "six"})", {R"(field "width": "six" is not a whole number)"}},
        BadLevel{R"({"scrollGrid": "yes"})", {R"(field "scrollGrid": "yes" is not true or false)"}},
        BadLevel{R"({"uiftue": 5})", {R"(field "uiftue": 5 is not a text)"}},
        BadLevel{R"({"freezeRate": 140})", {R"(field "freezeRate": 140 is out of range 0 to 100)"}},
        BadLevel{R"({"bombRate": -1})", {R"(field "bombRate": -1 is out of range 0 to 100)"}},
        BadLevel{
            R"({"minValue": "Eleven"})",
            {R"(field "minValue": "Eleven" is not one of Ace (1), Two (2), Three (3), Four (4), Five (5), )"
             R"(Six (6), Seven (7), Eight (8), Nine (9), Ten (10), Jack (11), Queen (12), King (13), )"
             R"(Freeze (14), Rewind (15), Bomb (16))"}},
        BadLevel{R"({"maxValue": "Bomb"})",
                 {R"(field "maxValue": "Bomb" is not a normal card value (Ace to King))"}},
        BadLevel{R"({"minValue": "Five", "maxValue": "Three"})",
                 {R"(field "maxValue": "Three" is below minValue "Five")"}},
        BadLevel{R"({"itemSettings": "../x"})",
                 {R"(field "itemSettings": "../x" is not a plain record name (a file name without '/', '\' )"
                  R"(or "..", not empty and not starting with '.'))"}},
        BadLevel{R"({"itemSettings": "fancy"})",
                 {R"(field "itemSettings": "fancy" has no record file {cards}/fancy.json)"}},
        BadLevel{R"({"width": 5, "height": 6, "spawnQuantityLimit": 20})",
                 {R"(field "spawnQuantityLimit": 20 is below width x height = 30)"}},
        // A width below 1 is reported as such; the board-size check then has nothing to say.
        BadLevel{R"({"width": 0, "spawnQuantityLimit": 0})", {R"(field "width": 0 is below 1)"}},
        BadLevel{R"({"height": -2})", {R"(field "height": -2 is below 1)"}},
        BadLevel{R"({"inventorySize": 0})", {R"(field "inventorySize": 0 is below 1)"}},
        BadLevel{R"({"freezeRate": 101, "lives": 2})",
                 {R"(field "freezeRate": 101 is out of range 0 to 100)",
                  R"(field "lives": 2 is not a field of this record)"}},
        BadLevel{R"({"width": 3,})", {"is not valid JSON (line 1, column 13)"}},
        // Every size and count has a bound a real level stays far within; beyond it a board, a
        // bar or a row of life icons would only exhaust the machine.
        BadLevel{R"({"width": 46340, "height": 46340, "spawnQuantityLimit": 2147395600})",
                 {R"(field "width": 46340 is above 100, the most a level may have)",
                  R"(field "height": 46340 is above 1000, the most a level may have)",
                  R"(field "spawnQuantityLimit": 2147395600 is above 20000, the most a level may have)"}},
        BadLevel{R"({"width": 3, "height": 4, "spawnQuantityLimit": 2147483647})",
                 {R"(field "spawnQuantityLimit": 2147483647 is above 20000, the most a level may have)"}},
        BadLevel{R"({"lifeCount": 2147483647, "inventorySize": 1000000})",
                 {R"(field "lifeCount": 2147483647 is above 10, the most a level may have)",
                  R"(field "inventorySize": 1000000 is above 10, the most a level may have)"}},
        BadLevel{R"({"lifeCount": 0})", {R"(field "lifeCount": 0 is below 1)"}},
        BadLevel{R"({"gameTime": 0})", {R"(field "gameTime": 0 is out of range 1 to 86400)"}},
        BadLevel{R"({"gameTime": 3e38})", {R"(field "gameTime": 3e+38 is out of range 1 to 86400)"}},
        BadLevel{R"({"scrollSpeed": -1, "rewindSpeed": -2, "accelerationFactor": 1e6})",
                 {R"(field "scrollSpeed": -1 is out of range 0 to 100)",
                  R"(field "accelerationFactor": 1000000.0 is out of range 0 to 100)",
                  R"(field "rewindSpeed": -2 is out of range 0 to 100)"}},
        BadLevel{R"({"widthSpacing": -4, "heightSpacing": 1e9, "inventorySpacing": -0.5})",
                 {R"(field "widthSpacing": -4 is out of range 0 to 100)",
                  R"(field "heightSpacing": 1000000000.0 is out of range 0 to 100)",
                  R"(field "inventorySpacing": -0.5 is out of range 0 to 100)"}},
        BadLevel{R"({"freezeTime": -1, "rewindTime": 1e5, "posOffset": -1, "rotOffset": 720})",
                 {R"(field "posOffset": -1 is out of range 0 to 100)",
                  R"(field "rotOffset": 720 is out of range 0 to 360)",
                  R"(field "freezeTime": -1 is out of range 0 to 60)",
                  R"(field "rewindTime": 100000.0 is out of range 0 to 60)"}}));

class LevelLibraryLoad : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so records written by one test are not there
    // for the next.
    DataFolder data;
};

// Mixes good, broken, absent, badly named and repeated entries in one list, to show that each bad
// entry costs only itself and that the good ones keep their order.
TEST_F(LevelLibraryLoad, BadLevelsAreLeftOutOfTheMainList) {
    data.Write("levels/main.json",
               R"({"levels": ["Level_A", "Broken", "Missing", "../x", "Level_A", "Level_B",
                                                  "Broken"]})");
    data.Write("levels/Level_A.json", R"({"width": 3, "height": 3, "spawnQuantityLimit": 9})");
    data.Write("levels/Level_B.json", R"({"seed": 5})");
    // The path is kept because the expected message has to begin with it.
    const auto broken = data.Write("levels/Broken.json", R"({"bombRate": 200})");
    data.Write("bands/Easy.json", R"({"difficulty": "Easy", "minLanes": 3})");
    const auto odd = data.Write("bands/Odd.json", R"({"minLanes": 6})");
    // A file without the .json extension in the bands folder is passed over: it yields neither a
    // band nor an error.
    data.Write("bands/notes.txt", "not a band");

    engine::LogCapture log;
    LevelLibrary library;
    // Load returns false as soon as something was refused, yet the good levels and bands remain
    // available, as the checks below show.
    EXPECT_FALSE(library.Load(data.Path()));

    const auto mainList = data.Path() / "levels" / "main.json";
    // The order shows the stages of a load. The badly named entry is reported first, while the
    // list itself is read, then the listed records in list order, Broken before Missing, and the
    // bands come last. Broken is listed twice but reported once.
    EXPECT_THAT(
        library.Errors(),
        ElementsAre(
            mainList.string() +
                R"(: field "levels[3]": "../x" is not a plain record name (a file name without '/', '\' )"
                R"(or "..", not empty and not starting with '.'))",
            broken.string() + R"(: field "bombRate": 200 is out of range 0 to 100)",
            mainList.string() + R"(: field "levels": "Missing" has no record file )" +
                (data.Path() / "levels" / "Missing.json").string(),
            odd.string() + R"(: field "minLanes": 6 is out of range 3 to 5)"));
    // Four problems give four log lines, so none is logged a second time.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4);

    LevelData* a = library.FindLevel("Level_A");
    LevelData* b = library.FindLevel("Level_B");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(library.FindLevel("Broken"), nullptr);
    // Seven entries shrink to three: the two mentions of Level_A share one record and Level_B
    // follows. Level_B therefore has index 2, although it stood at position 5 in the file.
    EXPECT_THAT(library.MainLevels().LevelDatas(), ElementsAre(a, a, b));
    EXPECT_EQ(library.MainLevels().GetIndex(b), 2);
    // A level listed twice is played twice, which is rarely meant: the list says so.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             mainList.string() +
                                 R"(: field "levels": "Level_A" is listed more than once; it is )"
                                 R"(played at each place)"));
    // Broken is repeated as well, but only Level_A draws the warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(b->Seed(), 5);

    // Easy is the only band that passed, because minLanes 6 in Odd lies outside 3 to 5 and refuses
    // that whole band.
    ASSERT_EQ(library.Bands().size(), 1u);
    EXPECT_EQ(library.FindBand("Easy"), library.Bands()[0]);
    EXPECT_EQ(library.FindBand("Odd"), nullptr);
}

// The main list holds 10,000 levels at most; a longer one is refused.
TEST_F(LevelLibraryLoad, AMainListBeyondItsBoundIsRefused) {
    data.Write("levels/Level_A.json", R"({"width": 3, "height": 3, "spawnQuantityLimit": 9})");
    // The two counts sit on either side of the bound: 10000 must still be accepted and 10001 must
    // not.
    for (const std::size_t count : {std::size_t{10000}, std::size_t{10001}}) {
        std::string list = R"({"levels": ["Level_A")";
        // The list already holds one name, so starting at 1 brings it to exactly count entries.
        // The added names, Level_1 onwards, have no record files.
        for (std::size_t i = 1; i < count; ++i) {
            list += fmt::format(R"(, "Level_{}")", i);
        }
        data.Write("levels/main.json", list + "]}");
        engine::LogCapture log;
        LevelLibrary library;
        // The result is not checked here, because the added names without files make even the
        // accepted list report errors.
        library.Load(data.Path());
        const std::string refusal =
            (data.Path() / "levels" / "main.json").string() +
            R"(: field "levels": 10001 levels is above 10000, the most a list may have)";
        if (count == 10000) {
            // Of the 10000 names only Level_A has a record, so one level remains, and the refusal
            // for length must be absent.
            EXPECT_EQ(library.MainLevels().Count(), 1);
            EXPECT_FALSE(log.Contains(engine::LogLevel::Error, refusal));
        } else {
            // The overlong list is dropped as a whole, so even Level_A is not offered. The refusal
            // is also the only error, which shows that its names were not looked up.
            EXPECT_EQ(library.MainLevels().Count(), 0);
            EXPECT_THAT(library.Errors(), ElementsAre(refusal));
        }
    }
}

TEST_F(LevelLibraryLoad, MissingMainListOffersNoLevels) {
    engine::LogCapture log;
    LevelLibrary library;
    EXPECT_FALSE(library.Load(data.Path()));
    EXPECT_EQ(library.MainLevels().Count(), 0);
    // The folder holds nothing but the default card settings, and still the main list is the only
    // thing reported: a missing bands folder is not an error.
    EXPECT_THAT(library.Errors(), ElementsAre((data.Path() / "levels" / "main.json").string() +
                                              ": there is no such record file"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, library.Errors()[0]));
}

// Guards the data that ships with the game: an edit that breaks a record, the order of the main
// list or a band name fails here.
TEST(ShippedData, LoadsWithoutAnError) {
    engine::LogCapture log;
    LevelLibrary library;
    EXPECT_TRUE(library.Load(DECKLINE_DATA_DIR));
    EXPECT_THAT(library.Errors(), IsEmpty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    std::vector<std::string> names;
    for (const LevelData* level : library.MainLevels().LevelDatas()) {
        names.push_back(level->Name());
    }
    // The main list: Level_01 to Level_30, in order.
    ASSERT_GE(names.size(), 30u);
    // The check runs over the whole list, not just the first 30, so a level added later has to
    // continue the numbering. Index 0 gives Level_01 and index 9 gives Level_10, the numbers being
    // padded to two digits.
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], fmt::format("Level_{:02}", i + 1));
    }

    using Difficulty = DifficultySetting::Difficulty;
    for (const auto& [name, band] :
         {std::pair{"Easy", Difficulty::Easy}, {"Medium", Difficulty::Medium}, {"Hard", Difficulty::Hard}}) {
        // The band is looked up by its record name and then checked for the matching difficulty,
        // so two files with swapped contents would be noticed.
        const DifficultySetting* setting = library.FindBand(name);
        ASSERT_NE(setting, nullptr) << name;
        EXPECT_EQ(setting->difficulty, band) << name;
    }
}

// Reads bands directly from text through a record reader, which tests the field rules without any
// folder.
TEST(DifficultyBand, ReadsBandByNameOrNumberWithinItsRanges) {
    for (const auto& [text, band] :
         {std::pair{R"({"difficulty": "Hard"})", DifficultySetting::Difficulty::Hard},
          {R"({"difficulty": 1})", DifficultySetting::Difficulty::Medium}}) {
        // The file name given here is not opened; it only becomes the prefix of the messages.
        auto reader = engine::RecordReader::FromText("bands/x.json", text);
        DifficultySetting setting("x");
        setting.Read(reader);
        // Finish delivers the verdict on the record, so it has to follow Read.
        EXPECT_TRUE(reader.Finish()) << text;
        EXPECT_EQ(setting.difficulty, band) << text;
    }

    auto reader = engine::RecordReader::FromText(
        "bands/x.json",
        R"({"minLanes": 5, "maxInventory": 2, "maxColors": 10, "minSpawn": 301, "difficulty": 3})");
    // Of the five fields, minLanes 5 and maxColors 10 are acceptable, while the other three break
    // their rules. The difficulty error comes first although that field stands last in the text.
    DifficultySetting setting("x");
    setting.Read(reader);
    reader.Finish();
    EXPECT_THAT(
        reader.Errors(),
        ElementsAre(R"(bands/x.json: field "difficulty": 3 is not one of Easy (0), Medium (1), Hard (2))",
                    R"(bands/x.json: field "maxInventory": 2 is out of range 3 to 5)",
                    R"(bands/x.json: field "minSpawn": 301 is out of range 40 to 300)"));
    // Acceptable fields are stored even when others are refused. The content of a setting
    // therefore does not show whether its record was good; only the reader does.
    EXPECT_EQ(setting.minLanes, 5);
    EXPECT_EQ(setting.maxColors, 10);
}

} // namespace
