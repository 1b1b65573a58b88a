/*
 * Runs a program through CreateProcessW, waits for it to end and returns its exit code, or -1 if
 * it did not start. quoted() builds the single command line that Windows passes on, and the child
 * inherits handles to NUL and the two output files. A failure to start is written into the error
 * file, where the test can show it.
 */
#include "run_program.h"

#include <windows.h>

#include <string>

namespace tq560::test {
namespace {

// Quoted as the C runtime splits a command line back into arguments.
std::wstring quoted(const std::wstring& arg) {
    std::wstring q = L"\"";
    // Backslashes are held back until the next character is known, since their meaning depends on
    // whether a quote follows.
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote each backslash is doubled and one more escapes the quote, so one
        // backslash and a quote become three and a quote. Before other characters they stay as
        // they are.
        q.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        q += c;
    }
    q.append(backslashes * 2, L'\\');
    return q + L"\"";
}

}  // namespace

int runWithFiles(const std::filesystem::path& program, const std::vector<std::string>& args,
                 const std::filesystem::path& cwd, const std::filesystem::path& out,
                 const std::filesystem::path& err) {
    // TRUE makes the handles inheritable, without which the child could not use them.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    auto openFile = [&](const std::filesystem::path& p, bool write) {
        return CreateFileW(p.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                           write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    HANDLE in = openFile(L"NUL", false);
    HANDLE o = openFile(out, true);
    HANDLE e = openFile(err, true);
    int code = -1;
    // Why a run did not happen, for the test's message: the error code of
    // the step that failed.
    std::string why;
    if (in == INVALID_HANDLE_VALUE || o == INVALID_HANDLE_VALUE || e == INVALID_HANDLE_VALUE) {
        why = "cannot open its standard files, error " + std::to_string(GetLastError());
    } else {
        // The program's own name comes first, as its argument 0.
        std::wstring commandLine = quoted(program.wstring());
        for (const std::string& a : args) {
            commandLine += L" " + quoted(std::filesystem::path(a).wstring());
        }
        STARTUPINFOW si{};
        si.cb = sizeof si;
        si.dwFlags = STARTF_USESTDHANDLES;
        si.hStdInput = in;
        si.hStdOutput = o;
        si.hStdError = e;
        PROCESS_INFORMATION pi{};
        // The command line is passed as a writable buffer because CreateProcessW may change it.
        if (CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                           cwd.c_str(), &si, &pi)) {
            WaitForSingleObject(pi.hProcess, INFINITE);
            DWORD exitCode = 0;
            // The code is unsigned, so a crash such as 0xC0000005 comes back as a negative number.
            if (GetExitCodeProcess(pi.hProcess, &exitCode)) code = static_cast<int>(exitCode);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        } else {
            why = "CreateProcessW failed, error " + std::to_string(GetLastError());
        }
    }
    // If the error file itself could not be opened, the -1 is the only sign of failure.
    if (!why.empty() && e != INVALID_HANDLE_VALUE) {
        why = "runWithFiles: " + why + "\n";
        DWORD written = 0;
        WriteFile(e, why.data(), static_cast<DWORD>(why.size()), &written, nullptr);
    }
    for (HANDLE h : {in, o, e}) {
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    }
    return code;
}

}  // namespace tq560::test
