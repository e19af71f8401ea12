// Where the shipped records are when no --data names them: beside the installed program, or in
// the source tree of the build the program was made in when it runs from that build.
#pragma once

#include <filesystem>

struct DataFolderPlaces {
    std::filesystem::path program;    // the running program's file; empty when unknown
    std::filesystem::path installed;  // the records relative to the program's folder (../share/deckline/data)
    std::filesystem::path buildTree;  // the build folder the program was made in
    std::filesystem::path sourceData; // the records of that build's source tree
};

// The installed records when the program's folder has them (a level list in levels/main.json);
// else the source tree's when the program lies inside its build folder; else the installed place
// all the same, so that the error that follows names where the records were looked for. A
// program that cannot say where it is reads the source tree's.
std::filesystem::path FindDataFolder(const DataFolderPlaces& places);

// The running program's file (from /proc/self/exe); empty when it cannot be read.
std::filesystem::path RunningProgram();
