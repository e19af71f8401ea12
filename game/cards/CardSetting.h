// The card settings record: which model each card value shows, and how cards move between the
// board and the bar and fly off in a match. One record per level (the level's "itemSettings"),
// authored as JSON in data/cards and never changed while the game runs. Times are seconds,
// distances world units.
//
//   { "cardModelByValue": { "Ace": "CardModel_Ace", ... }, "moveTime": 0.4,
//     "moveEase": "InOutSine", "matchScaleForce": [0.2, 0.2, 0.2], "jumpAnimationCurve": "jump" }
//
// A missing field keeps its default; vectors are written [x, y, z]; easings by name or by
// number (0 unset, 1 linear, then In, Out and InOut of each family up to 31); the model map's
// keys are card value names and its values object pool template names; "jumpAnimationCurve"
// names a curve record of data/curves. Anything else is an error naming the file, the field and the value.
#pragma once

#include "engine/media/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "game/cards/EntityValue.h"

#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CardSetting {
public:
    using ModelMap = std::map<EntityValue, std::string>;
    // Finds the curve record of a name; nullptr, with `problem` saying why ("has no record
    // file ..."), when there is none to use.
    using CurveLookup =
        std::function<const engine::AnimationCurve*(std::string_view name, std::string& problem)>;

    explicit CardSetting(std::string name = {});

    // Reads a record from JSON text standing for the file `file`; the record's name is the file
    // name without ".json". Every problem is added to `errors`, and a record with a problem
    // gives nullptr.
    static std::unique_ptr<CardSetting> FromText(const std::filesystem::path& file, std::string_view text,
                                                 const CurveLookup& findCurve,
                                                 std::vector<std::string>& errors);
    static std::unique_ptr<CardSetting> LoadFile(const std::filesystem::path& file,
                                                 const CurveLookup& findCurve,
                                                 std::vector<std::string>& errors);

    const std::string& Name() const { return name_; }

    // The model template of every value: a copy of the whole map.
    ModelMap CardModelByValue() const { return cardModelByValue_; }
    // The model template of one value, without copying the map or the name (the view lasts as
    // long as the settings); false, and the view left as it was, when it has none.
    bool TryGetCardModel(EntityValue value, std::string_view& model) const;

    // Where the match effect plays, relative to the card.
    glm::vec3 MatchFXPositionOffset() const { return matchFXPositionOffset_; }
    float MoveTime() const { return moveTime_; } // seconds
    // Part of the authored contract: nothing reads it today; kept on purpose.
    engine::Easing MoveEase() const { return moveEase_; }
    // Part of the authored contract: nothing reads it today; kept on purpose.
    float PickTime() const { return pickTime_; } // seconds
    // Part of the authored contract: nothing reads it today; kept on purpose.
    float PickHeight() const { return pickHeight_; }
    // Part of the authored contract: nothing reads it today; kept on purpose.
    engine::Easing PickEase() const { return pickEase_; }
    float MatchScaleTime() const { return matchScaleTime_; } // seconds
    glm::vec3 MatchScaleForce() const { return matchScaleForce_; }
    float MatchDelayBeforeMovement() const { return matchDelayBeforeMovement_; } // seconds
    float MatchMovementTime() const { return matchMovementTime_; }               // seconds
    engine::Easing MatchMovementEase() const { return matchMovementEase_; }

    // How high curved moves lift off and how strongly their path bends.
    float startPointPullUp = 2.0f;
    float middleControlPointPullStrength = 2.0f;
    float pathMiddlePullUpStrength = 2.0f;
    // Progress along a curved move over its time, both 0..1. Empty (0 everywhere) until a
    // record names one.
    engine::AnimationCurve jumpAnimationCurve;
    // The curve record jumpAnimationCurve was read from; empty for none.
    const std::string& JumpAnimationCurveName() const { return jumpAnimationCurveName_; }

private:
    std::string name_;
    ModelMap cardModelByValue_;
    glm::vec3 matchFXPositionOffset_{0.0f, 0.0f, 0.0f};
    float moveTime_ = 0.4f;
    engine::Easing moveEase_ = engine::Easing::InOutSine;
    float pickTime_ = 0.1f;
    float pickHeight_ = 3.0f;
    engine::Easing pickEase_ = engine::Easing::Unset;
    float matchScaleTime_ = 0.25f;
    glm::vec3 matchScaleForce_{0.2f, 0.2f, 0.2f};
    float matchDelayBeforeMovement_ = 0.1f;
    float matchMovementTime_ = 0.25f;
    engine::Easing matchMovementEase_ = engine::Easing::InBack;
    std::string jumpAnimationCurveName_;
};
