// tq560-selftest: tests a TQ560 board on a loopback cable, channel by
// channel and line by line, and says for each whether it passes and by how
// much (README, "tq560-selftest").
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "command_line.h"
#include "immediate_sink.h"
#include "library_startup.h"
#include "options.h"
#include "output_files.h"
#include "printed.h"
#include "provenance.h"
#include "recording_device.h"
#include "self_test.h"
#include "selftest_platform.h"
#include "standard_error.h"
#include "utf8_path.h"
#include "wiring_file.h"
#include "writers.h"

namespace {

using namespace tq560;
using namespace tq560::selftest;

// Returned for a bad wiring file, for unusable output paths and for a report or JUnit file that
// could not be written.
constexpr int kCouldNotTest = 2;

void complain(const std::string& line) { platform::writeErrorLine("tq560-selftest: " + line); }

// The stream is closed before it is tested, because buffered text may only reach the disk then and
// a full disk would show up no earlier.
bool writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) complain("cannot write " + platform::utf8Of(file));
    return static_cast<bool>(out);
}

std::string timeText(const char* format) {
    const std::time_t now = std::time(nullptr);
    // The result has to fit in 31 characters, as strftime leaves the array's contents unspecified
    // otherwise. The longest format used here gives 19.
    char text[32] = "";
    std::strftime(text, sizeof text, format, std::localtime(&now));
    return text;
}

// The progress line on standard error, rewritten in place where it is a
// console.
class ProgressLine {
public:
    explicit ProgressLine(bool shown) : shown_(shown) {}
    ~ProgressLine() { clear(); }
    void show(const std::string& stage, int done, int total) {
        if (!shown_) return;
        const std::string text = stage + " " + std::to_string(done) + "/" + std::to_string(total);
        // Padding to 40 columns wipes what a longer text before it left on the line, and without a
        // newline the next call writes over this one.
        std::fprintf(stderr, "\r%-40s", text.c_str());
        std::fflush(stderr);
        dirty_ = true;
    }
    // Does nothing unless something was shown since the last call, so run can call it early and
    // the destructor again, also when an exception leaves run.
    void clear() {
        if (!dirty_) return;
        std::fprintf(stderr, "\r%40s\r", "");
        std::fflush(stderr);
        dirty_ = false;
    }

private:
    bool shown_;
    bool dirty_ = false;
};

int run(const Options& options) {
    const auto tell = [&](const std::string& text, bool failed) {
        if (options.desktop) showVerdictBox(text, failed);
    };
    Wiring wiring = loopbackCable();
    std::string wiringName = "the loopback cable (built in)";
    if (!options.wiringFile.empty()) {
        WiringRead read = readWiringFile(platform::pathFromUtf8(options.wiringFile));
        if (!read.wiring) {
            complain("bad wiring file: " + read.error);
            tell("Could not test: bad wiring file\n" + read.error, true);
            return kCouldNotTest;
        }
        wiring = *read.wiring;
        wiringName = options.wiringFile;
    }
    // The command line wins over the wiring file and the built-in cable. A frequency of 0 counts
    // as given and replaces theirs too.
    if (options.frequencyHz) wiring.frequencyHz = *options.frequencyHz;

    std::string error;
    // Settled before the library is bound, so an unusable report path ends the run before the
    // board is touched.
    const auto files = outputFiles(options.reportFile, timeText("%Y%m%d-%H%M%S"), error);
    if (!files) {
        complain(error);
        tell("Could not test: " + error, true);
        return kCouldNotTest;
    }
    const auto library = bindBoardLibrary(
        BindBy::Ordinal, [&](const std::string& line) { tell("Could not test: " + line, true); });
    if (!library) return kBindFailureExitCode;

    // The run's own calls, recorded beside the report as tq560-recording reads them.
    const auto sink = recorder::ImmediateSink::open(
        platform::utf8Of(files->recording), provenance::sessionHeader(library->file()), error);
    // Not fatal: without a sink the test runs on the library directly, and both the report and the
    // console leave the recording out.
    if (!sink) complain("no recording: " + error);
    std::unique_ptr<recorder::RecordingDevice> recorded;
    if (sink) recorded = std::make_unique<recorder::RecordingDevice>(*library, *sink);
    // Everything below works through this reference, whether calls are recorded or not. The
    // recorder is declared after the library and the sink it was built from, so it is destroyed
    // before them.
    Device& device = recorded ? static_cast<Device&>(*recorded) : *library;

    SystemPace pace;
    ProgressLine progress(progressShown());
    const RunResult result = runSelfTest(
        device, wiring, options.board, pace,
        [&](const std::string& stage, int done, int total) { progress.show(stage, done, total); });
    // Wiped before the table is printed, or the table would start on the progress line when both
    // go to one console.
    progress.clear();
    if (sink) sink->flush();

    std::fputs(consoleTable(result).c_str(), stdout);
    std::fflush(stdout);
    if (result.end != End::Tested) complain(result.reason);

    RunFacts facts;
    facts.when = timeText("%Y-%m-%dT%H:%M:%S");
    facts.boardType = options.board == BoardType::TQ560L ? "TQ560L" : "TQ560";
    facts.wiring = wiringName;
    // The name alone is enough, since the recording lies beside the report.
    if (sink) facts.recording = platform::utf8Of(files->recording.filename());
    bool written = writeFile(files->report, htmlReport(result, facts));
    if (!options.junitFile.empty()) {
        // writeFile stands first so that the JUnit file is attempted even if the report failed;
        // the other way round, && would skip it.
        written = writeFile(platform::pathFromUtf8(options.junitFile), junitXml(result, facts)) &&
                  written;
    }
    std::printf("report: %s\n", platform::utf8Of(files->report).c_str());
    if (sink) std::printf("recording: %s\n", platform::utf8Of(files->recording).c_str());
    std::fflush(stdout);

    // An unwritten file outranks the verdict: even a run in which everything passed then exits
    // with 2.
    const int code = written ? exitCode(result) : kCouldNotTest;
    tell(overallVerdict(result) + "\n\nThe report: " + platform::utf8Of(files->report), code != 0);
    // A browser that does not open is only reported; the exit code stays as it is.
    if (options.desktop && written && !openInBrowser(files->report)) {
        complain("cannot open " + platform::utf8Of(files->report) + " in a browser");
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
    // readOptions expects the arguments without the program's name.
    if (!arguments.empty()) arguments.erase(arguments.begin());
    const auto read = readOptions(arguments);
    // Holds text to print instead of options when there is nothing to run, such as for help or a
    // command line that could not be parsed.
    if (const auto* printed = std::get_if<cli::Printed>(&read)) return cli::print(*printed);
    return run(std::get<Options>(read));
}
