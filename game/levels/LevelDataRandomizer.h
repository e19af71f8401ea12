// An authoring record that names the bounds of an object count for a level. Randomize draws a
// count between them and, for now, puts it to no use.
#pragma once

class LevelData;
class SubtractiveRandom;

namespace KV::Scripts::LevelManagement {

class LevelDataRandomizer {
public:
    int minObjectCount = 0;
    int maxObjectCount = 0;

    // Leaves the record unchanged.
    void Randomize(LevelData& levelData) const;

    // (maximum - minimum) x a uniform draw + minimum, in double.
    static double GetRandomRange(SubtractiveRandom& random, double minimum, double maximum);
};

} // namespace KV::Scripts::LevelManagement
