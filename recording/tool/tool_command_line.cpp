#include "tool_command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <map>
#include <memory>

#include "help_formatter.h"
#include "trim.h"

namespace tq560::recording {
namespace {

constexpr const char* kTool = "tq560-recording";

constexpr const char* kSynopsis =
    "Usage: tq560-recording summary FILE\n"
    "  or:  tq560-recording diff A B\n"
    "  or:  tq560-recording timeline FILE [-o OUT]\n"
    "  or:  tq560-recording trim FILE --from [+]SECONDS --to [+]SECONDS [-o OUT]\n"
    "  or:  tq560-recording report FILE [-o OUT]\n"
    "  or:  tq560-recording csv FILE [-o OUT]\n"
    "  or:  tq560-recording record [--message-box] [-o FILE] PROGRAM [ARGS...]\n"
    "  or:  tq560-recording replay [--speed N | --by-hand] FILE PROGRAM [ARGS...]\n"
    "  or:  tq560-recording COMMAND --help\n"
    "  or:  tq560-recording --help | --version\n";

constexpr const char* kAbout =
    "Reads a recording of the calls a program made to the TQ560 board library,\n"
    "and starts a program recorded (its calls written to a file) or replayed (the\n"
    "simulated board answering from a recording).";

const std::string kWrittenExit =
    "\n"
    "Exit status: 0; 2 when FILE cannot be read or does not parse, or OUT cannot be\n"
    "written.\n";

constexpr const char* kFooter =
    "Run 'tq560-recording COMMAND --help' for a command's arguments and options.\n"
    "\n"
    "Exit status:\n"
    "  0  done; diff: the recordings hold the same calls\n"
    "  1  diff: the recordings differ\n"
    "  2  a command line, a file or a recording that cannot be read, a file that\n"
    "     cannot be written, or a program that cannot be started\n"
    "  3  record: the program ended with 0, but its recording is incomplete\n"
    "  record and replay end with the program's exit code (128 + the signal's\n"
    "  number for a program a signal ended).\n"
    "A recording whose last line is cut short is read up to its last whole line,\n"
    "with one line on standard error saying so, and counts as read.\n";

// The commands and their arguments, as CLI11 fills them in.
struct Parser {
    CLI::App app{kAbout, kTool};
    std::shared_ptr<cli::HelpFormatter> formatter = cli::useSuiteHelp(app, kTool);
    ToolRequest request;
    std::string from;
    std::string to;
    // The words record and replay take before their program.
    std::map<std::string, std::size_t> leadingPositionals{{"record", 0}, {"replay", 1}};

