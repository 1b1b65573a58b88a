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

// The file the variable names, else one beside the program.
FileHandle openRecordingFile() {
    const std::optional<std::string> setting = platform::environmentVariable(kFileVariable);
    const std::filesystem::path file =
        setting && !setting->empty()
            ? platform::pathFromUtf8(*setting)
            : executableDirectory() / platform::pathFromUtf8(programName() + ".recording.txt");
    std::string why;
    const FileHandle opened = openForAppending(file, why);
    if (opened == kNoFile) {
        complain("cannot write the recording " + platform::utf8Of(file) + " (" + why +
                 "); the calls go on unrecorded");
    }
    return opened;
}

class Recording {
public:
    // The session's header says what the recording was made with, the board's
    // own library included.
    Recording()
        : real_(loadRealLibrary()),
          sink_(openRecordingFile(), header(real_->file())),
          device_(*real_, sink_) {
        keepLoaded();
    }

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
