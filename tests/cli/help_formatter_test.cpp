#include "help_formatter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tq560::cli {
namespace {

TEST(Wrapped, BreaksLongLinesAtSpacesAndKeepsTheTextsOwnBreaks) {
    const struct {
        const char* text;
        std::size_t columns;
        std::size_t hangingIndent;
        const char* expected;
    } cases[] = {
        {"", 10, 0, ""},
        {"fits in ten", 11, 0, "fits in ten"},
        {"one two three four", 10, 0, "one two\nthree four"},
        // A break at the very column: the space goes, the line is full.
        {"abcdefghij klm", 10, 0, "abcdefghij\nklm"},
        {"first line\nsecond line is longer", 12, 0, "first line\nsecond line\nis longer"},
        {"trailing line feed\n", 80, 0, "trailing line feed\n"},
        {"  2  it could not test at all", 16, 5, "  2  it could\n     not test at\n     all"},
        // A word longer than a line stays whole, on a line of its own.
        {"a selftest-<YYYYMMDD>-<HHMMSS>.html b", 10, 0, "a\nselftest-<YYYYMMDD>-<HHMMSS>.html\nb"},
        {"selftest-<YYYYMMDD>-<HHMMSS>.html", 10, 0, "selftest-<YYYYMMDD>-<HHMMSS>.html"},
        // The line's own indent is no place to break, and no space is left at
        // a line's end.
        {"    indented-word next", 10, 0, "    indented-word\nnext"},
        {"two  spaces  between", 6, 0, "two\nspaces\nbetween"},
        {"ends in spaces   ", 80, 0, "ends in spaces"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrapped(c.text, c.columns, c.hangingIndent), c.expected);
    }
}

TEST(UsageError, OneLineNamingTheFaultOnePointingAtTheHelp) {
    Printed p = usageError("tq560-selftest", "", "--board: TQ561 is neither TQ560 nor TQ560L");
    EXPECT_EQ(p.exitCode, kUsageError);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err,
              "tq560-selftest: --board: TQ561 is neither TQ560 nor TQ560L\n"
              "Run 'tq560-selftest --help' for more.\n");
    p = usageError("tq560-recording", "trim", "--to comes before --from");
    EXPECT_EQ(p.err,
              "tq560-recording: trim: --to comes before --from\n"
              "Run 'tq560-recording trim --help' for more.\n");
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A program's help as the formatter lays it out: the usage first, what it
// does, the options in two columns within 79, the footer; and what a parse
// that asks for the help, the version or does not read prints.
TEST(HelpFormatter, UsageFirstOptionsWrappedInTheirColumn) {
    CLI::App app(
        "What the program does, told at such length that it takes more than one line "
        "of the help to tell it all.",
        "prog");
    const auto formatter = useSuiteHelp(app, "prog");
    formatter->usages[&app] = "Usage: prog [OPTIONS]\n  or:  prog --help | --version\n";
    std::string value;
    app.add_option("--long", value,
                   "an option whose description is far too long for the one line that the "
                   "second column leaves it")
        ->type_name("VALUE");
    bool flag = false;
    app.add_flag("--short", flag, "brief");
    CLI::App* command = app.add_subcommand("go",
                                           "a command described at such length that its "
                                           "line in the list cannot hold it");
    setHelpFlag(*command);
    // CLI11 ends the footer's last line.
    app.footer("Exit status:\n  0  done");

    const std::string help = app.help();
    EXPECT_EQ(help,
              "Usage: prog [OPTIONS]\n"
              "  or:  prog --help | --version\n"
              "\n"
              "What the program does, told at such length that it takes more than one line of\n"
              "the help to tell it all.\n"
              "\n"
              "Options:\n"
              "  --help                print this help and exit\n"
              "  --version             print the name and version and exit\n"
              "  --long VALUE          an option whose description is far too long for the one\n"
              "                        line that the second column leaves it\n"
              "  --short               brief\n"
              "\n"
              "Subcommands:\n"
              "  go                    a command described at such length that its line in the\n"
              "                        list cannot hold it\n"
              "\n"
              "Exit status:\n"
              "  0  done\n");
    for (const auto& line : linesOf(help)) EXPECT_LE(line.size(), kHelpColumns) << line;

    const auto answer = [&](std::vector<std::string> words) {
        try {
            app.parse(words);
        } catch (const CLI::ParseError& e) {
            return answerTo(e, app, "prog");
        }
        ADD_FAILURE() << "parsed";
        return Printed{};
    };
    Printed p = answer({"--help"});
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(p.out, help);
    EXPECT_EQ(p.err, "");
    p = answer({"--version"});
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(p.out.rfind("prog (TQ560 Suite) ", 0), 0u) << p.out;
    // No -h: the suite's programs answer --help alone.
    p = answer({"-h"});
    EXPECT_EQ(p.exitCode, kUsageError);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err,
              "prog: The following argument was not expected: -h\n"
              "Run 'prog --help' for more.\n");
}

}  // namespace
}  // namespace tq560::cli