    Parser() {
        app.require_subcommand(1);
        formatter->usages[&app] = kSynopsis;

        FileAndOutput& files = request.files;
        CLI::App* summary =
            command("summary", "what a recording was made with, its calls and timings",
                    "Prints the board, what the recording was made with (each session's where\n"
                    "sessions differ), the calls and failures (-1 results) per function with the\n"
                    "time and line of the first failure, the call durations (min, median, 99th\n"
                    "percentile, max), the three longest gaps between calls and any call that\n"
                    "never returned.\n"
                    "\n"
                    "Exit status: 0; 2 when FILE cannot be read or does not parse.\n");
        recording(summary);

        CLI::App* diff =
            command("diff", "the first call where two recordings differ",
                    "Prints the first call where two recordings differ (function, arguments,\n"
                    "buffers or result; times and threads aside), overall and for each function\n"
                    "on its own.\n"
                    "\n"
                    "Exit status: 0 when they hold the same calls, 1 when they differ, 2 when one\n"
                    "cannot be read or does not parse.\n");
        diff->add_option("A", files.input, "the one recording")->required()->type_name("");
        diff->add_option("B", request.other, "the other")->required()->type_name("");

        CLI::App* timeline = command(
            "timeline", "the calls as trace-event JSON, for Perfetto",
            "Writes the calls as Chrome trace-event JSON, which Perfetto (ui.perfetto.dev)\n"
            "and chrome://tracing open: each session a process, each recorded thread a\n"
            "track, each call a slice from its start for its duration; failed calls in\n"
            "the category \"failed\", calls that never returned in \"never returned\".\n" +
                kWrittenExit);
        recording(timeline);
        output(timeline);

        CLI::App* trim =
            command("trim", "the calls of a time window, as a recording that replays",
                    "Cuts out the calls that started from one time to the other (both included),\n"
                    "with their repeats. Ahead of them come their session's header and the\n"
                    "set-up in force at the window's start, so that the cut replays on its own.\n" +
                        kWrittenExit);
        recording(trim);
        seconds(trim, "--from", from,
                "the window's start: seconds as the lines show them, or\n"
                "+SECONDS from the session's start");
        seconds(trim, "--to", to, "its end, the same way");
        output(trim);

        CLI::App* report =
            command("report", "one HTML page: every signal on one time axis",
                    "Writes one HTML page that any browser opens from the file, nothing fetched:\n"
                    "each session's header, the calls and durations per function, every signal\n"
                    "on one time axis, the failed calls where they happened.\n" +
                        kWrittenExit);
        recording(report);
        output(report);

        CLI::App* csv = command("csv", "the readings as rows a spreadsheet opens",
                                "Writes one row per reading:\n"
                                "time,function,channel,code,range,mode,volts,result,state\n" +
                                    kWrittenExit);
        recording(csv);
        output(csv);

        Session& session = request.session;
        CLI::App* record =
            command("record", "start a program recorded",
                    "Starts PROGRAM from a scratch copy in the temporary folder, with the\n"
                    "recording library in front of the board library it loads, and says where\n"
                    "the recording is when it ends; nothing changes in PROGRAM's folder.\n"
                    "Everything after PROGRAM goes to it as it stands, options too.\n"
                    "\n"
                    "Exit status: PROGRAM's (128 + the signal's number for one a signal ended);\n"
                    "2 when it cannot be started: no program, no board library beside it, no\n"
                    "recording library, a recording file that cannot be written; 3 when PROGRAM\n"
                    "ended with 0 but its recording is incomplete (it stopped early: a full\n"
                    "disk, say).\n");
        record->add_flag("--message-box", session.messageBox,
                         "also say where the recording is in a message box");
        record
            ->add_option("-o", session.output,
                         "the recording; without it, TQ560 recordings/<program>-\n"
                         "<YYYYMMDD>-<HHMMSS>.txt in the documents folder")
            ->type_name("FILE");
        program(record);
        formatter->usages[record] = "Usage: tq560-recording record [OPTIONS] PROGRAM [ARGS...]\n";

        CLI::App* replay =
            command("replay", "start a program replaying a recording",
                    "Starts PROGRAM from a scratch copy, with the simulated board beside it\n"
                    "answering from FILE (TQ560SIM_SCENARIO=replay=FILE, after any items already\n"
                    "in TQ560SIM_SCENARIO, such as timing: each answered call then takes as long\n"
                    "as the recorded one). Everything after PROGRAM goes to it as it stands.\n"
                    "The recording's steps (what the user did) are played into PROGRAM by\n"
                    "themselves at their recorded times, and one line says how many were played\n"
                    "or where the program left the recording.\n"
                    "\n"
                    "Exit status: PROGRAM's (128 + the signal's number for one a signal ended);\n"
                    "2 when it cannot be started: no recording, no program, no simulated board.\n");
        replay
            ->add_option("--speed", session.play.speed,
                         "play the recorded steps N times as fast (1 to 1000)")
            ->check(CLI::Range(1, ReplayPlay::kMaxSpeed))
            ->option_text("N");
        replay->add_flag("--by-hand", session.play.byHand,
                         "play no steps: you drive the program, as with a\n"
                         "recording made without steps");
        replay->add_option("FILE", session.recording, "the recording")->type_name("");
        program(replay);
        formatter->usages[replay] =
            "Usage: tq560-recording replay [OPTIONS] FILE PROGRAM [ARGS...]\n";
        app.footer(kFooter);
    }

