/*
 * Makes level records by chance and checks the authored ones, as two sub-verbs of one command.
 * Generating goes in strict stages: load the bands and the flow, draw every level in memory, then
 * create the folder and write, so a refusal in the earlier stages leaves the disk untouched.
 * Checking loads the records once, shares them with a fresh game scene per run, and turns the
 * bot's results into table rows. Both install an error sink first, and the check's exit status
 * rests on the count that sink keeps.
 */
#include "app/LevelsVerb.h"

#include "app/DailyLevel.h"
#include "app/GameRecords.h"
#include "app/GameScene.h"
#include "app/SimulateVerb.h"
#include "app/VerbSupport.h"
#include "engine/records/RecordReader.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/board/GridCell.h"
#include "game/board/GridManager.h"
#include "game/cards/Item.h"
#include "game/cards/SettingsLibrary.h"
#include "game/core/SubtractiveRandom.h"
#include "engine/services/DatePicker.h"
#include "game/levels/DailyPuzzles.h"
#include "game/levels/DifficultySetting.h"
#include "game/levels/LevelData.h"
#include "game/levels/LevelLibrary.h"
#include "game/levels/ProceduralRandomizer.h"
#include "game/services/NotificationSettings.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <fmt/core.h>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <system_error>
#include <vector>

namespace {

using KV::LevelManagement::LevelLibrary;

// Writes each error of the log to a stream once while it lives (a game scene loads the records
// again, and their problems are told already), counts every error, and still hands every line
// to the sink it replaced. Warnings stay out: every start of the game warns once that it is
// already in play.
class ErrorOnce final : public engine::LogSink {
public:
    // SetSink hands back the sink it replaces, and the destructor puts that one back. Sinks must
    // therefore come down in the reverse order they went up, which a local variable ensures.
    // Copying is deleted because a copy would restore the old sink a second time.
    explicit ErrorOnce(std::ostream& out) : out_(out), previous_(engine::Log::SetSink(this)) {}
    ~ErrorOnce() override { engine::Log::SetSink(previous_); }
    ErrorOnce(const ErrorOnce&) = delete;
    ErrorOnce& operator=(const ErrorOnce&) = delete;

    void Write(const engine::LogEntry& entry) override {
        if (entry.level == engine::LogLevel::Error) {
            ++errors_;
            // insert reports true only for a text not seen before, so a repeated error raises the
            // count above but is printed once.
            if (told_.insert(entry.text).second) {
                out_ << '[' << engine::ToString(entry.level) << "] " << entry.text << '\n';
            }
        }
        // There may have been no sink before this one; then the line goes no further.
        if (previous_ != nullptr) {
            previous_->Write(entry);
        }
    }

