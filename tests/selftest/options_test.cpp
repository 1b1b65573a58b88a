/*
 * Feeds argument lists to readOptions and checks which of two results comes back: the Options to
 * run with, or a Printed holding the text for each stream and an exit code. Options come back only
 * when every argument was read; help, version and errors all end as Printed. The tests establish
 * which alternative is held before taking it out, since std::get throws on the other one.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace tq560::selftest {
namespace {

using Words = std::vector<std::string>;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // The line break that ends the text does not start another line, so two ended lines give a
    // count of two. Empty lines in between are kept.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(SelftestOptions, ReadsEachOption) {
    auto read = readOptions({});
    ASSERT_TRUE(std::holds_alternative<Options>(read));
    Options o = std::get<Options>(read);
    EXPECT_EQ(o.board, BoardType::TQ560);
    // The frequency is optional because 0 is a value that can be asked for, as the next call does;
    // not given must stay distinct from 0.
    EXPECT_FALSE(o.frequencyHz);
    EXPECT_FALSE(o.desktop);
    EXPECT_EQ(o.reportFile, "");

    read = readOptions({"--board", "TQ560L", "--frequency", "0", "--wiring", "w.toml", "--junit",
                        "j.xml", "--report=r.html", "--desktop"});
    // The message after << is evaluated only when the assertion fails, which is when a Printed is
    // held. Taken out on success, it would throw.
    ASSERT_TRUE(std::holds_alternative<Options>(read)) << std::get<cli::Printed>(read).err;
    o = std::get<Options>(read);
    EXPECT_EQ(o.board, BoardType::TQ560L);
    EXPECT_EQ(o.frequencyHz, 0);
    EXPECT_EQ(o.wiringFile, "w.toml");
    EXPECT_EQ(o.junitFile, "j.xml");
    EXPECT_EQ(o.reportFile, "r.html");
    EXPECT_TRUE(o.desktop);

    // The highest frequency accepted: 10000000 is read, and 10000001 is among the errors in the
    // next test.
    read = readOptions({"--frequency", "10000000"});
    ASSERT_TRUE(std::holds_alternative<Options>(read));
    EXPECT_EQ(std::get<Options>(read).frequencyHz, 10'000'000);
}

// One line naming the argument at fault, one pointing at the help; nothing
// on standard output; exit code 2.
TEST(SelftestOptions, AnErrorNamesTheArgumentAtFault) {
    const struct {
        Words words;
        const char* line;
    } cases[] = {
        {{"--board", "TQ561"}, "--board: TQ561 is neither TQ560 nor TQ560L"},
        {{"--board", "tq560"}, "--board: tq560 is neither TQ560 nor TQ560L"},
        {{"--board"}, "--board: 1 required TQ560|TQ560L missing"},
        {{"--frequency", "x"}, "--frequency: cannot read x as a frequency"},
        {{"--frequency", "-1"}, "--frequency: cannot read -1 as a frequency"},
        {{"--frequency", "10000001"}, "--frequency: cannot read 10000001 as a frequency"},
        {{"--frequency", "1000.5"}, "--frequency: cannot read 1000.5 as a frequency"},
        {{"--junit"}, "--junit: 1 required FILE missing"},
        {{"--bogus"}, "The following argument was not expected: --bogus"},
        {{"-h"}, "The following argument was not expected: -h"},
        {{"report.html"}, "The following argument was not expected: report.html"},
    };
    // A word such as -1 after --frequency is taken as its value and refused as a frequency, not
    // reported as an unknown option. Board names must match in case, so tq560 is refused too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.front());
        const auto read = readOptions(c.words);
        ASSERT_TRUE(std::holds_alternative<cli::Printed>(read));
        const cli::Printed& p = std::get<cli::Printed>(read);
        EXPECT_EQ(p.exitCode, cli::kUsageError);
        EXPECT_EQ(p.out, "");
        const auto lines = linesOf(p.err);
        ASSERT_EQ(lines.size(), 2u) << p.err;
        // rfind with position 0 can match only at the very start, so this checks the prefix
        // without searching the whole line.
        EXPECT_EQ(lines[0].rfind("tq560-selftest: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        EXPECT_EQ(lines[1], "Run 'tq560-selftest --help' for more.");
    }
}

// The help as tq560-recording's: the usage first, each option, the exit
// codes, every line within 79 columns.
TEST(SelftestOptions, HelpInTheToolsForm) {
    const auto read = readOptions({"--help"});
    ASSERT_TRUE(std::holds_alternative<cli::Printed>(read));
    const cli::Printed& p = std::get<cli::Printed>(read);
    EXPECT_EQ(p.exitCode, 0);
    EXPECT_EQ(p.err, "");
    // The usage must open the text. The first parts looked for below begin with a line break, so
    // these match only at the start of a later line.
    EXPECT_EQ(p.out.rfind("Usage: tq560-selftest [OPTIONS]\n"
                          "  or:  tq560-selftest --help | --version\n\nTests a TQ560 ",
                          0),
              0u)
        << p.out;
    for (const char* part :
         {"\nOptions:\n  --help ", "\n  --version ", "\n  --board TQ560|TQ560L ",
          "\n  --frequency HZ ", "\n  --wiring FILE ", "\n  --junit FILE ",
          "\n  --report FILE.html ", "\n  --desktop ", "It loads the board library, ",
          "\n\nExit status:\n  0  ", "\n  1  something failed", "\n  2  it could not test",
          "a board\n     that stopped answering"}) {
        EXPECT_NE(p.out.find(part), std::string::npos) << part;
    }
    // Ties in with the error test, where -h is refused: the help must not offer a short form that
    // does not work.
    EXPECT_EQ(p.out.find("-h,"), std::string::npos);
    for (const auto& line : linesOf(p.out)) {
        EXPECT_LE(line.size(), 79u) << line;
        EXPECT_TRUE(line.empty() || line.back() != ' ') << "[" << line << "]";
    }
    EXPECT_EQ(p.out.find("\n\n\n"), std::string::npos) << "two blank lines in a row";
    // Asserted ahead of the last check, whose size() - 2 would wrap round on a shorter text.
    ASSERT_GE(p.out.size(), 2u);
    EXPECT_EQ(p.out.back(), '\n');
    EXPECT_NE(p.out[p.out.size() - 2], '\n') << "a blank line at the end";

    const auto version = readOptions({"--version"});
    ASSERT_TRUE(std::holds_alternative<cli::Printed>(version));
    // The version macro has to expand to a string literal, as it is joined to its neighbours at
    // compile time.
    EXPECT_EQ(std::get<cli::Printed>(version).out,
              "tq560-selftest (TQ560 Suite) " TQ_EXPECTED_SUITE_VERSION "\n");
}

}  // namespace
}  // namespace tq560::selftest
