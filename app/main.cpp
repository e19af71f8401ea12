// deckline: the game's one program. With no verb it opens the game; the verbs run parts of it
// headless (see --help).
#include <CLI/CLI.hpp>
#include <iostream>

int main(int argc, char** argv) {
    CLI::App app{
        "Deckline: a card-matching puzzle on a moving conveyor. Tap cards into the bar, fill it with "
        "equal cards to clear them, and keep every card from reaching the line.",
        "deckline"};
    app.set_version_flag("--version", DECKLINE_VERSION);
    CLI11_PARSE(app, argc, argv);

    // The window comes with the frontend; until then the program explains itself.
    std::cout << app.help();
    return 0;
}
