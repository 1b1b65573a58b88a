/*
 * Reads the command line with CLI11 and returns either the options of a run or something to print
 * in its place. Board and frequency arrive as text, are checked by validators during the parse and
 * are converted after it, with the same functions doing the checking and the converting. The other
 * options are written straight into the result. The help text, with its usage, description and
 * exit codes, is set up on the same parser.
 */
#include "options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>

#include "board_program_help.h"
#include "help_formatter.h"

namespace tq560::selftest {
namespace {

constexpr const char* kProgram = "tq560-selftest";
constexpr std::int64_t kHighestFrequencyHz = 10'000'000;

constexpr const char* kUsage =
    "Usage: tq560-selftest [OPTIONS]\n"
    "  or:  tq560-selftest --help | --version\n";

constexpr const char* kAbout =
    "Tests a TQ560 or TQ560L board channel by channel and line by line, on a loopback "
    "cable or the harness a wiring file describes, and says for each channel and line "
    "whether it passes, and by how much: a table on standard output, an HTML report with "
    "the run's own calls recorded beside it, and JUnit XML when asked for.";

std::string exitStatus() {
    std::string text = "Exit status:";
    for (const char* item : {
             "  0  everything tested passed",
             "  1  something failed: the table's FAIL rows say what, by how much and against "
             "which limit",
             "  2  it could not test, with the reason on standard error: no board, a board that "
             "stopped answering (and during which stage), no board library, a bad wiring file "
             "(its name and line), a bad command line, or a report or JUnit file that cannot be "
             "written",
         }) {
        // The 5 is the width of the lead "  0  ", the column where each item's text begins.
        text += "\n" + cli::wrapped(item, cli::kHelpColumns, 5);
    }
    // CLI11 ends the footer's last line.
    return text;
}

std::optional<std::int64_t> frequencyOf(const std::string& text) {
    std::int64_t hz = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, hz);
    // The whole text must be one number in range: 0 and 10000000 are accepted. "1k" is refused
    // because parsing stops at the k, "+5" because from_chars takes no plus sign, "-1" by the
    // range check, and an empty or overflowing text by ec.
    if (ec != std::errc() || stop != end || hz < 0 || hz > kHighestFrequencyHz) return std::nullopt;
    return hz;
}

// An exact match, so "tq560" in lower case is refused.
std::optional<BoardType> boardOf(const std::string& text) {
    if (text == "TQ560") return BoardType::TQ560;
    if (text == "TQ560L") return BoardType::TQ560L;
    return std::nullopt;
}

// CLI11's error for a value `read` cannot read: "--option: <why>".
CLI::Validator readable(std::string (*why)(const std::string&), bool (*read)(const std::string&)) {
    // CLI11 takes an empty string as valid and anything else as the error message. Plain function
    // pointers suffice here, which means the lambdas passed in cannot capture.
    return CLI::Validator([why, read](std::string& text) { return read(text) ? "" : why(text); },
                          "");
}

}  // namespace

std::variant<Options, cli::Printed> readOptions(const std::vector<std::string>& arguments) {
    CLI::App app(kAbout, kProgram);
    const auto formatter = cli::useSuiteHelp(app, kProgram);
    formatter->usages[&app] = kUsage;
    formatter->details[&app] = cli::wrapped(kAbout) + "\n\n" + cli::boardLibraryText();
    app.footer(exitStatus());

    std::string board;
    std::string frequency;
    Options options;
    app.add_option("--board", board,
                   "the board attached: TQ560 (default) or TQ560L, which has no analog outputs "
                   "and no counter, so those stages are not tested")
        ->type_name("TQ560|TQ560L")
        ->check(
            readable([](const std::string& text) { return text + " is neither TQ560 nor TQ560L"; },
                     [](const std::string& text) { return boardOf(text).has_value(); }));
    app.add_option("--frequency", frequency,
                   "the frequency of the square wave on digital input 15, in Hz (default 1000, "
                   "or the wiring file's); 0: nothing wired there, the counter is not tested")
        ->type_name("HZ")
        ->check(readable(
            [](const std::string& text) {
                // The upper limit comes from the constant that frequencyOf checks, so the message
                // follows a change to it.
                return "cannot read " + text + " as a frequency (whole hertz, 0 to " +
                       std::to_string(kHighestFrequencyHz) + ")";
            },
            [](const std::string& text) { return frequencyOf(text).has_value(); }));
    // CLI11 keeps a reference to the field and fills it during the parse, so options has to exist
    // before the parser uses it.
    app.add_option("--wiring", options.wiringFile,
                   "a wiring file (TOML) describing another harness than the loopback cable")
        ->type_name("FILE");
    app.add_option("--junit", options.junitFile, "also write the verdicts as JUnit XML")
        ->type_name("FILE");
    app.add_option("--report", options.reportFile,
                   "the HTML report, with the run's calls recorded beside it in "
                   "FILE.recording.txt; without it, both go to \"TQ560 self-tests\" in the "
                   "documents folder, named selftest-<YYYYMMDD>-<HHMMSS>")
        ->type_name("FILE.html");
    app.add_flag("--desktop", options.desktop,
                 "at the end, show the verdict in a message box, then open the report in the "
                 "browser (Windows; the Start-menu entry's way)");

    std::vector<std::string> words = arguments;
    try {
        // CLI11's parse of a vector takes the words from the back, so they are reversed first. It
        // also consumes the vector, hence the copy.
        std::reverse(words.begin(), words.end());
        app.parse(words);
    } catch (const CLI::ParseError& e) {
        // CLI11 raises requests for help and version as parse errors too, so these end up here
        // along with real mistakes.
        return cli::answerTo(e, app, kProgram);
    }
    // The validator already refused text that boardOf cannot read, so the optional holds a value.
    // Without the option the text is empty and the default stays.
    if (!board.empty()) options.board = *boardOf(board);
    // Without the option frequencyHz stays unset, which lets run tell "not given" from a given 0.
    if (!frequency.empty()) options.frequencyHz = frequencyOf(frequency);
    return options;
}

}  // namespace tq560::selftest
