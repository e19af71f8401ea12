// The cell settings record: how a board cell falls into the hole at the limit line once its card
// gets there. The cell is first thrown a little toward the line, then drops out of sight.
// Authored as JSON in data/cells, every field optional:
//   { "throwDistance": 1, "throwTime": 0.3, "fallDistance": 20, "fallTime": 2, "fallDelay": 0.2 }
// Distances are world units, times seconds. The record never changes while the game runs.
#pragma once

#include <string>

namespace engine {
class RecordReader;
}

class CellSetting {
public:
    explicit CellSetting(std::string name = {});

    const std::string& Name() const { return name_; }

    // How far the cell is thrown toward the limit line before it drops, and in how long.
    float ThrowDistance() const { return throwDistance_; }
    float ThrowTime() const { return throwTime_; } // seconds
    // The drop: the cell falls to its local height minus this, in FallTime.
    float FallDistance() const { return fallDistance_; }
    float FallTime() const { return fallTime_; } // seconds
    // The fall does not wait for it.
    // Part of the authored contract: nothing reads it today; kept on purpose.
    float FallDelay() const { return fallDelay_; } // seconds

    // Reads the authored fields; problems are left in the reader.
    void Read(engine::RecordReader& reader);

private:
    std::string name_;
    float throwDistance_ = 1.0f;
    float throwTime_ = 0.3f;
    float fallDistance_ = 20.0f;
    float fallTime_ = 2.0f;
    float fallDelay_ = 0.2f;
};
