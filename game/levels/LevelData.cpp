/*
 * Fills a level's settings either from an authored record, through Read, or from drawn numbers,
 * through UpdateValues. CopyAs gives a complete level to draw over, and LimitTo then pulls the
 * drawn numbers within a base level, so it has to run after UpdateValues, which would overwrite
 * its limits. Read stores the values first and checks them afterwards, leaving each problem in the
 * reader; the fields keep refused values, so the caller must ask the reader before using the
 * level.
 */
#include "game/levels/LevelData.h"

#include "engine/records/RecordReader.h"

#include <algorithm>
#include <fmt/core.h>

LevelData::LevelData(std::string name) : LevelDataBase(std::move(name)) {}

// Stores the draws as given, without the checks that Read makes. Three lanes give 12 rows and a
// speed of 0.7, five give 14 rows and about 0.5; the speed reaches about zero at ten lanes, so the
// width has to stay below that for the board to move forward.
void LevelData::UpdateValues(std::int32_t seed, std::int32_t width, std::int32_t inventory,
                             std::int32_t colors, std::int32_t bomb, std::int32_t freeze,
                             std::int32_t spawn) {
    seed_ = seed;
    width_ = width;
    inventorySize_ = inventory;
    bombRate_ = bomb;
    freezeRate_ = freeze;
    minValue_ = EntityValue::Ace;
    // The number becomes the enum's underlying value directly, so it must be that of a normal
    // card.
    maxValue_ = static_cast<EntityValue>(colors);
    // Single precision throughout: six lanes give 0.39999998, not 0.4.
    scrollSpeed_ = 0.7f - (static_cast<float>(width) * 0.1f - 0.3f);
    heigh_ = width + 9;
    spawnQuantityLimit_ = spawn;
}

LevelData LevelData::CopyAs(const LevelData& from, std::string name) {
    LevelData copy(from);
    // The name is private to the base class and has no setter, so the whole base part is assigned.
    static_cast<LevelDataBase&>(copy) = LevelDataBase(std::move(name)); // the new name, no seed
    // The assignment above reset the seed to 0; without this line the copy would be dealt from
    // another seed than its source.
    copy.seed_ = from.seed_;
    return copy;
}

void LevelData::LimitTo(const LevelData& base) {
    // std::clamp needs its upper bound to be at least 1, here and for the slots, which a base that
    // passed Read guarantees.
    width_ = std::clamp(width_, 1, base.width_);
    heigh_ = base.heigh_;
    inventorySize_ = std::clamp(inventorySize_, 1, base.inventorySize_);
    if (static_cast<int>(maxValue_) > static_cast<int>(base.maxValue_)) {
        maxValue_ = base.maxValue_;
    }
    minValue_ = base.minValue_;
    bombRate_ = std::min(bombRate_, base.bombRate_);
    freezeRate_ = std::min(freezeRate_, base.freezeRate_);
    rewindRate_ = std::min(rewindRate_, base.rewindRate_);
    // No more cards a lane than the base level deals, so the board is no longer than its board,
    // and every cell dealt once at least.
    const std::int32_t perLanes = base.spawnQuantityLimit_ / base.width_ * width_;
    // Uses the width and height already limited above. With 100 cards on 6 lanes the base deals 16
    // a lane, rounded down, so 4 lanes may have 64. The lower bound is applied last and wins, but
    // for a base that passed Read it never exceeds that cap, because such a base has at least one
    // card a row in each lane.
    spawnQuantityLimit_ = std::max(std::min(spawnQuantityLimit_, perLanes), width_ * heigh_);
    scrollSpeed_ = base.scrollSpeed_;
}

