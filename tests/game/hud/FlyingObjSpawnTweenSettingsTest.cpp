// The coin-burst settings record: the defaults of a new record, every authored field, the
// problems an author can make, and the three shipped records.
#include "game/hud/FlyingObjSpawnTweenSettings.h"

#include "app/HomeExtras.h"
#include "engine/scene/Log.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// An empty JSON object is a valid record. Its name is the file name without folder and extension,
// so "coins/Empty.json" becomes "Empty", and the getters then return the defaults.
TEST(FlyingObjSpawnTweenSettings, ANewRecordWaitsAQuarterSecondAndGrowsInATenth) {
    std::vector<std::string> errors;
    const auto settings = FlyingObjSpawnTweenSettings::FromText("coins/Empty.json", "{}", &errors);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Name(), "Empty");
    // Equal least and most delays make the wait a fixed quarter second until an author widens the
    // range.
    EXPECT_FLOAT_EQ(settings->MinSequenceDelay(), 0.25f);
    EXPECT_FLOAT_EQ(settings->MaxSequenceDelay(), 0.25f);
    EXPECT_FLOAT_EQ(settings->ApparitionTime(), 0.1f);
    EXPECT_EQ(settings->MinFlyingObjAmount(), 0);
    EXPECT_EQ(settings->MaxFlyingObjAmount(), 0);
    EXPECT_FLOAT_EQ(settings->MovementDuration(), 0.0f);
    EXPECT_EQ(settings->FlyingObjRotationAxis(), glm::vec3(0.0f));
}

TEST(FlyingObjSpawnTweenSettings, EveryFieldIsRead) {
    // None of the values repeats a default checked in the test above, so a field that was skipped
    // there would be noticed here. Whole numbers are accepted for float fields, as with the 3 for
    // maxExplosionRange.
    const auto settings = FlyingObjSpawnTweenSettings::FromText("coins/Full.json", R"({
        "minFlyingObjAmount": 5, "maxFlyingObjAmount": 8, "minSequenceDelay": 0.1, "maxSequenceDelay": 0.4,
        "minExplosionRange": 1.5, "maxExplosionRange": 3, "explosionDuration": 0.35,
        "explosionMovementEase": "OutCubic", "apparitionEase": 27, "apparitionTime": 0.2,
        "rotationDuration": 1.2, "rotationEase": "Linear", "flyingObjRotationAxis": [0, 2, 0.5],
        "rotationTurnCount": 3, "movementDuration": 0.8, "movementEase": "InOutSine" })");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->MinFlyingObjAmount(), 5);
    EXPECT_EQ(settings->MaxFlyingObjAmount(), 8);
    EXPECT_FLOAT_EQ(settings->MinSequenceDelay(), 0.1f);
    EXPECT_FLOAT_EQ(settings->MaxSequenceDelay(), 0.4f);
    EXPECT_FLOAT_EQ(settings->MinExplosionRange(), 1.5f);
    EXPECT_FLOAT_EQ(settings->MaxExplosionRange(), 3.0f);
    EXPECT_FLOAT_EQ(settings->ExplosionDuration(), 0.35f);
    EXPECT_EQ(settings->ExplosionMovementEase(), engine::Easing::OutCubic);
    // An ease can be written as a name or as a number: this field was given as 27 and reads as
    // OutBack, while the other eases were given by name.
    EXPECT_EQ(settings->ApparitionEase(), engine::Easing::OutBack);
    EXPECT_FLOAT_EQ(settings->ApparitionTime(), 0.2f);
    EXPECT_FLOAT_EQ(settings->RotationDuration(), 1.2f);
    EXPECT_EQ(settings->RotationEase(), engine::Easing::Linear);
    EXPECT_EQ(settings->FlyingObjRotationAxis(), glm::vec3(0.0f, 2.0f, 0.5f));
    EXPECT_FLOAT_EQ(settings->RotationTurnCount(), 3.0f);
    EXPECT_FLOAT_EQ(settings->MovementDuration(), 0.8f);
    EXPECT_EQ(settings->MovementEase(), engine::Easing::InOutSine);
}

// A record with a problem is refused as a whole: the result is null, and the same message goes to
// the caller's list and to the log.
TEST(FlyingObjSpawnTweenSettings, AProblemNamesTheFileTheFieldAndTheValue) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The cases are a list of the wrong length, a fraction in a whole-number field, which is
    // refused and not rounded, and an unknown field name, which is an error so that a misspelt
    // field cannot pass unnoticed.
    const Case cases[] = {
        {R"({"flyingObjRotationAxis": [0, 1]})",
         R"(coins/Bad.json: field "flyingObjRotationAxis": [0,1] is not a list of three numbers [x, y, z])"},
        {R"({"minFlyingObjAmount": 2.5})",
         R"(coins/Bad.json: field "minFlyingObjAmount": 2.5 is not a whole number)"},
        {R"({"coinCount": 3})", R"(coins/Bad.json: field "coinCount": 3 is not a field of this record)"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier case cannot satisfy a later
        // check.
        engine::LogCapture log;
        std::vector<std::string> errors;
        EXPECT_EQ(FlyingObjSpawnTweenSettings::FromText("coins/Bad.json", c.text, &errors), nullptr)
            << c.text;
        // Comparing the whole list also proves that one mistake gives exactly one error.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error));
    }
}

TEST(FlyingObjSpawnTweenSettings, TheThreeShippedBurstsLoad) {
    std::vector<std::string> errors;
    // The result owns the three records and lives to the end of the test, so the raw pointers
    // taken in the loop stay valid.
    const HomeExtras::CoinBursts bursts = HomeExtras::CoinBursts::Load(DECKLINE_DATA_DIR, &errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    for (const FlyingObjSpawnTweenSettings* settings :
         {bursts.regularMatch.get(), bursts.sameColorMatch.get(), bursts.endWin.get()}) {
        // Has to stop the test on null, since the checks after it read through the pointer.
        ASSERT_NE(settings, nullptr);
        EXPECT_LE(settings->MinFlyingObjAmount(), settings->MaxFlyingObjAmount()) << settings->Name();
        EXPECT_GT(settings->MinFlyingObjAmount(), 0) << settings->Name();
        EXPECT_GT(settings->MovementDuration(), 0.0f) << settings->Name();
    }
    // A won level pays more than a match of one colour, which pays more than a plain match.
    EXPECT_LT(bursts.regularMatch->MaxFlyingObjAmount(), bursts.sameColorMatch->MinFlyingObjAmount());
    // The most of the smaller burst is compared with the least of the larger one, so the ranges
    // may not even touch: 3 to 5 against 6 to 8 would pass, 3 to 6 against 6 to 8 would fail.
    EXPECT_LT(bursts.sameColorMatch->MaxFlyingObjAmount(), bursts.endWin->MinFlyingObjAmount());
}

} // namespace