    int Errors() const { return errors_; }

private:
    std::ostream& out_;
    engine::LogSink* previous_;
    std::set<std::string, std::less<>> told_;
    int errors_ = 0;
};
// A single-precision number as JSON, written the shortest way that reads back to the same
// single-precision value (0.39999998, not 0.39999997615814209).
nlohmann::ordered_json Number(float value) {
    // A direct conversion to double would expose the rounding of the float: 0.4f would be written
    // as 0.4000000059604645. Formatting the float first gives "0.4", and the double read from that
    // text prints as 0.4 again.
    return nlohmann::ordered_json(std::stod(fmt::format("{}", value)));
}

// Drops the fraction, so 12.9 becomes 12. The record and the line printed for it both go through
// here and so show the same whole number.
int Rate(float percent) {
    return static_cast<int>(percent);
}

// Every field the level loader reads, in its order.
nlohmann::ordered_json LevelRecord(const LevelData& level) {
    // An ordered_json keeps its keys in the order they are added, where the plain json type would
    // sort them by name; the order of the lines below is thus the order in the file.
    nlohmann::ordered_json record;
    record["seed"] = level.Seed();
    record["width"] = level.Width();
    record["height"] = level.Height();
    record["spawnQuantityLimit"] = level.SpawnQuantityLimit();
    record["widthSpacing"] = Number(level.WidthSpacing());
    record["heightSpacing"] = Number(level.HeightSpacing());
    record["scrollGrid"] = level.ScrollGrid();
    record["scrollSpeed"] = Number(level.ScrollSpeed());
    record["accelerationFactor"] = Number(level.AccelerationFactor());
    record["invertLevel"] = level.InvertLevel();
    record["spawnOffset"] = Number(level.SpawnOffset());
    record["uiftue"] = level.UIFtueName();
    record["itemSettings"] = level.ItemSettingsName();
    // The two card values are written by name, not by number.
    record["minValue"] = engine::NameOf(level.MinValue());
    record["maxValue"] = engine::NameOf(level.MaxValue());
    record["posOffset"] = Number(level.PositionOffset());
    record["rotOffset"] = Number(level.RotationOffset());
    record["gameTime"] = Number(level.GameTime());
    record["lifeCount"] = level.LifeCount();
    record["inventorySize"] = level.InventorySize();
    record["inventorySpacing"] = Number(level.InventorySpacing());
    record["inventoryVerticalOffset"] = Number(level.InventoryVerticalOffset());
    record["freezeRate"] = Rate(level.FreezeRate());
    record["rewindRate"] = Rate(level.RewindRate());
    record["bombRate"] = Rate(level.BombRate());
    record["freezeTime"] = Number(level.FreezeTime());
    record["rewindTime"] = Number(level.RewindTime());
    record["rewindSpeed"] = Number(level.RewindSpeed());
    return record;
}

std::string RecordName(const std::string& prefix, int number, int count) {
    // The width comes from the size of the whole batch, so the names of one batch sort in number
    // order. A count of 5 has one digit, raised to two, and gives Level_01; a count of 250 gives
    // Level_007.
    const int digits = std::max(2, static_cast<int>(std::to_string(count).size()));
    return fmt::format("{}{:0{}}", prefix, number, digits);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status looks at the link itself and not at its target, so a link that points nowhere
    // still counts as existing and is not written through without --force.
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found &&
           !error;
}

// The number of normal card values a level deals.
int ValueCount(const LevelData& level) {
    // Both ends are dealt, hence the 1 added: Ace to Four lie 3 apart and make 4 values.
    return static_cast<int>(level.MaxValue()) - static_cast<int>(level.MinValue()) + 1;
}

// The cards on the board now, normal and special.
int CardsOnBoard(const GameScene& game) {
    int cards = 0;
    for (const KV::Grid::GridCell* cell : game.Grid().Cells()) {
        Item* card = nullptr;
        // Null cells and cells that hold no Item add nothing.
        if (cell != nullptr && cell->GetEntity(card)) {
            ++cards;
        }
    }
    return cards;
}

// What one level's runs add up to. The sums stay undivided here; Table::Row turns them into means,
// so a run can be added without knowing how many follow.
struct LevelRow {
    std::string name;
    int lanes = 0;
    int rows = 0;
    int values = 0;
    int spawned = 0;
    int wins = 0;
    int runs = 0;
    double seconds = 0.0; // sum over the runs
    double lives = 0.0;   // sum over the runs
};

// Lays out the header and the rows with the same widths. The first column is left-aligned and as
// wide as the longest name; every other column is right-aligned under its heading and takes its
// width from the heading's text.
class Table {
public:
    // The heading itself sets the least width: "level" has 5 characters, so a longest name of
    // Level_01 gives 8, while a name of 3 characters still gives 5.
    explicit Table(std::size_t nameWidth) : nameWidth_(std::max(nameWidth, levelsTableColumns[0].size())) {}

    std::string Header() const {
        std::string line = fmt::format("{:<{}}", levelsTableColumns[0], nameWidth_);
        // Column 0 is already in the line with its padding. The two spaces before each further
        // heading must match those in the format string of Row, or the columns drift apart.
        for (std::size_t i = 1; i < std::size(levelsTableColumns); ++i) {
            line += fmt::format("  {}", levelsTableColumns[i]);
        }
        return line;
    }