void LevelData::Read(engine::RecordReader& reader) {
    LevelDataBase::Read(reader);

    bool boardOk = reader.Int("width", width_);
    // The call stands before && so that it runs even when an earlier field failed, and one pass
    // finds the problems of all fields. The same order is kept in the checks below.
    boardOk = reader.Int("height", heigh_) && boardOk;
    boardOk = reader.Int("spawnQuantityLimit", spawnQuantityLimit_) && boardOk;
    reader.Float("widthSpacing", widthSpacing_, 0.0f, widestSpacing);
    reader.Float("heightSpacing", heighSpacing_, 0.0f, widestSpacing);

    reader.Bool("scrollGrid", scrollGrid_);
    reader.Float("scrollSpeed", scrollSpeed_, 0.0f, fastestSpeed);
    reader.Float("accelerationFactor", accelerationFactor_, 0.0f, fastestSpeed);
    reader.Bool("invertLevel", invertLevel_);
    reader.Float("spawnOffset", spawnOffset_);

    reader.String("uiftue", uiftue_);
    reader.Name("itemSettings", itemSettings_);
    bool valuesOk = reader.Enum("minValue", minValue_);
    valuesOk = reader.Enum("maxValue", maxValue_) && valuesOk;
    reader.Float("posOffset", posOffset_, 0.0f, widestSpacing);
    reader.Float("rotOffset", rotOffset_, 0.0f, 360.0f);
    reader.Float("gameTime", gameTime_, 1.0f, longestGameTime);
    reader.Int("lifeCount", lifeCount_);

    reader.Int("inventorySize", inventorySize_);
    reader.Float("inventorySpacing", inventorySpacing_, 0.0f, widestSpacing);
    reader.Float("inventoryVerticalOffset", inventoryVerticalOffset_);

    reader.Int("freezeRate", freezeRate_, 0, 100);
    reader.Int("rewindRate", rewindRate_, 0, 100);
    reader.Int("bombRate", bombRate_, 0, 100);
    reader.Float("freezeTime", freezeTime_, 0.0f, longestEffect);
    reader.Float("rewindTime", rewindTime_, 0.0f, longestEffect);
    reader.Float("rewindSpeed", rewindSpeed_, 0.0f, fastestSpeed);

    // A board needs a lane, a row, a slot and a life to play at all, and none may be larger than
    // its bound.
    const auto within = [&reader](std::string_view field, std::int32_t value, std::int32_t most) {
        if (value < 1) {
            reader.Fail(field, std::to_string(value), "is below 1");
            return false;
        }
        if (value > most) {
            reader.Fail(field, std::to_string(value),
                        fmt::format("is above {}, the most a level may have", most));
            return false;
        }
        return true;
    };
    boardOk = within("width", width_, mostLanes) && boardOk;
    boardOk = within("height", heigh_, mostRows) && boardOk;
    if (spawnQuantityLimit_ > mostSpawnedCells) {
        reader.Fail("spawnQuantityLimit", std::to_string(spawnQuantityLimit_),
                    fmt::format("is above {}, the most a level may have", mostSpawnedCells));
        // Also skips the comparison with the board below, which would have nothing useful to add.
        boardOk = false;
    }
    // No later check depends on these two fields, so the results are dropped; a failure is already
    // in the reader.
    within("lifeCount", lifeCount_, mostLives);
    within("inventorySize", inventorySize_, mostSlots);

    // The build deals its starting rectangle from the random cells, so it needs at least that
    // many of them.
    const std::int64_t boardCells = std::int64_t{width_} * std::int64_t{heigh_};
    // The product is formed before boardOk is tested, so refused sizes reach it too, and 64 bits
    // keep it from overflowing. A 6 x 5 board needs 30 cells: 30 passes, 29 fails. The largest
    // width and height cannot be combined, as 100 x 1000 needs more cells than mostSpawnedCells
    // allows.
    if (boardOk && spawnQuantityLimit_ < boardCells) {
        reader.Fail("spawnQuantityLimit", std::to_string(spawnQuantityLimit_),
                    fmt::format("is below width x height = {}", boardCells));
    }

    // Only Ace to King are dealt at random and matched; the special cards come from the rates.
    const auto normal = [&reader](std::string_view field, EntityValue value) {
        if (!IsNormalValue(value)) {
            reader.Fail(field, engine::RecordReader::Quoted(engine::NameOf(value)),
                        "is not a normal card value (Ace to King)");
            return false;
        }
        return true;
    };
    valuesOk = normal("minValue", minValue_) && valuesOk;
    valuesOk = normal("maxValue", maxValue_) && valuesOk;
    // Equal bounds are accepted and deal a single value. The order is compared only when both ends
    // are normal cards.
    if (valuesOk && minValue_ > maxValue_) {
        reader.Fail(
            "maxValue", engine::RecordReader::Quoted(engine::NameOf(maxValue_)),
            fmt::format("is below minValue {}", engine::RecordReader::Quoted(engine::NameOf(minValue_))));
    }
}
