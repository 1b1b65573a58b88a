// The Windows test driver for scripts: waits for a program that is already
// running, known by the full path of its executable, to show a window; or
// reads a shortcut.
//
//   win32_probe window <exe full path> <window class> <text in its title> <seconds>
//       prints the title it found and exits 0, or says what it saw and exits 1
//       with "answer" after the seconds, a message box: also prints its text
//       ("text: ...") and presses its OK button
//   win32_probe shortcut <.lnk full path>
//       prints "target: ", "arguments: " and "show: " (the SW_ code) lines
#include <cstdio>
#include <cstdlib>
#include <string>

#include "win32_driver.h"
// After windows.h, which they build on.
#include <shellapi.h>
#include <shlobj.h>

using namespace tq560::test;

namespace {

int readShortcut(const wchar_t* file) {
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    IPersistFile* persist = nullptr;
    int status = 1;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link))) &&
        SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist))) &&
        SUCCEEDED(persist->Load(file, STGM_READ))) {
        wchar_t target[MAX_PATH] = L"";
        wchar_t arguments[4096] = L"";
        int show = 0;
        link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
        link->GetArguments(arguments, 4096);
        link->GetShowCmd(&show);
        std::printf("target: %s\narguments: %s\nshow: %d\n", narrow(target).c_str(),
                    narrow(arguments).c_str(), show);
        status = 0;
    } else {
        std::printf("win32_probe: cannot read the shortcut %s\n", narrow(file).c_str());
    }
    if (persist) persist->Release();
    if (link) link->Release();
    CoUninitialize();
    return status;
}

}  // namespace

int main() {
    // The arguments as Windows passed them, not through the ANSI code page.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc == 3 && std::wstring(argv[1]) == L"shortcut") return readShortcut(argv[2]);
    const bool answer = argc == 7 && std::wstring(argv[6]) == L"answer";
    if ((argc != 6 && !answer) || std::wstring(argv[1]) != L"window") {
        std::fputs(
            "usage: win32_probe window <exe full path> <class> <title text> <seconds> [answer]\n"
            "       win32_probe shortcut <.lnk full path>\n",
            stderr);
        return 64;
    }
    const std::wstring exe = argv[2];
    const std::wstring cls = argv[3];
    const std::string wanted = narrow(argv[4]);
    const auto timeout = std::chrono::seconds(std::wcstol(argv[5], nullptr, 10));
    const auto deadline = Clock::now() + timeout;

    const Program program = Program::attach(exe, timeout);
    if (!program.valid()) {
        std::printf("win32_probe: no running %s\n", narrow(exe).c_str());
        return 1;
    }
    std::string seen = "no window of class " + narrow(cls);
    const HWND found = program.waitWindow(
        cls.c_str(),
        [&](HWND w) {
            seen = "title \"" + text(w) + "\"";
            return seen.find(wanted) != std::string::npos;
        },
        deadline - Clock::now());
    if (!found) {
        std::printf("win32_probe: %s (pid %lu) shows %s, not \"%s\"\n", narrow(exe).c_str(),
                    program.pid(), seen.c_str(), wanted.c_str());
        return 1;
    }
    std::printf("win32_probe: %s\n", seen.c_str());
    if (answer) {
        std::printf("text: %s\n", childTexts(found).c_str());
        postClick(GetDlgItem(found, IDOK));
    }
    return 0;
}
