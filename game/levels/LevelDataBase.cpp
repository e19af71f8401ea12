/*
 * Keeps a level's progress in the store under keys made from its name, so two records with the
 * same name share their progress.
 */
#include "game/levels/LevelDataBase.h"

#include "engine/records/RecordReader.h"
#include "engine/store/KeyValueStore.h"

LevelDataBase::LevelDataBase(std::string name) : name_(std::move(name)) {}

// Saved progress is found only by this exact text; changing it, even the doubled underscore, would
// make players start over.
std::string LevelDataBase::ProgressKeyPrefix() const {
    return "ProgressionData_" + name_ + "_";
}

std::string LevelDataBase::UnlockedKey() const {
    return ProgressKeyPrefix() + "_Unlocked";
}

std::string LevelDataBase::StarCountKey() const {
    return ProgressKeyPrefix() + "_StarCount";
}

bool LevelDataBase::Unlocked() const {
    // A level never stored reads as 0, hence locked.
    return engine::Storage::GetInt(UnlockedKey(), 0) == 1;
}

std::int32_t LevelDataBase::StarCount() const {
    return engine::Storage::GetInt(StarCountKey(), 0);
}

void LevelDataBase::SetUnlocked(bool unlocked) const {
    engine::Storage::SetInt(UnlockedKey(), unlocked ? 1 : 0);
}

void LevelDataBase::SetStarCount(std::int32_t starCount) const {
    engine::Storage::SetInt(StarCountKey(), starCount);
}

void LevelDataBase::Read(engine::RecordReader& reader) {
    reader.Int("seed", seed_);
}
