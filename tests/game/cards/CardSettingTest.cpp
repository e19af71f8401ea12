// The card and cell settings records and the library that loads them with their curves: the
// defaults of a new record, every field read from its own name, the errors of bad records, and
// the records shipped in data/.
#include "game/cards/CardSetting.h"

#include "engine/scene/Log.h"
#include "game/cards/SettingsLibrary.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::AnimationCurve;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Handed to FromText beside the text of each record. Its stem gives the record's name, "trial",
// and the whole path opens the error texts, so both expectations move when it changes.
constexpr const char* file = "data/cards/trial.json";

// A curve lookup that knows one curve, "jump", as the library would hand it out.
struct Curves {
    AnimationCurve jump = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // The lambda holds the address of this object, so a copy of Curves would still answer from the
    // original, and the curve pointers it returns are good only while that original lives. A name
    // it doesn't know gives null, with the reason left in problem.
    CardSetting::CurveLookup lookup = [this](std::string_view name,
                                             std::string& problem) -> const AnimationCurve* {
        if (name == "jump") {
            return &jump;
        }
        // A clause without a subject, because the record's error puts the file, the field and the
        // value in front: for "hop" it ends as field "jumpAnimationCurve": "hop" has no record
        // file data/curves/hop.json.
        problem = "has no record file data/curves/" + std::string(name) + ".json";
        return nullptr;
    };
};

// Null means the record was refused, with the reasons in errors. The curves are static so that a
// pointer handed out by the lookup stays good after this call returns. Callers pass a fresh errors
// vector for each record whose errors they count.
std::unique_ptr<CardSetting> Read(std::string_view text, std::vector<std::string>& errors) {
    static Curves curves;
    return CardSetting::FromText(file, text, curves.lookup, errors);
}

