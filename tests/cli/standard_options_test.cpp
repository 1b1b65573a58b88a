/*
 * Checks the two texts a board program can print instead of running. The first test feeds argument
 * lists to standardOptionText and expects the help, the version or nothing; the second builds the
 * whole help for a console and for a window program and checks its opening, its sections and its
 * layout line by line.
 */
#include "standard_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board_program_help.h"

namespace tq560::cli {
namespace {

using Words = std::vector<std::string>;

TEST(StandardOptions, HelpOrVersionElseTheProgramRunsAsWithout) {
    const std::string version = "ts_tq560 (TQ560 Suite) " TQ_EXPECTED_SUITE_VERSION "\n";
    // Help wins over the version even when it comes second, and a known option counts at any
    // position, as in `x --version`.
    const struct {
        Words arguments;
        std::optional<std::string> text;
    } cases[] = {
        {{}, std::nullopt},
        {{"--help"}, "HELP"},
        {{"--version"}, version},
        {{"--version", "--help"}, "HELP"},
        {{"x", "--version"}, version},
        // Exactly the two: anything else is left alone, as it always was.
        {{"-h"}, std::nullopt},
        {{"--helpx"}, std::nullopt},
        {{"-platform", "offscreen"}, std::nullopt},
        {{"--bogus"}, std::nullopt},
    };
    for (const auto& c : cases) {
        // front() on an empty list is undefined, hence the name for the case without arguments.
        SCOPED_TRACE(c.arguments.empty() ? "(none)" : c.arguments.front());
        EXPECT_EQ(standardOptionText(c.arguments, "ts_tq560", "HELP"), c.text);
    }
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(BoardProgramHelp, SaysWhatTheProgramNeedsWithin80Columns) {
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "window" : "console");
        const std::string help = boardProgramHelp({"NAME", "What it is.\n", window});
        // rfind from position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(help.rfind("Usage: NAME [--help | --version]\n\nWhat it is.\n", 0), 0u) << help;
        for (const char* part :
             {"It loads the board library, ", "--help ", "--version ", "Exit status:\n",
              "  2  the board library", "Environment:\n", "TQ560SIM_SCENARIO", "TQ560SIM_TRACE"}) {
            EXPECT_NE(help.find(part), std::string::npos) << part;
        }
        // Tests both directions: a window program's help must mention the desktop, a console
        // program's must not.
        EXPECT_EQ(help.find("desktop") != std::string::npos, window);
        for (const auto& line : linesOf(help)) {
            EXPECT_LE(line.size(), 79u) << line;
            // The empty check comes first because back() needs at least one character.
            EXPECT_TRUE(line.empty() || line.back() != ' ') << "[" << line << "]";
        }
        EXPECT_EQ(help.back(), '\n');
    }
}

}  // namespace
}  // namespace tq560::cli