    // `more`: what it does, a blank line, its exit status.
    CLI::App* command(const char* name, const char* about, const std::string& more) {
        CLI::App* sub = app.add_subcommand(name, about);
        sub->group("Commands");
        const std::size_t exit = more.find("\nExit status");
        formatter->details[sub] = more.substr(0, exit);
        sub->footer(more.substr(exit + 1));
        cli::setHelpFlag(*sub);
        return sub;
    }
    void recording(CLI::App* sub) {
        sub->add_option("FILE", request.files.input, "the recording")->required()->type_name("");
    }
    void output(CLI::App* sub) {
        sub->add_option("-o", request.files.output,
                        "the file to write, whole or not at all; without it,\n"
                        "standard output")
            ->type_name("OUT");
    }
    void seconds(CLI::App* sub, const char* option, std::string& value, const char* about) {
        sub->add_option(option, value, about)
            ->required()
            ->type_name("SECONDS")
            ->check(CLI::Validator(
                [](std::string& text) {
                    return parseTrimTime(text) ? std::string()
                                               : "cannot read " + text +
                                                     " as seconds (5021.113625010 or 5021.1; "
                                                     "+12.5 from the session's start)";
                },
                ""));
    }
    // Listed for the help alone: what comes after the options is the
    // program's, which CLI11 is never given (it would read options there).
    void program(CLI::App* sub) {
        sub->add_option("PROGRAM", request.session.program,
                        "one of the suite's programs beside this tool (.exe may\n"
                        "be left out), else a file")
            ->type_name("");
        sub->add_option("ARGS", request.session.arguments, "the program's arguments, unread")
            ->type_name("");
    }
};

bool isOption(const std::string& word) { return word.size() > 1 && word[0] == '-'; }

// record's and replay's words: the options (for CLI11), then the leading
// positionals, the program and its arguments, which are all the program's.
struct SessionWords {
    std::vector<std::string> options;
    std::vector<std::string> positionals;  // up to and with the program
    std::vector<std::string> arguments;
};

SessionWords splitAtProgram(const CLI::App& sub, const std::vector<std::string>& words,
                            std::size_t leading) {
    SessionWords split;
    bool optionsEnded = false;
    std::size_t i = 0;
    for (; i < words.size() && split.positionals.size() <= leading; ++i) {
        const std::string& word = words[i];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && isOption(word)) {
            split.options.push_back(word);
            const CLI::Option* option = sub.get_option_no_throw(word);
            if (option && option->get_items_expected_min() > 0 && i + 1 < words.size()) {
                split.options.push_back(words[++i]);
            }
        } else {
            split.positionals.push_back(word);
        }
    }
    split.arguments.assign(words.begin() + static_cast<std::ptrdiff_t>(i), words.end());
    return split;
}

Printed usageError(const std::string& command, const std::string& what) {
    return cli::usageError(kTool, command, what);
}

}  // namespace

std::variant<ToolRequest, Printed> readCommandLine(const std::vector<std::string>& arguments) {
    Parser parser;
    CLI::App& app = parser.app;
    // CLI11 would say only that a command is needed.
    if (arguments.empty()) {
        return usageError("", "no command given");
    }
    const std::string& first = arguments.front();
    if (first != "--help" && first != "--version") {
        if (isOption(first)) return usageError("", "unknown option " + first);
        const auto named = [&first](const CLI::App* sub) { return sub->get_name() == first; };
        if (app.get_subcommands(named).empty()) return usageError("", "unknown command " + first);
    }
    std::vector<std::string> words = arguments;
    SessionWords session;
    const auto leading = parser.leadingPositionals.find(first);
    if (leading != parser.leadingPositionals.end()) {
        session = splitAtProgram(*app.get_subcommand(first),
                                 std::vector<std::string>(arguments.begin() + 1, arguments.end()),
                                 leading->second);
        words = session.options;
        words.insert(words.begin(), first);
    }
    try {
        std::reverse(words.begin(), words.end());
        app.parse(words);
    } catch (const CLI::ParseError& e) {
        return cli::answerTo(e, app, kTool, app.get_subcommands().empty() ? "" : first);
    }
    ToolRequest request = std::move(parser.request);
    request.command = first;
    if (first == "trim") {
        const TrimTime from = *parseTrimTime(parser.from);
        const TrimTime to = *parseTrimTime(parser.to);
        request.fromNs = from.ns;
        request.toNs = to.ns;
        request.fromTheStart = from.fromTheStart;
        request.toTheStart = to.fromTheStart;
        if (from.fromTheStart == to.fromTheStart && request.toNs < request.fromNs) {
            return usageError(first, "--to comes before --from");
        }
    }
    if (leading != parser.leadingPositionals.end()) {
        const std::size_t needed = leading->second + 1;
        if (session.positionals.size() < needed) {
            return usageError(first,
                              (session.positionals.size() < leading->second ? "FILE" : "PROGRAM") +
                                  std::string(" is required"));
        }
        if (leading->second == 1) request.session.recording = session.positionals[0];
        request.session.program = session.positionals.back();
        request.session.arguments = std::move(session.arguments);
    }
    return request;
}

int runRequest(const ToolRequest& request) {
    const std::string& command = request.command;
    if (command == "summary") return summaryCommand(request.files.input);
    if (command == "diff") return diffCommand(request.files.input, request.other);
    if (command == "timeline") return timelineCommand(request.files);
    if (command == "trim") {
        return trimCommand(request.files, request.fromNs, request.toNs, request.fromTheStart,
                           request.toTheStart);
    }
    if (command == "report") return reportCommand(request.files);
    if (command == "csv") return csvCommand(request.files);
    if (command == "record") return recordCommand(request.session);
    return replayCommand(request.session);
}

}  // namespace tq560::recording