    std::string Row(const LevelRow& row) const {
        // A row without runs divides by 1 instead of 0 and shows zeros.
        const auto runs = static_cast<double>(std::max(row.runs, 1));
        // Made into text beforehand so that the percent sign is padded along with the number: 7
        // wins in 10 runs give "70.0%", set behind three spaces under the eight characters of "win
        // rate".
        const std::string winRate = fmt::format("{:.1f}%", 100.0 * static_cast<double>(row.wins) / runs);
        // Each "{:>{}}" takes two arguments, first the value and then its width, so the arguments
        // must stay in such pairs.
        return fmt::format("{:<{}}  {:>{}}  {:>{}}  {:>{}}  {:>{}}  {:>{}}  {:>{}.2f}  {:>{}.2f}", row.name,
                           nameWidth_, row.lanes, Width(1), row.rows, Width(2), row.values, Width(3),
                           row.spawned, Width(4), winRate, Width(5), row.seconds / runs, Width(6),
                           row.lives / runs, Width(7));
    }

private:
    static std::size_t Width(std::size_t column) { return levelsTableColumns[column].size(); }

    std::size_t nameWidth_;
};

// Loads every record of the data folder the game's records leave out; each problem is logged at
// error level.
void LoadEveryOtherRecord(const std::filesystem::path& dataFolder,
                          const std::shared_ptr<const GameRecords>& records) {
    const LevelLibrary& library = records->levels;
    // Without this error an empty list would give an empty table with no level unwon, and the
    // check could pass without having played the list.
    if (library.MainLevels().Count() == 0) {
        engine::Log::Error("{0}: the main level list offers no level.",
                           (dataFolder / "levels" / "main.json").string());
    }
    // The level records the main list does not name.
    for (const auto& file : engine::RecordFiles(dataFolder / "levels")) {
        const std::string name = file.stem().string();
        // The file named main is the list and not a level. Levels the library can find are in the
        // records already, and loading them again would report their problems twice.
        if (name != "main" && library.FindLevel(name) == nullptr) {
            LevelLibrary::LoadLevelFile(file, dataFolder);
        }
    }
    for (const auto& file : engine::RecordFiles(dataFolder / "notifications")) {
        if (file.stem() != GameRecords::notificationSettingsName) {
            NotificationSettings::LoadFile(file);
        }
    }
    // The flows are read against the bands of the loaded library, so the bands are not read a
    // second time here.
    const std::vector<const DifficultySetting*> bands = library.Bands();
    for (const auto& file : engine::RecordFiles(dataFolder / "flows")) {
        ProceduralRandomizer::LoadFile(file, bands);
    }
    // Whatever else the game scene reads as it is built (the records of its interface).
    const GameScene game(GameSceneOptions{dataFolder, {}, {}, {}, true, records});
}

// Plays `level` `runs` times with the greedy bot, each run in a scene of its own on the records
// loaded once: a level of the main list, or a daily puzzle made from the same records.
LevelRow PlayLevel(const std::shared_ptr<const GameRecords>& records, const std::filesystem::path& dataFolder,
                   const LevelData& level, int runs) {
    // The values follow the order of LevelRow's fields; a field added there in the middle shifts
    // every value after it.
    LevelRow row{level.Name(), level.Width(), level.Height(), ValueCount(level), 0, 0, 0, 0.0, 0.0};
    for (int run = 0; run < runs; ++run) {
        GameScene game(GameSceneOptions{dataFolder, {}, {}, {}, true, records});
        // Only the first run takes the count of dealt cards; in later runs the flag starts out
        // true and the callback does nothing.
        bool counted = run > 0;
        // The seed depends on the run's index alone, so a level meets the same bot seeds wherever
        // it stands in the list.
        RunOptions options{BotStrategy::Greedy, static_cast<std::uint32_t>(1 + run), false, {}};
        // The callback holds references to `row` and to this iteration's `counted`, so it must not
        // be called once the iteration is over.
        options.afterFrame = [&row, &counted](GameScene& scene) {
            if (!counted) {
                row.spawned = CardsOnBoard(scene); // the board as dealt, one frame in
                counted = true;
            }
        };
        const RunReport report = PlayRun(game, level, options);
        ++row.runs;
        // Any result other than Won counts as a run without a win, yet its seconds and lives still
        // enter the means.
        row.wins += report.result == RunResult::Won ? 1 : 0;
        row.seconds += report.seconds;
        row.lives += static_cast<double>(report.lives);
    }
    return row;
}

} // namespace

