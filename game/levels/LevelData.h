// The settings record of one level: the size and spacing of the board, how it scrolls, which card
// values are dealt, lives, countdown, the inventory bar and the chances of the special cards.
// Records are authored as JSON files in data/levels and never change while the game runs; the
// procedural level tools are the only writer (UpdateValues). Distances are world units, times
// seconds, rates whole percentages.
#pragma once

#include "game/cards/EntityValue.h"
#include "game/levels/LevelDataBase.h"

#include <cstdint>
#include <string>

class LevelData : public LevelDataBase {
public:
    // The largest sizes and counts a record may set, far beyond what a level wants (the shipped
    // levels and the bands stay within 6 lanes, 12 rows, 300 cells, 5 slots and 3 lives; the
    // frame benchmark plays 100 x 100) and short of what would exhaust the machine. Beyond
    // them, and below 1, a record is refused.
    static constexpr std::int32_t mostLanes = 100;          // width
    static constexpr std::int32_t mostRows = 1000;          // height
    static constexpr std::int32_t mostSpawnedCells = 20000; // spawnQuantityLimit
    static constexpr std::int32_t mostLives = 10;           // lifeCount, one icon each in the HUD
    static constexpr std::int32_t mostSlots = 10;           // inventorySize
    // The ranges of the real-valued fields, both ends included.
    static constexpr float longestGameTime = 86400.0f; // gameTime, from 1 second to a day
    static constexpr float fastestSpeed = 100.0f;      // scroll, acceleration and rewind, from 0
    static constexpr float widestSpacing = 100.0f;     // the spacings and posOffset, from 0
    static constexpr float longestEffect = 60.0f;      // freezeTime, rewindTime, from 0

    explicit LevelData(std::string name);

    // Grid settings
    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return heigh_; }
    // Cells dealt at random when the board is built; never below Width() x Height().
    std::int32_t SpawnQuantityLimit() const { return spawnQuantityLimit_; }
    float WidthSpacing() const { return widthSpacing_; }
    float HeightSpacing() const { return heighSpacing_; }

    // Scroll settings
    bool ScrollGrid() const { return scrollGrid_; }
    // World units per second.
    float ScrollSpeed() const { return scrollSpeed_; }
    float AccelerationFactor() const { return accelerationFactor_; }
    bool InvertLevel() const { return invertLevel_; }
    // Starting distance of a scrolling board from the limit line, in board lengths.
    float SpawnOffset() const { return spawnOffset_; }

    // Content settings
    // Name of the tutorial overlay template shown for this level; empty for none.
    const std::string& UIFtueName() const { return uiftue_; }
    // Name of the card-settings record, data/cards/<name>.json.
    const std::string& ItemSettingsName() const { return itemSettings_; }
    EntityValue MinValue() const { return minValue_; }
    // Highest normal value dealt, included.
    EntityValue MaxValue() const { return maxValue_; }
    // Largest random shift of a card from its cell centre, world units.
    float PositionOffset() const { return posOffset_; }
    // Largest random turn of a card about the vertical axis, degrees.
    float RotationOffset() const { return rotOffset_; }
    // Length of the countdown, seconds.
    float GameTime() const { return gameTime_; }
    std::int32_t LifeCount() const { return lifeCount_; }

    // Inventory settings
    // Slots of the bar, which is also the number of equal cards in a match.
    std::int32_t InventorySize() const { return inventorySize_; }
    float InventorySpacing() const { return inventorySpacing_; }
    float InventoryVerticalOffset() const { return inventoryVerticalOffset_; }

    // Bonus settings: chances in percent that a dealt card is special, tried in this order.
    float FreezeRate() const { return static_cast<float>(freezeRate_); }
    float RewindRate() const { return static_cast<float>(rewindRate_); }
    float BombRate() const { return static_cast<float>(bombRate_); }
    // Seconds that a freeze stops the board.
    float FreezeTime() const { return freezeTime_; }
    // Seconds that a rewind runs.
    float RewindTime() const { return rewindTime_; }
    float RewindSpeed() const { return rewindSpeed_; }

    // Called by the level loader at the start of every load of this level. Nothing to prepare
    // for an authored level; records do not change while the game runs.
    virtual void Initialize() const {}
    void UpdateSettings() {}

    // Overwrites the generated fields with the numbers the procedural level tools drew: deals
    // Ace up to `colors`, gives the board width + 9 rows and a scroll speed that falls by 0.1
    // per lane beyond three. Every other field keeps its value.
    void UpdateValues(std::int32_t seed, std::int32_t width, std::int32_t inventory, std::int32_t colors,
                      std::int32_t bomb, std::int32_t freeze, std::int32_t spawn);

    // The daily puzzle's tool: a copy of `from` under another name, for a generated level that
    // takes every field it does not draw from a shipped level.
    static LevelData CopyAs(const LevelData& from, std::string name);
    // Brings every number the procedural tools draw within `base`: no more lanes, slots, values
    // or special chances than it has, no more cards a lane, and its rows and scroll speed. A
    // level so limited is never harder on any of those counts than `base`.
    void LimitTo(const LevelData& base);

    // Reads the authored fields and checks that they make a playable board.
    void Read(engine::RecordReader& reader) override;

private:
    // Grid settings
    std::int32_t width_ = 6;
    std::int32_t heigh_ = 5;
    std::int32_t spawnQuantityLimit_ = 100;
    float widthSpacing_ = 4.0f;
    float heighSpacing_ = 8.0f;
    // Scroll settings
    bool scrollGrid_ = true;
    float scrollSpeed_ = 1.0f;
    float accelerationFactor_ = 2.0f;
    bool invertLevel_ = false;
    float spawnOffset_ = 1.0f;
    // Content settings
    std::string uiftue_;
    std::string itemSettings_ = "default";
    EntityValue minValue_ = EntityValue::Two;
    EntityValue maxValue_ = EntityValue::Ten;
    float posOffset_ = 0.7f;
    float rotOffset_ = 180.0f;
    float gameTime_ = 320.0f;
    std::int32_t lifeCount_ = 3;
    // Inventory settings
    std::int32_t inventorySize_ = 3;
    float inventorySpacing_ = 4.0f;
    float inventoryVerticalOffset_ = 1.7f;
    // Bonus settings
    std::int32_t freezeRate_ = 3;
    std::int32_t rewindRate_ = 3;
    std::int32_t bombRate_ = 3;
    float freezeTime_ = 2.0f;
    float rewindTime_ = 1.0f;
    float rewindSpeed_ = 2.0f;
};
