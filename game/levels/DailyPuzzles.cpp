/*
 * Turns a calendar date into a level. Load gathers the settings, a base level for each band and
 * the weekly flow, and gives back an object only when all of them are usable. Make then picks the
 * band by weekday, copies its base level, redraws the copy from a random source seeded by the
 * date, and limits the result to the base. Puzzle keeps what Make returns in a mutable map, so
 * even this const call changes state.
 */
#include "game/levels/DailyPuzzles.h"

#include "engine/records/RecordReader.h"
#include "engine/scene/Log.h"
#include "engine/services/DatePicker.h"
#include "game/core/SubtractiveRandom.h"
#include "game/levels/LevelLibrary.h"

#include <array>
#include <charconv>
#include <fmt/core.h>

namespace KV::LevelManagement {

namespace {

struct BaseField {
    const char* field;
    DifficultySetting::Difficulty difficulty;
};
// Pairs each field of the daily record with the band it fills. The table's size is also the number
// of bases Load insists on.
constexpr std::array<BaseField, 3> baseFields{{
    {"easyLevel", DifficultySetting::Difficulty::Easy},
    {"mediumLevel", DifficultySetting::Difficulty::Medium},
    {"hardLevel", DifficultySetting::Difficulty::Hard},
}};

void Report(const std::vector<std::string>& problems, std::vector<std::string>* errors) {
    for (const std::string& problem : problems) {
        // The problem is passed as an argument, not as the format string, so braces in its text
        // are printed as they are.
        engine::Log::Error("{0}", problem);
    }
    if (errors != nullptr) {
        errors->insert(errors->end(), problems.begin(), problems.end());
    }
}

} // namespace

std::int32_t DailyPuzzles::Seed(const engine::DateTime& date) {
    // The date as one number, 20261225, mixed so that neighbouring days share no pattern (the
    // 32-bit finaliser of MurmurHash3; unsigned arithmetic is mod 2^32).
    auto h = static_cast<std::uint32_t>(date.year * 10000 + date.month * 100 + date.day);
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    // Halving clears the top bit, so the cast cannot turn negative: the largest value, 2^32 - 1,
    // becomes 2^31 - 1. Altering any step here changes the puzzles of existing dates.
    return static_cast<std::int32_t>(h / 2u);
}

std::string DailyPuzzles::DateText(const engine::DateTime& date) {
    return fmt::format("{:04}-{:02}-{:02}", date.year, date.month, date.day);
}

std::string DailyPuzzles::LevelName(const engine::DateTime& date) {
    return "Daily_" + DateText(date);
}

std::optional<engine::DateTime> DailyPuzzles::ParseDate(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    // Reads one fixed-width field. Parsing must stop exactly at the field's end, so "1a" fails,
    // and the sign check is needed because from_chars would accept "-1" as a number.
    const auto number = [&text](std::size_t at, std::size_t length, int& out) {
        const char* first = text.data() + at;
        const char* last = first + length;
        const auto [end, error] = std::from_chars(first, last, out);
        return error == std::errc() && end == last && *first != '-' && *first != '+';
    };
    engine::DateTime date;
    // The checks run left to right and stop at the first failure, so the calendar check sees only
    // a date whose three parts were read.
    if (!number(0, 4, date.year) || !number(5, 2, date.month) || !number(8, 2, date.day) ||
        !engine::IsValidDate(date)) {
        return std::nullopt;
    }
    return date;
}

// Adding 6 rather than subtracting 1 keeps Sunday from going negative: Sunday 0 gives 6, Monday 1
// gives 7 % 7 = 0, Saturday 6 gives 12 % 7 = 5.
int DailyPuzzles::FlowIndex(const engine::DateTime& date) {
    // Weekday counts from Sunday; the week of puzzles starts on Monday.
    return (static_cast<int>(engine::WeekdayOf(date)) + 6) % 7;
}

std::optional<DailyPuzzles> DailyPuzzles::Load(const std::filesystem::path& dataFolder,
                                               const LevelLibrary& levels, std::vector<std::string>* errors) {
    DailyPuzzles daily;
    const auto file = engine::RecordPath(dataFolder, "daily", "Daily");
    engine::RecordReader reader = engine::RecordReader::FromFile(*file);
    std::string flowName;
    if (reader.Parsed()) {
        reader.Name("flow", flowName);
        for (const BaseField& base : baseFields) {
            std::string name;
            if (!reader.Name(base.field, name)) {
                continue;
            }
            // The main list's record when it has it, else the record file of that name.
            const LevelData* level = levels.FindLevel(name);
            // A record found in the main list is only borrowed, so the library has to outlive this
            // object.
            if (level == nullptr) {
                const auto path = engine::RecordPath(dataFolder, "levels", name);
                std::vector<std::string> levelErrors;
                auto loaded = path ? LevelLibrary::LoadLevelFile(*path, dataFolder, &levelErrors) : nullptr;
                if (loaded != nullptr) {
                    level = loaded.get();
                    // Moving the unique_ptr does not move the level it owns, so the raw pointer
                    // taken just before stays valid, also when the finished object is moved out to
                    // the caller.
                    daily.ownBases_.push_back(std::move(loaded));
                }
            }
            if (level == nullptr) {
                // The failure is recorded and the loop goes on, so one load can report several bad
                // base levels together.
                reader.Fail(base.field, engine::RecordReader::Quoted(name),
                            "is not a level record that loads");
            } else {
                daily.bases_[static_cast<int>(base.difficulty)] = level;
            }
        }
        reader.Int("pickableDays", daily.pickableDays_, 0, 366);
        reader.Int("missedDayCost", daily.missedDayCost_, 0, 1000000);
        if (flowName.empty()) {
            reader.Fail("flow", "\"\"", "names no flow record");
        }
    }
    if (!reader.Finish()) {
        Report(reader.Errors(), errors);
        return std::nullopt;
    }
    // The map has one entry per difficulty, so a record that yields only two bases leaves a size
    // of 2 and is refused here, even if the reader itself had no complaint.
    if (daily.bases_.size() != baseFields.size()) {
        Report({fmt::format("{0}: every band needs its base level (easyLevel, mediumLevel, hardLevel).",
                            file->string())},
               errors);
        return std::nullopt;
    }
    const auto flowFile = engine::RecordPath(dataFolder, "flows", flowName);
    if (!flowFile) {
        return std::nullopt;
    }
    auto flow = ProceduralRandomizer::LoadFile(*flowFile, levels.Bands(), errors);
    if (!flow) {
        return std::nullopt;
    }
    daily.flow_ = std::move(*flow);
    return daily;
}

std::unique_ptr<LevelData> DailyPuzzles::Make(const engine::DateTime& date) const {
    if (!engine::IsValidDate(date)) {
        engine::Log::Error("There is no daily puzzle for {0}: the date does not exist.", DateText(date));
        return nullptr;
    }
    const int index = FlowIndex(date);
    const DifficultySetting* band = flow_.BandFor(index);
    // A weekday without a band is treated like a band without a base: both end in nullptr.
    const auto base = band != nullptr ? bases_.find(static_cast<int>(band->difficulty)) : bases_.end();
    if (base == bases_.end()) {
        return nullptr;
    }
    // Works on a renamed copy because the base is shared by every date of its band and is needed
    // unchanged for the limits below.
    auto level = std::make_unique<LevelData>(LevelData::CopyAs(*base->second, LevelName(date)));
    SubtractiveRandom random(Seed(date));
    if (!flow_.Randomize(*level, index, random)) {
        return nullptr;
    }
    // Must follow the draw, since it is the drawn numbers that are held to the base level.
    level->LimitTo(*base->second);
    return level;
}

const LevelData* DailyPuzzles::Puzzle(const engine::DateTime& date) const {
    if (!engine::IsValidDate(date)) {
        // Called only for its error message; the result is nullptr and is dropped.
        Make(date); // logs why
        return nullptr;
    }
    const long long day = engine::DayNumber(date);
    // The lookup inserts an empty entry for a new day. If Make fails, the entry stays null and the
    // next call tries again. Adding other days does not move the kept levels, so pointers handed
    // out earlier remain valid.
    auto& kept = made_[day];
    if (kept == nullptr) {
        kept = Make(date);
    }
    return kept.get();
}

} // namespace KV::LevelManagement