// Returns 2 at the first stage that fails, except for existing files, which are all collected
// first. Only the writing loop at the end can fail after something has reached the disk.
int GenerateLevels(const LevelsGenerateOptions& options, std::ostream& out, std::ostream& err) {
    // Has to stand before the first check, since the errors below reach `err` only through this
    // sink.
    ErrorOnce sink(err);
    // The command line refuses such counts while parsing; these two checks hold for callers that
    // fill the options themselves.
    if (options.count < 1) {
        engine::Log::Error("There must be at least one level to make, not {0}.", options.count);
        return 2;
    }
    if (options.count > static_cast<int>(LevelLibrary::mostListedLevels)) {
        engine::Log::Error(
            "--count must be at most {0}, not {1}: no list can hold more; nothing was written.",
            LevelLibrary::mostListedLevels, options.count);
        return 2;
    }
    const auto flowFile = engine::RecordPath(options.dataFolder, "flows", options.flow);
    if (!flowFile) {
        return 2; // logged
    }
    std::vector<std::string> bandErrors;
    const auto bandRecords = LevelLibrary::ReadBands(options.dataFolder, bandErrors);
    // These pointers are borrowed from bandRecords, which must live as long as the flow is in use,
    // down to the BandFor call in the writing loop.
    std::vector<const DifficultySetting*> bands;
    for (const auto& band : bandRecords) {
        bands.push_back(band.get());
    }
    const auto flow = ProceduralRandomizer::LoadFile(*flowFile, bands);
    if (!flow) {
        return 2; // logged
    }

    // Every record is drawn and every name checked before anything is written.
    std::vector<std::unique_ptr<LevelData>> levels;
    std::vector<std::filesystem::path> files;
    // Stays empty without a seed. With one, the generator is built once outside the loop so that
    // its state carries on from level to level; one built anew per level would start every level
    // from the same state.
    std::optional<SubtractiveRandom> seeded;
    if (options.seed) {
        seeded.emplace(*options.seed);
    }
    bool blocked = false;
    for (int index = 0; index < options.count; ++index) {
        const std::string name = RecordName(options.prefix, index + 1, options.count);
        if (!engine::IsSafeRecordName(name)) {
            engine::Log::Error("The record name {0} is not a plain file name; nothing was written.",
                               engine::RecordReader::Quoted(name));
            return 2;
        }
        const std::filesystem::path file = options.outFolder / (name + ".json");
        // An existing file does not end the loop, so a single run names all the files in the way;
        // the return comes after the loop.
        if (Exists(file) && !options.force) {
            engine::Log::Error("{0} exists already; nothing was written (--force replaces it).",
                               file.string());
            blocked = true;
        }
        auto level = std::make_unique<LevelData>(name);
        // Names count from 1 but the flow counts from 0: Level_01 is drawn with index 0.
        const bool drawn = seeded ? flow->Randomize(*level, index, *seeded) : flow->Randomize(*level, index);
        if (!drawn) {
            return 2; // logged
        }
        // The two lists grow together, so the same position in both belongs to one level; the
        // writing loop relies on it.
        levels.push_back(std::move(level));
        files.push_back(file);
    }
    if (blocked) {
        return 2;
    }

    std::error_code error;
    // A folder that exists already is no error here. The call waits until all levels are drawn, so
    // a refused run does not leave an empty folder behind.
    std::filesystem::create_directories(options.outFolder, error);
    if (error) {
        engine::Log::Error("Cannot make the folder {0}: {1}; nothing was written.",
                           options.outFolder.string(), error.message());
        return 2;
    }
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelData& level = *levels[i];
        // Must be asked before the stream is opened, because opening creates the file and the
        // answer would then be yes each time.
        const bool replacing = Exists(files[i]);
        // Binary mode keeps the line ends as "\n" on every platform, so the same record gives the
        // same bytes.
        std::ofstream file(files[i], std::ios::binary | std::ios::trunc);
        file << LevelRecord(level).dump(4) << '\n';
        // Closing flushes what is still buffered, so a full disk may show only now. The test after
        // it covers a failed open, a failed write and a failed close alike.
        file.close();
        if (!file) {
            engine::Log::Error("Cannot write {0}.", files[i].string());
            return 2;
        }
        // The same index the level was drawn with, so the line names the band of that index.
        const DifficultySetting* band = flow->BandFor(static_cast<int>(i));
        // std::endl flushes each line as its file is finished, so the lines already out stand if a
        // later file fails.
        out << fmt::format(
                   "{} {}: {} band, {} lanes, {} rows, {} slots, values {} to {}, bomb {}%, freeze {}%, "
                   "{} cells",
                   replacing ? "replaced" : "wrote", files[i].string(), band->Name(), level.Width(),
                   level.Height(), level.InventorySize(), engine::NameOf(level.MinValue()),
                   engine::NameOf(level.MaxValue()), Rate(level.BombRate()), Rate(level.FreezeRate()),
                   level.SpawnQuantityLimit())
            << std::endl;
    }
    return 0;
}

