/*
 * Starts a program with its standard output sent to a file, and ends it with TerminateProcess,
 * which gives it no chance to flush or clean up, at the latest when the object that owns its
 * handle is destroyed.
 */
#include "killed_program.h"

#include <windows.h>

#include <string>

namespace tq560::test {
namespace {

class Win32Program final : public KilledProgram {
public:
    explicit Win32Program(HANDLE process) : process_(process) {}
    ~Win32Program() override { kill(); }
    void kill() override {
        if (!process_) return;
        TerminateProcess(process_, 1);
        // TerminateProcess only asks for the end and returns; after the wait the process has
        // really stopped writing.
        WaitForSingleObject(process_, INFINITE);
        CloseHandle(process_);
        process_ = nullptr;
    }

private:
    HANDLE process_;
};

}  // namespace

std::unique_ptr<KilledProgram> KilledProgram::start(const std::filesystem::path& program,
                                                    const std::filesystem::path& out) {
    // The handle must be inheritable, or the child could not use it as its standard output.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE o = CreateFileW(out.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (o == INVALID_HANDLE_VALUE) return nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = o;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    // The quotes keep a path with blanks one word. CreateProcessW may write into this buffer, so
    // it cannot be a constant.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"";
    PROCESS_INFORMATION info{};
    const BOOL started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                                        0, nullptr, nullptr, &startup, &info);
    CloseHandle(o);
    if (!started) return nullptr;
    CloseHandle(info.hThread);
    return std::make_unique<Win32Program>(info.hProcess);
}

}  // namespace tq560::test
