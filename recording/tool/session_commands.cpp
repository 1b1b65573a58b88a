#include "session_commands.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "append_file.h"
#include "device_library.h"
#include "environment.h"
#include "executable.h"
#include "session_platform.h"
#include "standard_error.h"
#include "system_message.h"
#include "utf8_path.h"

namespace tq560::recording {
namespace {

namespace fs = std::filesystem;

constexpr int kCannotStart = 2;
// The program ended with 0 but its recording is incomplete or missing.
constexpr int kRecordingIncomplete = 3;
using Environment = std::vector<std::pair<std::string, std::string>>;

using platform::pathFromUtf8;
std::string utf8(const fs::path& path) { return platform::utf8Of(path); }

void complain(const std::string& line) { platform::writeErrorLine("tq560-recording: " + line); }

bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::string folders(const std::vector<fs::path>& files) {
    std::string text;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i) text += i + 1 == files.size() ? " or " : ", ";
        text += utf8(files[i].parent_path());
    }
    return text;
}

std::optional<fs::path> firstFile(const std::vector<fs::path>& candidates) {
    for (const fs::path& file : candidates) {
        if (isFile(file)) return file;
    }
    return std::nullopt;
}

// A library the suite ships beside this tool in a folder of its own, named
// like the board library: <folder>/ beside the tool (the build, and the
// Windows folder), then <folder>/ in the install's library folder (the Linux
// install).
std::vector<fs::path> besideTool(const char* folder) {
    const fs::path dir = platform::executableDirectory();
    std::vector<fs::path> candidates{dir / folder / kLibraryFileName};
    const fs::path installed = installLibraryFolderFor(dir);
    if (!installed.empty()) candidates.push_back(installed / folder / kLibraryFileName);
    return candidates;
}

std::optional<fs::path> findLibrary(const char* folder, const char* what) {
    const std::vector<fs::path> candidates = besideTool(folder);
    auto found = firstFile(candidates);
    if (!found) {
        complain(std::string("cannot find ") + what + " " + kLibraryFileName + " in " +
                 folders(candidates));
    }
    return found;
}

// A bare name is one of the suite's programs beside this tool first, then a
// file in the current folder; ".exe" may be left out on Windows.
std::optional<fs::path> findProgram(const std::string& given) {
    const fs::path named = pathFromUtf8(given);
    std::vector<fs::path> candidates;
    if (!named.has_parent_path()) candidates.push_back(platform::executableDirectory() / named);
    candidates.push_back(named);
    for (fs::path candidate : candidates) {
        if (!isFile(candidate) && candidate.extension().empty()) candidate += kProgramSuffix;
        std::error_code ec;
        if (isFile(candidate)) return fs::absolute(candidate, ec).lexically_normal();
    }
    complain("cannot find the program " + given);
    return std::nullopt;
}

// The board library the program loads, where the program itself looks.
std::optional<fs::path> programsBoardLibrary(const fs::path& program) {
    const std::vector<fs::path> candidates = libraryCandidatesFor(program.parent_path());
    auto found = firstFile(candidates);
    if (!found) {
        complain(std::string("cannot find the board library ") + kLibraryFileName + " that " +
                 utf8(program.filename()) + " loads, in " + folders(candidates));
    }
    return found;
}

