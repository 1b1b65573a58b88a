// The recording library behind the C face (c_exports.h): every call passed
// on to the board's own library beside this one, and recorded.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "c_exports.h"
#include "device_library.h"
#include "environment.h"
#include "executable.h"
#include "platform.h"
#include "provenance.h"
#include "record_line.h"
#include "recording_device.h"
#include "recording_sink.h"
#include "recording_writer.h"
#include "session_start.h"
#include "standard_error.h"
#include "tq560_contract.h"
#include "tq560_steps.h"
#include "utf8_path.h"

namespace {

using namespace tq560;
using namespace tq560::recorder;
using tq560::platform::executableDirectory;
using tq560::platform::programName;

void complain(const std::string& line) { platform::writeErrorLine(programName() + ": " + line); }

// The board's own library: where TQ560REC_REAL names it (tq560-recording
// record leaves it in its folder, so that what it needs beside itself still
// loads), else beside this one. Without it there is no board, and the
// program ends as it does when its board library is missing.
std::filesystem::path realLibraryFile() {
    const std::optional<std::string> named = platform::environmentVariable("TQ560REC_REAL");
    if (named && !named->empty()) return platform::pathFromUtf8(*named);
    return platform::moduleDirectory() / kRealLibraryFileName;
}

std::unique_ptr<DeviceLibrary> loadRealLibrary() {
    const std::filesystem::path file = realLibraryFile();
    std::string error;
    std::unique_ptr<DeviceLibrary> real = DeviceLibrary::open(file, BindBy::Ordinal, error);
    if (!real) {
        complain(error + " (the recording library passes every call on to it)");
        std::exit(kBindFailureExitCode);
    }
    return real;
}

// Tells `tq560-recording record`, when it started the program, what became
// of the recording (platform.h).
void tellTheTool(const std::string& status) {
    const std::optional<std::string> file = platform::environmentVariable(kStatusVariable);
    if (file && !file->empty()) overwriteStart(platform::pathFromUtf8(*file), status + "\n");
}

std::string secondsText(std::int64_t ns) {
    std::string text;
    recording::appendSeconds(text, ns);
    return text;
}

// The recording file the variable names, else one beside the program.
struct RecordingFile {
    std::filesystem::path path;
    FileHandle handle = kNoFile;
};

RecordingFile openRecordingFile() {
    const std::optional<std::string> setting = platform::environmentVariable(kFileVariable);
    RecordingFile file;
    file.path =
        setting && !setting->empty()
            ? platform::pathFromUtf8(*setting)
            : executableDirectory() / platform::pathFromUtf8(programName() + ".recording.txt");
    std::string why;
    file.handle = openForAppending(file.path, why);
    if (file.handle == kNoFile) {
        complain("cannot write the recording " + platform::utf8Of(file.path) + " (" + why +
                 "); the calls go on unrecorded");
        tellTheTool("unwritable " + why);
    }
    return file;
}

// Said when it happens, in the program's standard error (the window
// programs show it as they show the board library's other lines).
RecordingSink::StopHandler sayWhenStopped(const std::filesystem::path& path) {
    return [file = platform::utf8Of(path)](const RecordingStop& stop) {
        std::string line = "the recording stopped ";
        line += stop.firstLost.empty()
                    ? "before the first call"
                    : "at call " + std::to_string(stop.callsKept + 1) + ", " + stop.firstLost +
                          " at " + secondsText(stop.firstLostNs);
        line += ": cannot write " + file + " (" + stop.why + "); ";
        line += stop.cutBack ? "the file holds the calls before it, each line whole"
                             : "its last line may be cut short (" + stop.whyNotCutBack + ")";
        complain(line + "; the calls go on unrecorded");
        tellTheTool("stopped " + std::to_string(stop.callsKept) + " " +
                    (stop.callsKept ? secondsText(stop.lastKeptNs) : "-") + " " + stop.why);
    };
}

class Recording {
public:
    // The session's header says what the recording was made with, the board's
    // own library included.
    Recording() : Recording(loadRealLibrary()) {}

    Device& device() { return device_; }
    void step(const TQ560_Step& given) {
        recording::StepRecord step;
        step.timeNs = monotonicNs();
        step.thread = recording::currentThreadNumber();
        step.kind = given.kind ? given.kind : "";
        step.window = given.window;
        step.control = given.control;
        step.a = given.a;
        step.b = given.b;
        step.text = given.text ? given.text : "";
        sink_.step(step);
    }

private:
    // The file is opened once the board's library is there: without it the
    // program ends, and leaves no file.
    explicit Recording(std::unique_ptr<DeviceLibrary> real)
        : Recording(std::move(real), openRecordingFile()) {}
    Recording(std::unique_ptr<DeviceLibrary> real, const RecordingFile& file)
        : real_(std::move(real)),
          sink_(file.handle, header(real_->file()), RecordingSink::kDefaultInterval,
                sayWhenStopped(file.path)),
          device_(*real_, sink_) {
        keepLoaded();
    }

    static recording::SessionHeader header(const std::filesystem::path& real) {
        recording::SessionHeader made = provenance::sessionHeader(real);
        provenance::stampStart(made, monotonicNs());
        return made;
    }

    std::unique_ptr<DeviceLibrary> real_;
    RecordingSink sink_;
    RecordingDevice device_;
};

// One for the process, made at the first call.
Recording& theRecording() {
    static Recording instance;
    return instance;
}

}  // namespace

// Calls go through as the program makes them, from any thread, at once:
// nothing here waits for another call.
std::int32_t tq560::callBoard(BoardCall call, void* context) noexcept {
    try {
        return call(theRecording().device(), context);
    } catch (...) {
        return -1;
    }
}

namespace {

// The program's steps go into the recording with its calls.
void tookStep(const TQ560_Step* step) {
    if (!step) return;
    try {
        theRecording().step(*step);
    } catch (...) {
        // A step that cannot be kept is lost, never the program.
    }
}

constexpr TQ560_StepTable kSteps{tq560::kStepTableVersion, tookStep, nullptr, nullptr};

}  // namespace

const TQ560_StepTable* TQ560REC_Steps(std::int32_t /*version*/) { return &kSteps; }
