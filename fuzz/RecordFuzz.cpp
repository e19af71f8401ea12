// Feeds arbitrary bytes to the record reader as the text of a record file, the way a damaged or
// hand-edited file in the data folder reaches it: first as a level record (every field the
// level reads, its own checks, the unknown-field sweep), then field by field through every kind
// of read, each on the fields a fuzzed record is likely to hold. Whatever the bytes, reading
// must end with either no error or errors that name the file, and never crash.
#include "engine/records/RecordReader.h"
#include "engine/scene/Log.h"
#include "game/cards/EntityValue.h"
#include "game/levels/LevelData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view file = "Level_Fuzz.json";

// The reader's messages are formatted as usual, then dropped: printing them would slow the run.
class QuietLog final : public engine::LogSink {
public:
    void Write(const engine::LogEntry& /*entry*/) override {}
};

// Errors must name the file they are about, so that an author can find it.
void CheckErrors(const engine::RecordReader& reader) {
    for (const std::string& error : reader.Errors()) {
        if (error.rfind(file, 0) != 0) {
            std::abort();
        }
    }
}

void ReadAsLevel(std::string_view text) {
    LevelData level("Level_Fuzz");
    engine::RecordReader reader = engine::RecordReader::FromText(std::string(file), text);
    level.Read(reader);
    const bool ok = reader.Finish();
    CheckErrors(reader);
    // A level that reads without an error makes a board that can be dealt and played, within the
    // bounds of every size and count.
    if (ok &&
        (level.Width() < 1 || level.Height() < 1 || level.InventorySize() < 1 || level.LifeCount() < 1 ||
         level.Width() > LevelData::mostLanes || level.Height() > LevelData::mostRows ||
         level.SpawnQuantityLimit() > LevelData::mostSpawnedCells ||
         level.LifeCount() > LevelData::mostLives || level.InventorySize() > LevelData::mostSlots ||
         !(level.GameTime() >= 1.0f) || level.GameTime() > LevelData::longestGameTime ||
         std::int64_t{level.SpawnQuantityLimit()} < std::int64_t{level.Width()} * level.Height() ||
         !IsNormalValue(level.MinValue()) || !IsNormalValue(level.MaxValue()) ||
         level.MinValue() > level.MaxValue())) {
        std::abort();
    }
}

void ReadEveryKind(std::string_view text) {
    engine::RecordReader reader = engine::RecordReader::FromText(std::string(file), text);
    for (const char* field : {"width", "seed", "value", "a"}) {
        std::int32_t number = 0;
        reader.Int(field, number);
    }
    std::int32_t rate = 50;
    if (reader.Int("rate", rate, 0, 100) && (rate < 0 || rate > 100)) {
        std::abort();
    }
    float real = 0.0f;
    reader.Float("scrollSpeed", real);
    bool flag = false;
    reader.Bool("scrollGrid", flag);
    std::string text1;
    reader.String("uiftue", text1);
    EntityValue value = EntityValue::Two;
    reader.Enum("minValue", value);
    std::string name;
    if (reader.Name("itemSettings", name) && !name.empty() && !engine::IsSafeRecordName(name)) {
        std::abort();
    }
    std::vector<std::string> names;
    reader.NameList("levels", names);
    for (const std::string& entry : names) {
        if (!engine::IsSafeRecordName(entry)) {
            std::abort();
        }
    }
    std::vector<std::string> texts;
    reader.StringList("texts", texts);
    reader.Finish();
    reader.Finish();
    CheckErrors(reader);
    (void)engine::RecordReader::Quoted(text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    static QuietLog quiet;
    engine::Log::SetSink(&quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadAsLevel(text);
    ReadEveryKind(text);
    return 0;
}
