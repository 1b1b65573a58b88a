/*
 * Hands lists of words to readCommandLine, which answers with either a ToolRequest to carry out or
 * a Printed that holds text and an exit code. The helpers request and printed take out the answer
 * a test expects and mark the test failed if the other one came. Commands that can be read are
 * checked field by field; errors, help and version are checked by their text, by the stream it
 * goes to and by the exit code. The tables for errors and help hold fragments to look for, not
 * whole outputs.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "tool_command_line.h"

namespace tq560::recording {
namespace {

using Words = std::vector<std::string>;

// For words that must be read as a command. If they are not, the failure shows the error text and
// an empty request comes back, so the checks that follow fail as well but do not throw.
ToolRequest request(const Words& words) {
    const auto read = readCommandLine(words);
    if (const auto* printed = std::get_if<Printed>(&read)) {
        ADD_FAILURE() << "not read: " << printed->err;
        return {};
    }
    return std::get<ToolRequest>(read);
}

// The counterpart of request, for words that must end in text: an error, help or the version.
Printed printed(const Words& words) {
    const auto read = readCommandLine(words);
    if (!std::holds_alternative<Printed>(read)) {
        ADD_FAILURE() << "read as a command";
        return {};
    }
    return std::get<Printed>(read);
}

// A line feed at the end adds no empty line: "a\nb\n" gives two lines, and so does "a\nb". The
// tests therefore check the last line feed separately.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(ToolCommandLine, ReadsEachCommandsArguments) {
    ToolRequest r = request({"summary", "a.txt"});
    EXPECT_EQ(r.command, "summary");
    EXPECT_EQ(r.files.input, "a.txt");

    r = request({"diff", "a.txt", "b.txt"});
    EXPECT_EQ(r.files.input, "a.txt");
    EXPECT_EQ(r.other, "b.txt");

    for (const char* command : {"timeline", "report", "csv"}) {
        r = request({command, "a.txt", "-o", "out"});
        EXPECT_EQ(r.command, command);
        EXPECT_EQ(r.files.input, "a.txt");
        EXPECT_EQ(r.files.output, "out");
        // Without -o the output is an empty string, not an error.
        EXPECT_EQ(request({command, "a.txt"}).files.output, "");
    }

    r = request({"trim", "a.txt", "--from", "5021.1", "--to", "5081.113625010", "-o", "cut.txt"});
    EXPECT_EQ(r.files.input, "a.txt");
    EXPECT_EQ(r.files.output, "cut.txt");
    // Times are kept as whole nanoseconds: the .1 of 5021.1 is 100'000'000 of them, and nine
    // decimals, as in the line below, come through to the last digit.
    EXPECT_EQ(r.fromNs, 5021'100'000'000);
    EXPECT_EQ(r.toNs, 5081'113'625'010);
    // Options before the file, and a window of one instant.
    r = request({"trim", "--to", "7", "--from", "7", "a.txt"});
    // Equal bounds are accepted; only a --to before --from is refused, as the table of errors
    // below shows.
    EXPECT_EQ(r.fromNs, r.toNs);
    EXPECT_EQ(r.files.input, "a.txt");

    // A path that begins with a slash is a path on every system, Windows too.
    r = request({"report", "/tmp/a.txt", "-o", "/tmp/report.html"});
    EXPECT_EQ(r.files.input, "/tmp/a.txt");
    EXPECT_EQ(r.files.output, "/tmp/report.html");
}

// Everything after the program is the program's, options and "--" too.
TEST(ToolCommandLine, RecordAndReplayPassTheProgramItsArgumentsUnread) {
    ToolRequest r = request({"record", "ts_tq560"});
    EXPECT_EQ(r.session.program, "ts_tq560");
    // A session's output is tested for being there at all, so a missing -o can be told from a
    // name, unlike the empty string in files.output.
    EXPECT_FALSE(r.session.output);
    EXPECT_FALSE(r.session.messageBox);
    EXPECT_TRUE(r.session.arguments.empty());

    // The first word that is not an option or an option's value is the program, and reading stops
    // there. The first -o names the recording; the second, with its x, goes to the program.
    r = request({"record", "--message-box", "-o", "rec.txt", "ts_tq560", "--help", "-o", "x", "--",
                 "--version"});
    EXPECT_TRUE(r.session.messageBox);
    EXPECT_EQ(r.session.output, "rec.txt");
    EXPECT_EQ(r.session.program, "ts_tq560");
    // The "--" stays in the list because it comes after the program.
    EXPECT_EQ(r.session.arguments, (Words{"--help", "-o", "x", "--", "--version"}));

    // "--" ends the options: a program whose name looks like one.
    r = request({"record", "-o", "rec.txt", "--", "-odd", "a"});
    // Here "--" comes before the program, so it is used up: it appears neither as the program nor
    // among its arguments.
    EXPECT_EQ(r.session.program, "-odd");
    EXPECT_EQ(r.session.arguments, (Words{"a"}));

    r = request({"replay", "rec.txt", "ORMUX", "--help", "b c"});
    EXPECT_EQ(r.command, "replay");
    EXPECT_EQ(r.session.recording, "rec.txt");
    EXPECT_EQ(r.session.program, "ORMUX");
    EXPECT_EQ(r.session.arguments, (Words{"--help", "b c"}));
    // With no options a replay has speed 1 and does not wait to be led by hand.
    EXPECT_EQ(r.session.play.speed, 1);
    EXPECT_FALSE(r.session.play.byHand);

    r = request({"replay", "--speed", "10", "--by-hand", "rec.txt", "ORMUX", "--speed", "2"});
    // The later --speed 2 belongs to ORMUX and does not replace the 10.
    EXPECT_EQ(r.session.play.speed, 10);
    EXPECT_TRUE(r.session.play.byHand);
    EXPECT_EQ(r.session.arguments, (Words{"--speed", "2"}));

    r = request({"trim", "a.txt", "--from", "+30", "--to", "5081.5"});
    // A plus sign marks a time counted from the session's start. Each bound has its own flag, so
    // +30 can stand beside a plain 5081.5; fromNs then holds just the 30 seconds.
    EXPECT_TRUE(r.fromTheStart);
    EXPECT_FALSE(r.toTheStart);
    EXPECT_EQ(r.fromNs, 30'000'000'000);
}

// One line naming what is wrong, one pointing at the help; nothing on
// standard output; exit code 2.
TEST(ToolCommandLine, AnErrorNamesTheArgumentAtFault) {
    // The words to read, a part of the first line of the error, and a part of the second. Some
    // entries give the whole line, others just enough to name the argument.
    const struct {
        Words words;
        const char* line;
        const char* help;
    } cases[] = {
        {{}, "tq560-recording: no command given", "tq560-recording --help"},
        {{"trom", "a.txt"}, "tq560-recording: unknown command trom", "tq560-recording --help"},
        {{"--bogus"}, "tq560-recording: unknown option --bogus", "tq560-recording --help"},
        {{"trim", "a.txt", "--from", "1", "--to", "1e12"},
         "tq560-recording: trim: --to: cannot read 1e12 as seconds (5021.113625010 or 5021.1; "
         "+12.5 from the session's start)",
         "tq560-recording trim --help"},
        {{"trim", "a.txt", "--from", "x", "--to", "2"},
         "--from: cannot read x as seconds",
         "trim --help"},
        {{"trim", "a.txt", "--from", "1"}, "trim: --to is required", "trim --help"},
        {{"trim", "a.txt", "--from", "5", "--to", "4"},
         "trim: --to comes before --from",
         "trim --help"},
        {{"trim", "--from", "1", "--to", "2"}, "trim: FILE is required", "trim --help"},
        {{"summary"}, "summary: FILE is required", "summary --help"},
        {{"summary", "a.txt", "b.txt"},
         "summary: The following argument was not expected: b.txt",
         "summary --help"},
        {{"diff", "a.txt"}, "diff: B is required", "diff --help"},
        {{"timeline", "a.txt", "-o"}, "timeline: -o", "timeline --help"},
        {{"report", "a.txt", "-x"},
         "report: The following argument was not expected: -x",
         "report --help"},
        {{"csv", "a.txt", "-o", "x", "-o", "y"}, "csv: -o", "csv --help"},
        {{"record"}, "record: PROGRAM is required", "record --help"},
        {{"record", "-o"}, "record: -o", "record --help"},
        {{"record", "-x", "ts_tq560"},
         "record: The following argument was not expected: -x",
         "record --help"},
        {{"replay"}, "replay: FILE is required", "replay --help"},
        {{"replay", "rec.txt"}, "replay: PROGRAM is required", "replay --help"},
        {{"replay", "-o", "x", "rec.txt", "ts_tq560"}, "replay: The following argument", "replay"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const auto& w : c.words) shown += " " + w;
        // Failures in the loop carry the command as it would be typed, which tells the cases
        // apart.
        SCOPED_TRACE("tq560-recording" + shown);
        const Printed p = printed(c.words);
        EXPECT_EQ(p.exitCode, kUsageError);
        EXPECT_EQ(p.out, "");
        const auto lines = linesOf(p.err);
        // Stops here if there are not two lines, because the checks below index both.
        ASSERT_EQ(lines.size(), 2u) << p.err;
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        // A search backwards from position 0 can match only at the start, so this asks for a
        // prefix; the part from the table may be anywhere in the line.
        EXPECT_EQ(lines[0].rfind("tq560-recording: ", 0), 0u) << lines[0];
        EXPECT_NE(lines[1].find(c.help), std::string::npos) << lines[1];
        EXPECT_EQ(p.err.back(), '\n');
    }
}

// The help of the tool and of each command: on standard output, exit code
// 0, each line within 80 columns, ending in a line feed, naming the
// command's arguments and options.
TEST(ToolCommandLine, HelpDescribesEachCommand) {
    // The usage must open the output, while the names may stand anywhere in it. The last two cases
    // leave the names empty, as they only ask which command's help is shown.
    const struct {
        Words words;
        const char* usage;
        std::vector<const char*> names;
    } cases[] = {
        {{"--help"},
         "Usage: tq560-recording summary FILE\n",
         {"summary", "diff", "timeline", "trim", "report", "csv", "record", "replay", "--version",
          "Exit status:", "--from [+]SECONDS --to [+]SECONDS",
          "replay [--speed N | --by-hand] FILE PROGRAM"}},
        {{"summary", "--help"}, "Usage: tq560-recording summary [OPTIONS] FILE\n", {"FILE"}},
        {{"diff", "--help"}, "Usage: tq560-recording diff [OPTIONS] A B\n", {"A ", "B "}},
        {{"timeline", "--help"}, "Usage: tq560-recording timeline [OPTIONS] FILE\n", {"-o OUT"}},
        {{"trim", "--help"},
         "Usage: tq560-recording trim [OPTIONS] FILE\n",
         {"--from SECONDS", "--to SECONDS", "-o OUT"}},
        {{"report", "--help"}, "Usage: tq560-recording report [OPTIONS] FILE\n", {"-o OUT"}},
        {{"csv", "--help"}, "Usage: tq560-recording csv [OPTIONS] FILE\n", {"-o OUT"}},
        {{"record", "--help"},
         "Usage: tq560-recording record [OPTIONS] PROGRAM [ARGS...]\n",
         {"--message-box", "-o FILE", "PROGRAM", "ARGS", "Exit status: PROGRAM's"}},
        {{"replay", "--help"},
         "Usage: tq560-recording replay [OPTIONS] FILE PROGRAM [ARGS...]\n",
         {"FILE", "PROGRAM", "ARGS", "timing", "--speed N", "--by-hand"}},
        // --help anywhere before the program.
        {{"trim", "a.txt", "--help"}, "Usage: tq560-recording trim", {}},
        {{"record", "-o", "x", "--help", "ts_tq560"}, "Usage: tq560-recording record", {}},
    };
    for (const auto& c : cases) {
        // First and last word are enough to tell the cases apart in a failure.
        SCOPED_TRACE(c.words.front() + " " + c.words.back());
        const Printed p = printed(c.words);
        EXPECT_EQ(p.exitCode, 0);
        EXPECT_EQ(p.err, "");
        EXPECT_EQ(p.out.rfind(c.usage, 0), 0u) << p.out;
        for (const char* name : c.names) EXPECT_NE(p.out.find(name), std::string::npos) << name;
        for (const auto& line : linesOf(p.out)) {
            // Counted without the line feed, 79 characters leave the last of 80 columns free, so a
            // terminal does not wrap the line.
            EXPECT_LE(line.size(), 79u) << line;
            // The test for an empty line comes first because back() needs at least one character.
            EXPECT_TRUE(line.empty() || line.back() != ' ') << "[" << line << "]";
        }
        // Three line feeds in a row are the end of one line and two blank ones; a single blank
        // line between sections is fine.
        EXPECT_EQ(p.out.find("\n\n\n"), std::string::npos) << "two blank lines in a row";
        // Ends the test on empty output, on which back() would be undefined.
        ASSERT_FALSE(p.out.empty());
        EXPECT_EQ(p.out.back(), '\n');
    }
}

TEST(ToolCommandLine, VersionIsTheSuites) {
    // In the second case summary lacks its FILE, yet there is no error: --version before a command
    // is answered at once.
    for (const Words& words : {Words{"--version"}, Words{"--version", "summary"}}) {
        const Printed p = printed(words);
        EXPECT_EQ(p.exitCode, 0);
        // The version macro has to be a string literal, since it is joined to its neighbours at
        // compile time.
        EXPECT_EQ(p.out, "tq560-recording (TQ560 Suite) " TQ_EXPECTED_SUITE_VERSION "\n");
        EXPECT_EQ(p.err, "");
    }
}

}  // namespace
}  // namespace tq560::recording
