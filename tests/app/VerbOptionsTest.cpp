// The command line refuses counts out of their range with a message a person reads at a glance:
// the option, the bound and the value given.
#include "app/LevelsVerb.h"
#include "app/SimulateVerb.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct BadOption {
    std::vector<std::string> arguments; // after the program's name
    std::string message;
};

class VerbOptionsTest : public ::testing::TestWithParam<BadOption> {};

TEST_P(VerbOptionsTest, AreRefusedWithTheOptionAndItsBound) {
    CLI::App program{"test", "deckline"};
    SimulateOptions simulate;
    AddSimulateCommand(program, simulate);
    LevelsOptions levels;
    AddLevelsCommand(program, levels);
    std::vector<std::string> arguments = GetParam().arguments;
    std::reverse(arguments.begin(), arguments.end()); // CLI11 takes them last first
    try {
        program.parse(arguments);
        ADD_FAILURE() << "accepted";
    } catch (const CLI::ParseError& error) {
        EXPECT_EQ(std::string(error.what()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, VerbOptionsTest,
    ::testing::Values(
        BadOption{{"simulate", "--runs", "0"}, "--runs: must be at least 1, not 0"},
        BadOption{{"simulate", "--runs", "100001"}, "--runs: must be at most 100000, not 100001"},
        BadOption{{"simulate", "--runs", "many"}, "--runs: must be a whole number, not \"many\""},
        BadOption{{"levels", "check", "--runs", "0"}, "--runs: must be at least 1, not 0"},
        BadOption{{"levels", "generate", "--flow", "Main", "--out", "x", "--count", "0"},
                  "--count: must be at least 1, not 0"},
        BadOption{{"levels", "generate", "--flow", "Main", "--out", "x", "--count", "2147483647"},
                  "--count: must be at most 10000, not 2147483647"}));

} // namespace
