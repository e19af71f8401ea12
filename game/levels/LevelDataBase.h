// The part of a level record that every level has: its name, the seed of its deal, and the
// player's progress on it. Progress is not part of the record: it lives in the persistent store
// under keys built from the record's name, so a renamed record starts fresh.
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class RecordReader;
}

class LevelDataBase {
public:
    explicit LevelDataBase(std::string name);
    virtual ~LevelDataBase() = default;
    LevelDataBase(const LevelDataBase&) = default;
    LevelDataBase& operator=(const LevelDataBase&) = default;

    // The name the record was authored under (its file name without ".json").
    const std::string& Name() const { return name_; }

    // Seed of the level random source for this level.
    std::int32_t Seed() const { return seed_; }
    void SetSeed(std::int32_t seed) { seed_ = seed; }

    // "ProgressionData_" + name + "_"; the two keys below add "_Unlocked" and "_StarCount" to it,
    // so they read ProgressionData_Level_07__Unlocked, with two underscores.
    std::string ProgressKeyPrefix() const;
    std::string UnlockedKey() const;
    std::string StarCountKey() const;

    // Stored progress, read from the store each time. Only the stored value 1 means unlocked.
    bool Unlocked() const;
    std::int32_t StarCount() const;
    // These write the store at once. They change the player's progress, not the record, which is
    // why they are const.
    void SetUnlocked(bool unlocked) const;
    void SetStarCount(std::int32_t starCount) const;

    // Reads the authored fields from the level's record file; problems are left in the reader.
    virtual void Read(engine::RecordReader& reader);

protected:
    std::int32_t seed_ = 0;

private:
    std::string name_;
};