// A folder of our own under the system's temporary folder, removed with
// everything in it when this ends.
class ScratchFolder {
public:
    static std::unique_ptr<ScratchFolder> make() {
        std::error_code ec;
        const fs::path base = fs::temp_directory_path(ec);
        if (ec) {
            complain("cannot find the temporary folder: " + platform::errorMessage(ec));
            return nullptr;
        }
        std::random_device random;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path folder = base / ("tq560-recording-" + std::to_string(random()));
            if (fs::create_directory(folder, ec)) {
                fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
                return std::unique_ptr<ScratchFolder>(new ScratchFolder(folder));
            }
            if (ec) break;
        }
        complain("cannot make a folder in " + utf8(base) +
                 (ec ? ": " + platform::errorMessage(ec) : ""));
        return nullptr;
    }

    ~ScratchFolder() {
        // Windows may hold an ended program's file a moment longer.
        for (int attempt = 0; attempt < 50; ++attempt) {
            std::error_code ec;
            fs::remove_all(path_, ec);
            if (!ec) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        complain("could not remove " + utf8(path_));
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return path_; }

    // `file` copied in as `name`; false after one line saying why not.
    bool copyIn(const fs::path& file, const fs::path& name) const {
        std::error_code ec;
        fs::copy_file(file, path_ / name, ec);
        if (ec)
            complain("cannot copy " + utf8(file) + " to " + utf8(path_) + ": " +
                     platform::errorMessage(ec));
        return !ec;
    }

private:
    explicit ScratchFolder(fs::path path) : path_(std::move(path)) {}
    fs::path path_;
};

// Documents/TQ560 recordings/<program>-<YYYYMMDD>-<HHMMSS>.txt, the folder
// made when missing.
std::optional<fs::path> defaultRecordingFile(const fs::path& program) {
    const fs::path documents = documentsFolder();
    if (documents.empty()) {
        complain("cannot tell your documents folder; name the recording file with -o");
        return std::nullopt;
    }
    const fs::path folder = documents / "TQ560 recordings";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        complain("cannot make " + utf8(folder) + ": " + platform::errorMessage(ec));
        return std::nullopt;
    }
    const std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return folder / (program.stem() += pathFromUtf8(std::string("-") + stamp + ".txt"));
}

void tell(const Session& session, const std::string& line) {
    writeOutputLine(line);
    if (session.messageBox) showMessageBox(line);
}

// Whether the recording library will be able to write `file`: opened for
// appending as it opens it. A file made by trying is removed again, so that
// a session that makes no call leaves none.
bool canWrite(const fs::path& file, std::string& why) {
    std::error_code ec;
    const bool existed = fs::exists(file, ec);
    const platform::FileHandle handle = platform::openForAppending(file, why);
    if (handle == platform::kNoFile) return false;
    platform::closeFile(handle);
    if (!existed) fs::remove(file, ec);
    return true;
}

// Where the recording library tells what became of the recording
// (TQ560REC_STATUS): made now, while there is room, filled with NUL bytes
// that it writes over, so that a full disk does not keep it from telling.
constexpr std::size_t kStatusBytes = 4096;

bool makeStatusFile(const fs::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << std::string(kStatusBytes, '\0');
    out.close();
    return static_cast<bool>(out);
}

// Its line, or empty when the library had nothing to tell.
std::string readStatus(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text(kStatusBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    const std::size_t end = text.find_first_of(std::string_view("\n\0", 2));
    return end == std::string::npos ? text : text.substr(0, end);
}

// The last line of `record`: where the recording is and whether it is whole;
// `whole` false when it is not.
std::string whatWasRecorded(const fs::path& file, const fs::path& program,
                            const std::string& status, bool& whole) {
    whole = true;
    const std::size_t space = status.find(' ');
    const std::string kind = status.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : status.substr(space + 1);
    if (kind == "unwritable") {
        whole = false;
        return "nothing was recorded: " + utf8(file) + " could not be written (" + rest + ")";
    }
    if (kind == "stopped") {
        whole = false;
        // "<calls kept> <last kept time or -> <why>"
        const std::size_t second = rest.find(' ');
        const std::size_t third = rest.find(' ', second == std::string::npos ? 0 : second + 1);
        const std::string calls = rest.substr(0, second);
        const std::string last =
            second == std::string::npos ? "-" : rest.substr(second + 1, third - second - 1);
        const std::string why = third == std::string::npos ? "" : rest.substr(third + 1);
        const std::string held = calls == "0" || last == "-" ? "it holds no call of this session"
                                                             : "it holds this session's first " +
                                                                   calls + " calls, up to " + last;
        return "the recording in " + utf8(file) + " is incomplete: " + held +
               "; then it could not be written (" + why + ")";
    }
    if (isFile(file)) return "the recording is in " + utf8(file);
    return "nothing was recorded: " + utf8(program.filename()) + " made no call to the board";
}

// The copy of `program` in `scratch`, with `library` beside it under the
// board library's name, run; nullopt after one line when it cannot be.
std::optional<int> runCopy(const ScratchFolder& scratch, const fs::path& program,
                           const fs::path& library, const std::vector<std::string>& arguments,
                           const Environment& environment) {
    if (!scratch.copyIn(program, program.filename()) ||
        !scratch.copyIn(library, kLibraryFileName)) {
        return std::nullopt;
    }
    std::string why;
    const auto code = runProgram(scratch.path() / program.filename(), arguments, environment, why);
    if (!code) complain("cannot start " + utf8(program) + ": " + why);
    return code;
}

}  // namespace

