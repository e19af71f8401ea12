// deckline: the game's one program. With no verb it opens the game; the verbs run parts of it
// headless (see --help).
#include "app/DataFolder.h"
#include "app/DealVerb.h"
#include "app/LevelsVerb.h"
#include "app/PlayVerb.h"
#include "app/SimulateVerb.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{
        "Deckline: a card-matching puzzle on a moving conveyor. Tap cards into the bar, fill it with "
        "equal cards to clear them, and keep every card from reaching the line.",
        "deckline"};
    app.set_version_flag("--version", "deckline " DECKLINE_VERSION);
    app.require_subcommand(0, 1);

    // The records beside the installed program, or the source tree's in a build; --data overrides.
    const std::filesystem::path shipped =
        FindDataFolder({RunningProgram(), DECKLINE_INSTALLED_DATA, DECKLINE_BUILD_DIR, DECKLINE_SOURCE_DATA});
    DealOptions deal{{}, shipped};
    const CLI::App& dealCommand = AddDealCommand(app, deal);
    SimulateOptions simulate;
    simulate.dataFolder = shipped;
    const CLI::App& simulateCommand = AddSimulateCommand(app, simulate);
    LevelsOptions levels;
    levels.generate.dataFolder = shipped;
    levels.check.dataFolder = shipped;
    const LevelsCommands levelsCommands = AddLevelsCommand(app, levels);
    PlayOptions play;
    play.dataFolder = shipped;
    AddPlayOptions(app, play);
    CLI11_PARSE(app, argc, argv);

    if (dealCommand.parsed()) {
        return Deal(deal, std::cout, std::cerr);
    }
    if (simulateCommand.parsed()) {
        return Simulate(simulate, std::cout, std::cerr);
    }
    if (levelsCommands.levels->parsed()) {
        return Levels(levels, levelsCommands, std::cout, std::cerr);
    }
    return Play(play, std::cout, std::cerr);
}
