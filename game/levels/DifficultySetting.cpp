/*
 * Fills one difficulty band from a record, handing the reader the allowed limits along with each
 * number.
 */
#include "game/levels/DifficultySetting.h"

#include "engine/records/RecordReader.h"

DifficultySetting::DifficultySetting(std::string name) : name_(std::move(name)) {}

void DifficultySetting::Read(engine::RecordReader& reader) {
    reader.Enum("difficulty", difficulty);
    // Both ends of a pair share the same limits, so a band can fix a number by giving them one
    // value, such as 4 and 4 lanes.
    reader.Int("minLanes", minLanes, 3, 5);
    reader.Int("maxLanes", maxLanes, 3, 5);
    reader.Int("minInventory", minInventory, 3, 5);
    reader.Int("maxInventory", maxInventory, 3, 5);
    reader.Int("minColors", minColors, 3, 10);
    reader.Int("maxColors", maxColors, 3, 10);
    // Bombs and freezes have a lower limit of 0, unlike lanes, inventory and colors, which start
    // at 3.
    reader.Int("minBomb", minBomb, 0, 10);
    reader.Int("maxBomb", maxBomb, 0, 10);
    reader.Int("minFreeze", minFreeze, 0, 10);
    reader.Int("maxFreeze", maxFreeze, 0, 10);
    reader.Int("minSpawn", minSpawn, 40, 300);
    reader.Int("maxSpawn", maxSpawn, 40, 300);
}