// Bad arguments return 2 before any record is read. After that all the work is done whatever turns
// up, and problems only decide between 0 and 1 at the end.
int CheckLevels(const LevelsCheckOptions& options, std::ostream& out, std::ostream& err) {
    ErrorOnce sink(err);
    if (options.runs < 1) {
        engine::Log::Error("There must be at least one run, not {0}.", options.runs);
        return 2;
    }
    const auto dailyFrom = ReadDailyDate(options.dailyFrom, "--daily-from");
    if (!dailyFrom) {
        return 2;
    }
    if (options.days < 0 || options.days > maxDailyDays) {
        engine::Log::Error("--days must be from 0 to {0}, not {1}.", maxDailyDays, options.days);
        return 2;
    }
    const std::shared_ptr<const GameRecords> records = GameRecords::Load(options.dataFolder);
    const LevelLibrary& library = records->levels;
    LoadEveryOtherRecord(options.dataFolder, records);
    // The daily puzzles of the span, made as the game makes them.
    std::vector<std::unique_ptr<LevelData>> dailies;
    if (records->daily) {
        for (int day = 0; day < options.days; ++day) {
            // A day for which Make yields no level gets no row in the table.
            if (auto level = records->daily->Make(engine::AddDays(*dailyFrom, day))) {
                dailies.push_back(std::move(level));
            }
        }
    }
    // Taken after all loading and before the first game, so an error logged during play is still
    // printed but is not counted as a record problem.
    const int recordProblems = sink.Errors();

    std::vector<std::string> neverWon;
    // One table for the main list as it always was, then one for the daily puzzles.
    const auto playAll = [&](std::span<const LevelData* const> levels) {
        // The width needs a pass over all names first, since rows are printed as they are played
        // and cannot be widened later.
        std::size_t nameWidth = 0;
        for (const LevelData* level : levels) {
            nameWidth = std::max(nameWidth, level->Name().size());
        }
        const Table table(nameWidth);
        out << table.Header() << std::endl;
        std::set<const LevelData*> played; // a level listed twice is played once
        for (const LevelData* level : levels) {
            if (!played.insert(level).second) {
                continue;
            }
            const LevelRow row = PlayLevel(records, options.dataFolder, *level, options.runs);
            // Flushed row by row, so a long check shows its progress.
            out << table.Row(row) << std::endl;
            if (row.wins == 0) {
                neverWon.push_back(row.name);
            }
        }
    };
    playAll(library.MainLevels().LevelDatas());
    if (!dailies.empty()) {
        // playAll takes a span of plain pointers; `dailies` keeps the ownership and outlives the
        // call.
        std::vector<const LevelData*> days;
        for (const auto& level : dailies) {
            days.push_back(level.get());
        }
        out << std::endl;
        playAll(days);
    }

    // Told after both tables, so that these lines do not break into the rows when both streams go
    // to one terminal.
    for (const std::string& name : neverWon) {
        err << fmt::format("{}: the greedy bot won none of {} runs.\n", name, options.runs);
    }
    if (recordProblems > 0) {
        err << fmt::format("{} problem{} in the records of {}.\n", recordProblems,
                           recordProblems == 1 ? "" : "s", options.dataFolder.string());
    }
    return recordProblems > 0 || !neverWon.empty() ? 1 : 0;
}

