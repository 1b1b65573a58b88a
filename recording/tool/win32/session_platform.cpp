#include "session_platform.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// FOLDERID_Documents defined here rather than taken from a library.
#include <initguid.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>

#include "system_message.h"
#include "utf8_path.h"
#include "win32/argument_quoting.h"
#include "win32/utf16.h"

namespace tq560::recording {

const char* const kProgramSuffix = ".exe";

namespace {

std::string utf8(const std::filesystem::path& path) { return platform::utf8Of(path); }

// Ctrl+C reaches every program on the console: the program acts on it, this
// process waits on. A handler and not the ignore flag, which the program
// would inherit.
BOOL WINAPI keepWaiting(DWORD event) { return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT; }

class ConsoleInterruptHandler {
public:
    ConsoleInterruptHandler() { SetConsoleCtrlHandler(keepWaiting, TRUE); }
    ~ConsoleInterruptHandler() { SetConsoleCtrlHandler(keepWaiting, FALSE); }
    ConsoleInterruptHandler(const ConsoleInterruptHandler&) = delete;
    ConsoleInterruptHandler& operator=(const ConsoleInterruptHandler&) = delete;
};

}  // namespace

std::filesystem::path documentsFolder() {
    PWSTR folder = nullptr;
    std::filesystem::path documents;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &folder))) {
        documents = std::filesystem::path(folder);
    }
    CoTaskMemFree(folder);
    return documents;
}

std::optional<int> runProgram(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::vector<std::pair<std::string, std::string>>& environment,
                              std::string& why) {
    for (const auto& [name, value] : environment) {
        SetEnvironmentVariableW(platform::toUtf16(name).c_str(), platform::toUtf16(value).c_str());
    }
    std::vector<std::string> words{utf8(program)};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::wstring line = platform::toUtf16(commandLine(words));

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    const ConsoleInterruptHandler interrupts;
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        why = platform::systemMessage(GetLastError());
        return std::nullopt;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    const BOOL known = GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    if (!known) {
        why = platform::systemMessage(GetLastError());
        return std::nullopt;
    }
    return static_cast<int>(code);
}

void writeOutputLine(const std::string& line) {
    std::fflush(stdout);
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (out != INVALID_HANDLE_VALUE && out && GetConsoleMode(out, &mode)) {
        const std::wstring text = platform::toUtf16(line + "\n");
        DWORD written = 0;
        WriteConsoleW(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
        return;
    }
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void showMessageBox(const std::string& text) {
    MessageBoxW(nullptr, platform::toUtf16(text).c_str(), L"tq560-recording",
                MB_OK | MB_ICONINFORMATION | MB_SETFOREGROUND);
}

}  // namespace tq560::recording
