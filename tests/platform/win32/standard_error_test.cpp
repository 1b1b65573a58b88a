#include "standard_error.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "win32/utf16.h"

namespace tq560::platform {
namespace {

// A folder named in Chinese, in a console whose code page (437, as on a
// Western Windows) has no Chinese characters: the console shows them anyway.
TEST(StandardError, AConsoleShowsAChineseFolderNameAsItIs) {
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
    const HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    const HANDLE before = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, console);
    SetConsoleOutputCP(437);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &info));

    const std::string line =
        "ts_tq560: cannot find the board library TQ560.dll in C:\\\xE6\xB5\x8B\xE8\xAF\x95";
    writeErrorLine(line);

    const std::wstring expected =
        L"ts_tq560: cannot find the board library TQ560.dll in C:\\\u6D4B\u8BD5";
    std::wstring shown(expected.size(), L'\0');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, shown.data(), static_cast<DWORD>(shown.size()),
                                info.dwCursorPosition, &read);
    shown.resize(read);
    EXPECT_EQ(toUtf8(shown), line);
    GetConsoleScreenBufferInfo(console, &info);
    EXPECT_EQ(info.dwCursorPosition.X, 0) << "the line ends with a line break";

    SetStdHandle(STD_ERROR_HANDLE, before);
    CloseHandle(console);
    FreeConsole();
}

// What a window program's board library writes on standard error, through
// the C runtime or straight to the handle, reaches the program line by line.
TEST(StandardError, EveryLineWrittenToStandardErrorIsHandedOver) {
    // Static: the threads that hand the lines over outlive the test.
    static std::mutex mutex;
    static std::condition_variable arrived;
    static std::vector<std::string> lines;
    showErrorOutput([](const std::string& line) {
        {
            std::lock_guard lock(mutex);
            lines.push_back(line);
        }
        arrived.notify_all();
    });

    std::fputs("TQ560SIM_SCENARIO: bad item \"x\"\nsecond", stderr);
    std::fputs(" line\r\n", stderr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), "third\n", 6, &written, nullptr);
    writeErrorLine("fourth \xE6\xB5\x8B");

    const std::vector<std::string> expected{"TQ560SIM_SCENARIO: bad item \"x\"", "second line",
                                            "third", "fourth \xE6\xB5\x8B"};
    std::unique_lock lock(mutex);
    arrived.wait_for(lock, std::chrono::seconds(20),
                     [&] { return lines.size() >= expected.size(); });
    EXPECT_EQ(lines, expected);
}

}  // namespace
}  // namespace tq560::platform