// CLI11 writes the parsed values straight into `options`, which must therefore outlive the
// parsing. capture_default_str records the value a field holds at this moment, so defaults such as
// the data folder have to be set before this call for the help to show them.
LevelsCommands AddLevelsCommand(CLI::App& program, LevelsOptions& options) {
    CLI::App* levels = program.add_subcommand("levels", "The level author's tools: make level records by "
                                                        "chance, and check the authored records.");
    // Exactly one sub-verb must follow; Levels relies on this when it takes anything but generate
    // to be check.
    levels->require_subcommand(1);

    LevelsGenerateOptions& generateOptions = options.generate;
    CLI::App* generate = levels->add_subcommand(
        "generate", "Make level records by chance within the difficulty bands of a flow record, one per "
                    "level index. Records that exist are kept unless --force is given.");
    generate
        ->add_option("--flow", generateOptions.flow, "The flow record, a name of the data folder's flows/.")
        ->required();
    generate->add_option("--count", generateOptions.count, "How many levels to make.")
        ->required()
        ->check(WholeNumberIn(1, static_cast<int>(LevelLibrary::mostListedLevels)));
    generate->add_option("--out", generateOptions.outFolder, "The folder the records are written to.")
        ->required();
    generate
        ->add_option("--prefix", generateOptions.prefix,
                     "The records are named the prefix and the level number (Level_01).")
        ->capture_default_str();
    // The target is an optional, so leaving the option out differs from giving --seed 0.
    generate->add_option("--seed", generateOptions.seed,
                         "Draw every level from one generator with this seed, so that the same seed gives "
                         "the same records; without it every run differs.");
    generate->add_flag("--force", generateOptions.force, "Replace records that exist already.");
    generate->add_option("--data", generateOptions.dataFolder, "The data folder of the flows and the bands.")
        ->capture_default_str();

    LevelsCheckOptions& checkOptions = options.check;
    CLI::App* check = levels->add_subcommand(
        "check", "Load every authored record and tell its problems, then play every level of the main list "
                 "with the greedy bot and print a table of how it went. Fails on a record problem or a "
                 "level never won.");
    check->add_option("--runs", checkOptions.runs, "Runs of the bot per level.")
        ->check(WholeNumberIn(1, mostRuns))
        ->capture_default_str();
    check->add_option("--daily-from", checkOptions.dailyFrom,
                      "The first date (YYYY-MM-DD) whose daily puzzle is played too; the same dates on every "
                      "run, so that the check does not change with the calendar.")
        ->capture_default_str();
    // No range is set here; CheckLevels refuses a number outside 0 to maxDailyDays.
    check->add_option("--days", checkOptions.days, "How many days of daily puzzles to play, from --daily-from.")
        ->capture_default_str();
    check->add_option("--data", checkOptions.dataFolder, "The data folder of the authored records.")
        ->capture_default_str();
    // The program owns the three sub-commands, so these pointers are good only as long as it
    // lives.
    return LevelsCommands{levels, generate, check};
}

int Levels(const LevelsOptions& options, const LevelsCommands& commands, std::ostream& out,
           std::ostream& err) {
    if (commands.generate != nullptr && commands.generate->parsed()) {
        return GenerateLevels(options.generate, out, err);
    }
    return CheckLevels(options.check, out, err);
}
