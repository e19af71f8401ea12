// The settings record of one kind of coin burst: how many coins pop out of the board, how far
// and how fast they burst outwards, grow and spin, and how they then fly to the money counter.
// Authored as JSON in data/coins, every field optional (a missing one keeps the default below):
//   { "minFlyingObjAmount": 5, "maxFlyingObjAmount": 8, "minSequenceDelay": 0.05,
//     "maxSequenceDelay": 0.3, "explosionDuration": 0.35, "explosionMovementEase": "OutCubic",
//     "flyingObjRotationAxis": [0, 1, 0], "rotationTurnCount": 3, ... }
// Times are seconds, distances world units, easings by name or number; the spin axis is written
// [x, y, z] and its length scales the spin. The record never changes while the game runs.
#pragma once

#include "engine/tween/Easing.h"

#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FlyingObjSpawnTweenSettings {
public:
    explicit FlyingObjSpawnTweenSettings(std::string name = {});

    // Reads a record from JSON text standing for the file `file`; the record's name is the file
    // name without ".json". Every problem is added to `errors` (and logged), and a record with a
    // problem gives nullptr.
    static std::unique_ptr<FlyingObjSpawnTweenSettings> FromText(const std::filesystem::path& file,
                                                                 std::string_view text,
                                                                 std::vector<std::string>* errors = nullptr);
    static std::unique_ptr<FlyingObjSpawnTweenSettings> LoadFile(const std::filesystem::path& file,
                                                                 std::vector<std::string>* errors = nullptr);

    const std::string& Name() const { return name_; }

    // Coins per burst, both ends included; the record expects the least not to exceed the most.
    int MinFlyingObjAmount() const { return minFlyingObjAmount; }
    int MaxFlyingObjAmount() const { return maxFlyingObjAmount; }
    // Each coin waits a delay between these before it moves, seconds.
    float MinSequenceDelay() const { return minSequenceDelay; }
    float MaxSequenceDelay() const { return maxSequenceDelay; }
    // How far from the burst point each coin bursts, world units.
    float MinExplosionRange() const { return minExplosionRange; }
    float MaxExplosionRange() const { return maxExplosionRange; }
    float ExplosionDuration() const { return explosionDuration; } // seconds
    engine::Easing ExplosionMovementEase() const { return explosionMovementEase; }
    // The growth from nothing while bursting.
    engine::Easing ApparitionEase() const { return apparitionEase; }
    float ApparitionTime() const { return apparitionTime; } // seconds
    // The spin of the coin's picture: rotationTurnCount full turns about the axis.
    float RotationDuration() const { return rotationDuration; } // seconds
    engine::Easing RotationEase() const { return rotationEase; }
    glm::vec3 FlyingObjRotationAxis() const { return flyingObjRotationAxis; }
    float RotationTurnCount() const { return rotationTurnCount; }
    // The curved flight to the counter.
    float MovementDuration() const { return movementDuration; } // seconds
    engine::Easing MovementEase() const { return movementEase; }

    int minFlyingObjAmount = 0;
    int maxFlyingObjAmount = 0;
    float minSequenceDelay = 0.25f;
    float maxSequenceDelay = 0.25f;
    float minExplosionRange = 0.0f;
    float maxExplosionRange = 0.0f;
    float explosionDuration = 0.0f;
    engine::Easing explosionMovementEase = engine::Easing::Unset;
    engine::Easing apparitionEase = engine::Easing::Unset;
    float apparitionTime = 0.1f;
    float rotationDuration = 0.0f;
    engine::Easing rotationEase = engine::Easing::Unset;
    glm::vec3 flyingObjRotationAxis{0.0f};
    float rotationTurnCount = 0.0f;
    float movementDuration = 0.0f;
    engine::Easing movementEase = engine::Easing::Unset;

private:
    std::string name_;
};