int recordCommand(const Session& session) {
    const auto program = findProgram(session.program);
    if (!program) return kCannotStart;
    const auto board = programsBoardLibrary(*program);
    const auto recorder = board ? findLibrary("recorder", "the recording library") : std::nullopt;
    if (!recorder) return kCannotStart;
    std::optional<fs::path> file;
    if (session.output) {
        std::error_code ec;
        file = fs::absolute(pathFromUtf8(*session.output), ec);
    } else {
        file = defaultRecordingFile(*program);
    }
    if (!file) return kCannotStart;
    std::string why;
    if (!canWrite(*file, why)) {
        complain("cannot write the recording " + utf8(*file) + ": " + why);
        return kCannotStart;
    }

    std::optional<int> code;
    std::string status;
    {
        const auto scratch = ScratchFolder::make();
        if (!scratch) return kCannotStart;
        const fs::path statusFile = scratch->path() / "recording-status";
        if (!makeStatusFile(statusFile)) {
            complain("cannot write " + utf8(statusFile));
            return kCannotStart;
        }
        code = runCopy(*scratch, *program, *recorder, session.arguments,
                       {{"TQ560REC_FILE", utf8(*file)},
                        {"TQ560REC_REAL", utf8(*board)},
                        {"TQ560REC_STATUS", utf8(statusFile)}});
        status = readStatus(statusFile);
    }
    if (!code) return kCannotStart;
    bool whole = true;
    tell(session, whatWasRecorded(*file, *program, status, whole));
    return *code == 0 && !whole ? kRecordingIncomplete : *code;
}

int replayCommand(const Session& session) {
    std::error_code ec;
    const fs::path file = fs::absolute(pathFromUtf8(session.recording), ec);
    if (!isFile(file)) {
        complain("cannot read the recording " + session.recording);
        return kCannotStart;
    }
    const auto program = findProgram(session.program);
    if (!program) return kCannotStart;
    // Here even when the maker's library has taken the simulated board's
    // place beside the programs.
    const auto simulated = findLibrary("simulated", "the simulated board");
    if (!simulated) return kCannotStart;

    std::optional<int> code;
    {
        const auto scratch = ScratchFolder::make();
        if (!scratch) return kCannotStart;
        // The scenario's items are split at commas: a file whose path holds
        // one is replayed from a copy.
        fs::path replayed = file;
        if (utf8(file).find(',') != std::string::npos) {
            replayed = scratch->path() / "recording.txt";
            if (utf8(replayed).find(',') != std::string::npos) {
                complain("cannot replay " + utf8(file) + ": the temporary folder " +
                         utf8(scratch->path()) + " holds a comma too");
                return kCannotStart;
            }
            if (!scratch->copyIn(file, replayed.filename())) return kCannotStart;
        }
        // After any items of the user's own (timing, say), which still apply.
        std::string scenario = platform::environmentVariable("TQ560SIM_SCENARIO").value_or("");
        if (!scenario.empty()) scenario += ",";
        scenario += "replay=" + utf8(replayed) + scenarioItems(session.play);
        code = runCopy(*scratch, *program, *simulated, session.arguments,
                       {{"TQ560SIM_SCENARIO", scenario}});
    }
    if (!code) return kCannotStart;
    return *code;
}

}  // namespace tq560::recording
