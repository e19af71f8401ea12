// The cell settings record: its defaults, every field read from its own name, bad records, and
// the shipped default record.
#include "game/board/CellSetting.h"

#include "engine/records/RecordReader.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace {

using ::testing::ElementsAre;

// Expected values for one record. The tests fill it by position, so the order of these floats
// matters: in {1.5f, 0.5f, 12.0f, 4.0f, 0.75f} the 12 is the fall distance.
struct Fields {
    float throwDistance, throwTime, fallDistance, fallTime, fallDelay;
};

void ExpectFields(const CellSetting& setting, const Fields& expected) {
    EXPECT_FLOAT_EQ(setting.ThrowDistance(), expected.throwDistance);
    EXPECT_FLOAT_EQ(setting.ThrowTime(), expected.throwTime);
    EXPECT_FLOAT_EQ(setting.FallDistance(), expected.fallDistance);
    EXPECT_FLOAT_EQ(setting.FallTime(), expected.fallTime);
    EXPECT_FLOAT_EQ(setting.FallDelay(), expected.fallDelay);
}

constexpr Fields defaults{1.0f, 0.3f, 20.0f, 2.0f, 0.2f};

TEST(CellSetting, RecordsReadEachFieldAndKeepTheDefaultsOfTheRest) {
    struct Case {
        const char* text;
        Fields expected;
    };
    // The empty record must leave each default in place. The full one gives each field a number
    // that differs from its default and from the other four, so a field that is skipped or read
    // under another field's name fails the comparison.
    const Case cases[] = {
        {"{}", defaults},
        {R"({"throwDistance": 1.5, "throwTime": 0.5, "fallDistance": 12, "fallTime": 4, "fallDelay": 0.75})",
         {1.5f, 0.5f, 12.0f, 4.0f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto reader = engine::RecordReader::FromText("data/cells/trial.json", c.text);
        CellSetting setting("trial");
        setting.Read(reader);
        EXPECT_TRUE(reader.Finish()) << ::testing::PrintToString(reader.Errors());
        ExpectFields(setting, c.expected);
    }
}

TEST(CellSetting, BadRecordsNameFileFieldAndValue) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {R"({"throwTime": "quick"})", R"(data/cells/bad.json: field "throwTime": "quick" is not a number)"},
        {R"({"fallDelays": 1})",
         R"(data/cells/bad.json: field "fallDelays": 1 is not a field of this record)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto reader = engine::RecordReader::FromText("data/cells/bad.json", c.text);
        CellSetting setting("bad");
        setting.Read(reader);
        EXPECT_FALSE(reader.Finish());
        // ElementsAre with one entry demands exactly one error, so a second complaint about the
        // same record fails too.
        EXPECT_THAT(reader.Errors(), ElementsAre(c.error));
    }
}

TEST(CellSetting, ShippedDefaultRecordHoldsTheDefaults) {
    auto reader =
        engine::RecordReader::FromFile(std::filesystem::path(DECKLINE_DATA_DIR) / "cells/default.json");
    CellSetting setting("default");
    setting.Read(reader);
    // This has to stop the test: a setting that read nothing still holds the defaults, so the
    // comparison below would pass even if the record could not be used.
    ASSERT_TRUE(reader.Finish()) << ::testing::PrintToString(reader.Errors());
    ExpectFields(setting, defaults);
}

} // namespace