// Compares part by part, so that decimals such as 0.2 may differ by a rounding step and a failure
// names the axis that is off.
void ExpectVector(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

TEST(CardSetting, EmptyRecordTakesEveryDefault) {
    std::vector<std::string> errors;
    const auto setting = Read("{}", errors);
    // Stops the test here on a refused record, since everything below reads through the pointer;
    // the collected errors are printed as the reason.
    ASSERT_NE(setting, nullptr) << ::testing::PrintToString(errors);
    EXPECT_EQ(setting->Name(), "trial");
    EXPECT_THAT(setting->CardModelByValue(), IsEmpty());
    // A marker text that no record holds: a lookup that finds nothing must return false and also
    // leave the caller's variable as it was.
    std::string_view model = "untouched";
    EXPECT_FALSE(setting->TryGetCardModel(EntityValue::Ace, model));
    EXPECT_EQ(model, "untouched");
    ExpectVector(setting->MatchFXPositionOffset(), {0, 0, 0});
    EXPECT_FLOAT_EQ(setting->MoveTime(), 0.4f);
    EXPECT_EQ(setting->MoveEase(), engine::Easing::InOutSine);
    EXPECT_FLOAT_EQ(setting->PickTime(), 0.1f);
    EXPECT_FLOAT_EQ(setting->PickHeight(), 3.0f);
    EXPECT_EQ(setting->PickEase(), engine::Easing::Unset);
    EXPECT_FLOAT_EQ(setting->MatchScaleTime(), 0.25f);
    ExpectVector(setting->MatchScaleForce(), {0.2f, 0.2f, 0.2f});
    EXPECT_FLOAT_EQ(setting->MatchDelayBeforeMovement(), 0.1f);
    EXPECT_FLOAT_EQ(setting->MatchMovementTime(), 0.25f);
    EXPECT_EQ(setting->MatchMovementEase(), engine::Easing::InBack);
    EXPECT_FLOAT_EQ(setting->startPointPullUp, 2.0f);
    EXPECT_FLOAT_EQ(setting->middleControlPointPullStrength, 2.0f);
    EXPECT_FLOAT_EQ(setting->pathMiddlePullUpStrength, 2.0f);
    // With no curve named, the record still loads: the curve is empty and its name is the empty
    // text, and no lookup error is raised.
    EXPECT_TRUE(setting->jumpAnimationCurve.Empty());
    EXPECT_EQ(setting->JumpAnimationCurveName(), "");
}

TEST(CardSetting, EveryFieldIsReadFromItsOwnName) {
    std::vector<std::string> errors;
    // Each number here differs from its field's default and from the other time, height and
    // strength values, so a field that is skipped or filled from a neighbour's key shows up below.
    // The easings are given both ways a record allows, by name and by number.
    const auto setting = Read(R"({
        "cardModelByValue": {"Ace": "Model_A", "Bomb": "Model_B"},
        "matchFXPositionOffset": [1, 2, 3],
        "moveTime": 1.5, "moveEase": "OutBounce",
        "pickTime": 2.5, "pickHeight": 4.5, "pickEase": 5,
        "matchScaleTime": 3.5, "matchScaleForce": [0.5, 0.6, 0.7],
        "matchDelayBeforeMovement": 5.5, "matchMovementTime": 6.5, "matchMovementEase": "Linear",
        "startPointPullUp": 7.5, "middleControlPointPullStrength": 8.5, "pathMiddlePullUpStrength": 9.5,
        "jumpAnimationCurve": "jump"
    })",
                              errors);
    ASSERT_NE(setting, nullptr) << ::testing::PrintToString(errors);
    // Compares the whole map, so the card values the record leaves out must be absent rather than
    // present with an empty model name.
    EXPECT_EQ(setting->CardModelByValue(),
              (CardSetting::ModelMap{{EntityValue::Ace, "Model_A"}, {EntityValue::Bomb, "Model_B"}}));
    std::string_view model;
    EXPECT_TRUE(setting->TryGetCardModel(EntityValue::Bomb, model));
    EXPECT_EQ(model, "Model_B");
    ExpectVector(setting->MatchFXPositionOffset(), {1, 2, 3});
    EXPECT_FLOAT_EQ(setting->MoveTime(), 1.5f);
    EXPECT_EQ(setting->MoveEase(), engine::Easing::OutBounce);
    EXPECT_FLOAT_EQ(setting->PickTime(), 2.5f);
    EXPECT_FLOAT_EQ(setting->PickHeight(), 4.5f);
    EXPECT_EQ(setting->PickEase(), engine::Easing::InQuad); // by number
    EXPECT_FLOAT_EQ(setting->MatchScaleTime(), 3.5f);
    ExpectVector(setting->MatchScaleForce(), {0.5f, 0.6f, 0.7f});
    EXPECT_FLOAT_EQ(setting->MatchDelayBeforeMovement(), 5.5f);
    EXPECT_FLOAT_EQ(setting->MatchMovementTime(), 6.5f);
    EXPECT_EQ(setting->MatchMovementEase(), engine::Easing::Linear);
    EXPECT_FLOAT_EQ(setting->startPointPullUp, 7.5f);
    EXPECT_FLOAT_EQ(setting->middleControlPointPullStrength, 8.5f);
    EXPECT_FLOAT_EQ(setting->pathMiddlePullUpStrength, 9.5f);
    EXPECT_EQ(setting->JumpAnimationCurveName(), "jump");
    // Read a quarter of the way along, because a symmetric ease crosses the straight line at the
    // middle and the two could not be told apart there. The temporary Curves lives to the end of
    // the statement, long enough for its curve to be read.
    EXPECT_FLOAT_EQ(setting->jumpAnimationCurve.Evaluate(0.25f), Curves().jump.Evaluate(0.25f));
    EXPECT_FLOAT_EQ(setting->jumpAnimationCurve.LastKeyTime(), 1.0f);

    // The map handed out is a copy: changing it leaves the record as it was.
    auto copy = setting->CardModelByValue();
    copy[EntityValue::Ace] = "Changed";
    EXPECT_TRUE(setting->TryGetCardModel(EntityValue::Ace, model));
    EXPECT_EQ(model, "Model_A");
}

