// deckline: the game's one program. With no verb it opens the game; the verbs run parts of it
// headless (see --help).
#include "app/DealVerb.h"

#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{
        "Deckline: a card-matching puzzle on a moving conveyor. Tap cards into the bar, fill it with "
        "equal cards to clear them, and keep every card from reaching the line.",
        "deckline"};
    app.set_version_flag("--version", DECKLINE_VERSION);
    app.require_subcommand(0, 1);

    DealOptions deal{{}, DECKLINE_DATA_DIR};
    const CLI::App& dealCommand = AddDealCommand(app, deal);
    CLI11_PARSE(app, argc, argv);

    if (dealCommand.parsed()) {
        return Deal(deal, std::cout, std::cerr);
    }
    // The window comes with the frontend; until then the program explains itself.
    std::cout << app.help();
    return 0;
}
