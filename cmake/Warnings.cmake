# Warnings that every Deckline target compiles with; the tree builds clean with them.
add_library(deckline_warnings INTERFACE)
target_compile_options(deckline_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
    -Woverloaded-virtual -Wconversion -Wsign-conversion -Wdouble-promotion
    -Wimplicit-fallthrough)
