#include "options.h"

#include <CLI/CLI.hpp>
#include <map>
#include <sstream>

#include "standard_options.h"

namespace tq560::selftest {

OptionsRead readOptions(const std::vector<std::string>& args) {
    CLI::App app(
        "Tests a TQ560 or TQ560L board channel by channel on a loopback cable (or the harness "
        "a wiring file describes) and says for each line and channel whether it passes, and by "
        "how much.\nExit codes: 0 all pass, 1 something fails, 2 it could not test (no board, "
        "a board that stopped answering, a bad wiring file or command line).",
        "tq560-selftest");
    Options options;
    const std::map<std::string, BoardType> boards{{"TQ560", BoardType::TQ560},
                                                  {"TQ560L", BoardType::TQ560L}};
    std::string version = cli::versionText("tq560-selftest");
    version.pop_back();  // CLI11 ends the line itself
    app.set_version_flag("--version", version);
    app.add_option("--board", options.board,
                   "the board attached: TQ560 (default) or TQ560L, which has no analog outputs "
                   "and no counter")
        ->transform(CLI::CheckedTransformer(boards))
        ->option_text("TQ560|TQ560L");
    app.add_option("--frequency", options.frequencyHz,
                   "the frequency of the square wave on digital input 15, in Hz (default 1000; "
                   "0: nothing wired there)")
        ->check(CLI::Range(std::int64_t{0}, std::int64_t{10000000}))
        ->option_text("HZ");
    app.add_option("--wiring", options.wiringFile,
                   "a wiring file (TOML) describing another harness than the loopback cable")
        ->option_text("FILE");
    app.add_option("--junit", options.junitFile, "also write the verdicts as JUnit XML")
        ->option_text("FILE");
    app.add_option("--report", options.reportFile,
                   "the HTML report (default: a new file named by date and time in \"TQ560 "
                   "self-tests\" in your documents); the calls are recorded beside it")
        ->option_text("FILE.html");
    app.add_flag("--desktop", options.desktop,
                 "at the end, show the verdict in a message box and open the report in the "
                 "browser (Windows; the Start-menu entry's way)");

    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        OptionsRead read;
        const int code = app.exit(e, out, err);
        read.exitCode = code == 0 ? 0 : 2;
        read.toStandardError = code != 0;
        read.text = code == 0 ? out.str() : err.str();
        return read;
    }
    return {options, "", false, 0};
}

}  // namespace tq560::selftest
