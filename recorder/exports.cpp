// The C face of the recording library: the 15 board functions, each passed
// on to the board's own library beside this one and recorded. Calls go
// through as the program makes them, from any thread, at once: nothing here
// waits for another call. Nothing thrown inside ever reaches the caller.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "device_library.h"
#include "executable.h"
#include "platform.h"
#include "recording_device.h"
#include "recording_sink.h"
#include "tq560_contract.h"

namespace {

using namespace tq560;
using namespace tq560::recorder;
using tq560::platform::executableDirectory;
using tq560::platform::programName;

// The line is put together first and written with one fputs, so that another thread's output does
// not land in the middle of it.
void complain(const std::string& line) {
    std::fputs((programName() + ": " + line + "\n").c_str(), stderr);
}

// The board's own library. Without it there is no board, and the program
// ends as it does when its board library is missing.
std::unique_ptr<DeviceLibrary> loadRealLibrary() {
    const std::filesystem::path file = ownDirectory() / kRealLibraryFileName;
    std::string error;
    std::unique_ptr<DeviceLibrary> real = DeviceLibrary::open(file, BindBy::Ordinal, error);
    if (!real) {
        complain(error + " (the recording library passes every call on to it)");
        // exit() does not unwind, so the catch in recorded() never sees this: the program ends
        // here instead of getting -1 from its call.
        std::exit(kBindFailureExitCode);
    }
    return real;
}

// The file the variable names, else one beside the program.
FileHandle openRecordingFile() {
    // A program /opt/tq/panel with no setting records to /opt/tq/panel.recording.txt. When the
    // executable's place cannot be told, the folder is empty and the name "program", which leaves
    // program.recording.txt in the current directory.
    const std::filesystem::path file =
        recordingFileSetting().value_or(executableDirectory() / (programName() + ".recording.txt"));
    std::string why;
    const FileHandle opened = openForAppending(file, why);
    // Not fatal, unlike a missing board library: kNoFile is returned and becomes the sink's file.
    if (opened == kNoFile) {
        complain("cannot write the recording " + file.string() + " (" + why +
                 "); the calls go on unrecorded");
    }
    return opened;
}

class Recording {
public:
    // loadRealLibrary() returns a library or does not return, so *real_ is never null here. It
    // also runs before openRecordingFile(), so a missing library ends the program before a
    // recording is opened.
    Recording() : real_(loadRealLibrary()), sink_(openRecordingFile()), device_(*real_, sink_) {
        keepLoaded();
    }

    Device& device() { return device_; }

private:
    // The order of these members matters: they are built from the top down and destroyed from the
    // bottom up, and device_ is made from the other two.
    std::unique_ptr<DeviceLibrary> real_;
    RecordingSink sink_;
    RecordingDevice device_;
};

// One for the process, made at the first call.
Recording& recording() {
    // The language lets one thread build this while others that arrive meanwhile wait; later calls
    // find it ready. If the constructor throws, the next call tries again.
    static Recording instance;
    return instance;
}

// Every exported function goes through here. The first use of recording() happens inside the try,
// so a failure while setting up is caught as well as one during the call.
template <class Call>
std::int32_t recorded(Call call) noexcept {
    try {
        return call(recording().device());
    } catch (...) {
        // An exception must not cross into a C caller, and noexcept would end the process if one
        // got out. The caller sees -1 instead.
        return -1;
    }
}

}  // namespace

extern "C" {

// The lambda may capture by reference because recorded() runs it before this function returns; the
// same holds for the functions below.
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OpenDevice(std::int32_t index) {
    return recorded([&](Device& d) { return d.TQ560_OpenDevice(index); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CloseDevice(std::int32_t h) {
    return recorded([&](Device& d) { return d.TQ560_CloseDevice(h); });
}

// The caller's buffer is handed on as it came. After a -1 from recorded() it may hold nothing new.
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_BoardInfo(std::int32_t h, char* text80) {
    return recorded([&](Device& d) { return d.TQ560_BoardInfo(h, text80); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DI(std::int32_t h) {
    return recorded([&](Device& d) { return d.TQ560_DI(h); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DO(std::int32_t h, std::int32_t word) {
    return recorded([&](Device& d) { return d.TQ560_DO(h, word); });
}

// The arguments are all std::int32_t, so a swap of adRange and adMode would compile without a
// word; here and in TQ560_AD_Scan the range comes first.
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_AD(std::int32_t h, std::int32_t channel,
                                              std::int32_t adRange, std::int32_t adMode,
                                              std::int32_t arg5) {
    return recorded([&](Device& d) { return d.TQ560_AD(h, channel, adRange, adMode, arg5); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                                   std::int32_t lastChannel, std::int32_t adRange,
                                                   std::int32_t adMode, std::int32_t* codes) {
    return recorded([&](Device& d) {
        return d.TQ560_AD_Scan(h, firstChannel, lastChannel, adRange, adMode, codes);
    });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_IN8(std::int32_t h, std::int32_t reg) {
    return recorded([&](Device& d) { return d.TQ560_IN8(h, reg); });
}

// The value is not cut to 8 bits on the way: 0x1FF is passed to the device as 0x1FF.
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OUT8(std::int32_t h, std::int32_t reg,
                                                std::int32_t byte) {
    return recorded([&](Device& d) { return d.TQ560_OUT8(h, reg, byte); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_IN16(std::int32_t h, std::int32_t reg) {
    return recorded([&](Device& d) { return d.TQ560_IN16(h, reg); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_OUT16(std::int32_t h, std::int32_t reg,
                                                 std::int32_t word) {
    return recorded([&](Device& d) { return d.TQ560_OUT16(h, reg, word); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DA_Data(std::int32_t h, std::int32_t channel,
                                                   std::int32_t code) {
    return recorded([&](Device& d) { return d.TQ560_DA_Data(h, channel, code); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                                   std::int32_t daRange1) {
    return recorded([&](Device& d) { return d.TQ560_DA_Mode(h, daRange0, daRange1); });
}

TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    return recorded([&](Device& d) { return d.TQ560_CNT_RUN(h, counterMode); });
}

// The pointer goes on unchanged, so the memory behind it has to stay valid until the call returns.
TQ560_EXPORT std::int32_t TQ560_CALL TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    return recorded([&](Device& d) { return d.TQ560_CNT_RD(h, state); });
}

}  // extern "C"