TEST(CardSetting, BadRecordsAreRefusedWithErrorsNamingFileFieldAndValue) {
    // The start shared by errors that concern one field. The last case does without it, because a
    // record that is a list has no field to name.
    const std::string at = std::string(file) + ": field ";
    struct Case {
        const char* text;
        std::string error;
    };
    // Values are quoted back as compact JSON, not as typed: [0.2, 0.2] returns as [0.2,0.2] and
    // 1e300 as 1e+300. A bad value inside the model map is reported under the dotted name
    // cardModelByValue.Ace, while a bad key is reported under the map itself. For "../jump" the
    // name check has to speak before the curve lookup, which would otherwise answer that there is
    // no record file.
    const std::vector<Case> cases = {
        {R"({"moveTime": "slow"})", at + R"("moveTime": "slow" is not a number)"},
        {R"({"moveTme": 0.4})", at + R"("moveTme": 0.4 is not a field of this record)"},
        {R"({"matchScaleForce": [0.2, 0.2]})",
         at + R"("matchScaleForce": [0.2,0.2] is not a list of three numbers [x, y, z])"},
        {R"({"matchFXPositionOffset": [0, "up", 0]})",
         at + R"("matchFXPositionOffset": [0,"up",0] is not a list of three numbers [x, y, z])"},
        {R"({"matchFXPositionOffset": [0, 1e300, 0]})",
         at + R"("matchFXPositionOffset": [0,1e+300,0] is too large for a single-precision number)"},
        {R"({"cardModelByValue": ["CardModel_Ace"]})",
         at + R"("cardModelByValue": ["CardModel_Ace"] is not an object of card value names and model )"
              R"(template names, like {"Ace": "CardModel_Ace"})"},
        {R"({"cardModelByValue": {"Joker": "CardModel_Joker"}})",
         at + R"("cardModelByValue": "Joker" is not a card value name (Ace, Two, Three, Four, Five, Six, )"
              R"(Seven, Eight, Nine, Ten, Jack, Queen, King, Freeze, Rewind, Bomb))"},
        {R"({"cardModelByValue": {"Ace": 1}})", at + R"("cardModelByValue.Ace": 1 is not a text)"},
        {R"({"jumpAnimationCurve": "hop"})",
         at + R"("jumpAnimationCurve": "hop" has no record file data/curves/hop.json)"},
        {R"({"jumpAnimationCurve": "../jump"})",
         at + R"("jumpAnimationCurve": "../jump" is not a plain record name (a file name without '/', )"
              R"('\' or "..", not empty and not starting with '.'))"},
        {R"([1, 2])", std::string(file) + ": holds [1,2], not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::string> errors;
        EXPECT_EQ(Read(c.text, errors), nullptr);
        // Matches the full text and the count: one mistake in a record must give exactly one
        // error.
        EXPECT_THAT(errors, ElementsAre(c.error));
    }

    // Easings are checked against the whole numbering, 0 to 31.
    std::vector<std::string> errors;
    // 32 is the first number past the end, so a limit that is off by one would let it through.
    EXPECT_EQ(Read(R"({"matchMovementEase": 32})", errors), nullptr);
    // Must hold before errors[0] is read below; an empty list would make that access invalid.
    ASSERT_EQ(errors.size(), 1u);
    // The message lists the whole numbering, so only its start and its end are compared, which
    // pins the first and last names with their numbers.
    EXPECT_THAT(errors[0],
                StartsWith(at + R"("matchMovementEase": 32 is not one of Unset (0), Linear (1), )"));
    EXPECT_THAT(errors[0], EndsWith("InBounce (29), OutBounce (30), InOutBounce (31)"));
}

// A data folder of its own for one test.
class DataFolder {
public:
    // Takes a path relative to the folder, such as "cards/good.json", and makes the subfolders on
    // the way; create_directories accepts ones that already exist, so several files can share one.
    std::filesystem::path Write(const std::string& relative, std::string_view text) const {
        auto path = folder_.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        engine::testing::WriteBytes(path, std::string(text));
        return path;
    }
    const std::filesystem::path& Path() const { return folder_.Path(); }

private:
    engine::testing::TempFolder folder_;
};

// Four of the seven files are bad, each in its own way, and lie beside good ones of the same kind.
// One load must report all four and still hand out the three good records.
TEST(SettingsLibrary, CardRecordsFindTheirCurvesAndBadRecordsAreLeftOut) {
    DataFolder data;
    data.Write("curves/jump.json", R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]})");
    // The second key goes back in time, from 1 to 0.5, so the curve itself is refused. The card
    // "broken" names this curve, while "lost" names one with no file at all; the two get different
    // errors.
    data.Write("curves/bent.json", R"({"keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]})");
    data.Write("cards/good.json", R"({"jumpAnimationCurve": "jump", "moveTime": 0.5})");
    data.Write("cards/lost.json", R"({"jumpAnimationCurve": "gone"})");
    data.Write("cards/broken.json", R"({"jumpAnimationCurve": "bent"})");
    data.Write("cells/default.json", R"({"fallTime": 3})");
    data.Write("cells/typo.json", R"({"fallTme": 3})");

    // Set up before the load so that the errors logged during it are there to be compared with the
    // library's own list.
    engine::LogCapture log;
    SettingsLibrary library;
    // One bad record is enough for false, yet the good ones stay available, so callers can't read
    // false as an empty library.
    EXPECT_FALSE(library.Load(data.Path()));

    const std::string folder = data.Path().string();
    // The order counts in ElementsAre: curves first, then cells, then cards, and broken before
    // lost although lost was written first. Curves have to come before cards, since a card's error
    // depends on whether its curve loaded. A bad curve is reported once for itself and once more
    // for the card that names it.
    EXPECT_THAT(
        library.Errors(),
        ElementsAre(
            folder + R"(/curves/bent.json: field "keys[1].time": 0.5 is not after the previous key's time 1)",
            folder + R"(/cells/typo.json: field "fallTme": 3 is not a field of this record)",
            folder +
                R"(/cards/broken.json: field "jumpAnimationCurve": "bent" names a curve that did not )"
                R"(load ()" +
                folder + "/curves/bent.json)",
            folder + R"(/cards/lost.json: field "jumpAnimationCurve": "gone" has no record file )" + folder +
                "/curves/gone.json"));
    for (const std::string& error : library.Errors()) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, error)) << error;
    }

    const CardSetting* good = library.FindCardSetting("good");
    ASSERT_NE(good, nullptr);
    EXPECT_FLOAT_EQ(good->MoveTime(), 0.5f);
    EXPECT_FLOAT_EQ(good->jumpAnimationCurve.Evaluate(0.5f), library.FindCurve("jump")->Evaluate(0.5f));
    // A card whose curve can't be had is left out altogether, not handed out with an empty curve.
    EXPECT_EQ(library.FindCardSetting("lost"), nullptr);
    EXPECT_EQ(library.FindCardSetting("broken"), nullptr);
    EXPECT_EQ(library.FindCurve("bent"), nullptr);
    ASSERT_NE(library.FindCellSetting("default"), nullptr);
    EXPECT_FLOAT_EQ(library.FindCellSetting("default")->FallTime(), 3.0f);
    EXPECT_EQ(library.FindCellSetting("typo"), nullptr);

    // A second load starts over from what the folder holds now.
    std::filesystem::remove(data.Path() / "cards/lost.json");
    std::filesystem::remove(data.Path() / "cards/broken.json");
    std::filesystem::remove(data.Path() / "cells/typo.json");
    std::filesystem::remove(data.Path() / "curves/bent.json");
    // True and an empty list together show that the errors of the first load were dropped, not
    // added to.
    EXPECT_TRUE(library.Load(data.Path()));
    EXPECT_THAT(library.Errors(), IsEmpty());
    // Looked up afresh: the pointer good dates from before the second load and is not used after
    // it.
    EXPECT_NE(library.FindCardSetting("good"), nullptr);
}

TEST(SettingsLibrary, ShippedRecordsLoad) {
    SettingsLibrary library;
    ASSERT_TRUE(library.Load(DECKLINE_DATA_DIR)) << ::testing::PrintToString(library.Errors());

    // Every card value shows the model template the game scene registers for it.
    const CardSetting* cards = library.FindCardSetting("default");
    ASSERT_NE(cards, nullptr);
    const auto models = cards->CardModelByValue();
    // Thirteen ranks from Ace to King, plus Freeze, Rewind and Bomb. The loop below proves that
    // each value has a model; this count has to be raised when a card value is added.
    EXPECT_EQ(models.size(), 16u);
    for (const auto& entry : engine::EnumNames<EntityValue>::entries) {
        // Declared inside the loop so that a value without a model can't pass on the name found
        // for the one before it.
        std::string_view model;
        EXPECT_TRUE(cards->TryGetCardModel(entry.value, model)) << entry.name;
        // The shipped naming rule: the value Ace must show "CardModel_Ace".
        EXPECT_EQ(model, "CardModel_" + std::string(entry.name));
    }
    EXPECT_FLOAT_EQ(cards->MoveTime(), 0.4f);
    EXPECT_EQ(cards->MoveEase(), engine::Easing::InOutSine);
    EXPECT_EQ(cards->MatchMovementEase(), engine::Easing::InBack);

    // The jump: progress from 0 to 1 over a time of 0 to 1, easing in and out, never backward.
    const AnimationCurve* jump = library.FindCurve("jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(cards->JumpAnimationCurveName(), "jump");
    EXPECT_FLOAT_EQ(jump->LastKeyTime(), 1.0f);
    EXPECT_FLOAT_EQ(jump->Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(jump->Evaluate(1.0f), 1.0f);
    EXPECT_LT(jump->Evaluate(0.1f), 0.1f); // slow start
    EXPECT_GT(jump->Evaluate(0.9f), 0.9f); // slow end
    // The board's acceleration: nothing far from the line, all of it near the line.
    const AnimationCurve* acceleration = library.FindCurve("acceleration");
    ASSERT_NE(acceleration, nullptr);
    // The samples at 0.3 and 0.8 mark the edges of the two flat stretches. Between them only the
    // steady rise is checked, further down, so the ramp can be reshaped freely within that.
    for (const float t : {0.0f, 0.15f, 0.3f}) {
        EXPECT_FLOAT_EQ(acceleration->Evaluate(t), 0.0f) << t;
    }
    for (const float t : {0.8f, 0.9f, 1.0f}) {
        EXPECT_FLOAT_EQ(acceleration->Evaluate(t), 1.0f) << t;
    }
    // Walks both curves in a hundred steps, comparing each value with the one before. Equal
    // neighbours are allowed, which the flat stretches of the acceleration need, but a dip or an
    // overshoot past 1 fails.
    for (const auto* curve : {jump, acceleration}) {
        float previous = curve->Evaluate(0.0f);
        for (int step = 1; step <= 100; ++step) {
            // Divided out anew at each step instead of adding 0.01 repeatedly, so rounding doesn't
            // pile up and the last sample falls exactly on 1.
            const float value = curve->Evaluate(static_cast<float>(step) / 100.0f);
            EXPECT_GE(value, previous) << step;
            EXPECT_LE(value, 1.0f) << step;
            previous = value;
        }
    }

    const CellSetting* cells = library.FindCellSetting("default");
    ASSERT_NE(cells, nullptr);
    EXPECT_FLOAT_EQ(cells->FallDistance(), 20.0f);
}

} // namespace
