#include "standard_error.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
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

// A window program's standard error, redirected once for the whole test
// program. Where it went before is a pipe of the test's own, so that what is
// passed on there can be read back; the lines are handed to whatever the
// test at hand asks for.
class WindowProgramStandardError : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(CreatePipe(&originalRead, &originalWrite, nullptr, 16 << 20));
        SetStdHandle(STD_ERROR_HANDLE, originalWrite);
        showErrorOutput([](const std::string& line) {
            ++depth;
            maxDepth = std::max(maxDepth, depth);
            shown.push_back(line);
            if (onLine) onLine(line);
            --depth;
        });
    }

    void SetUp() override {
        pumpUntil([] { return false; }, std::chrono::milliseconds(0));
        shown.clear();
        passedOn.clear();
        maxDepth = 0;
        onLine = nullptr;
    }

    // Runs the thread's message loop, as a window program does, until `done`.
    static bool pumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(20)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            MSG msg;
            while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            readPassedOn();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }

    // What reached the original standard error, line ends as LF.
    static void readPassedOn() {
        char chunk[4096];
        DWORD available = 0;
        while (PeekNamedPipe(originalRead, nullptr, 0, nullptr, &available, nullptr) &&
               available > 0) {
            DWORD n = 0;
            if (!ReadFile(originalRead, chunk, sizeof chunk, &n, nullptr)) return;
            for (DWORD i = 0; i < n; ++i) {
                if (chunk[i] != '\r') passedOn.push_back(chunk[i]);
            }
        }
    }

    static bool passedOnHas(std::string_view text) {
        return passedOn.find(text) != std::string::npos;
    }

    static inline HANDLE originalRead = nullptr;
    static inline HANDLE originalWrite = nullptr;
    static inline std::vector<std::string> shown;
    static inline std::string passedOn;
    static inline int depth = 0;
    static inline int maxDepth = 0;
    static inline std::function<void(const std::string&)> onLine;
};

// What a window program's board library writes on standard error, through
// the C runtime or straight to the handle, reaches the program line by line,
// and still where standard error went before.
TEST_F(WindowProgramStandardError, EveryLineIsHandedOverAndPassedOn) {
    std::fputs("TQ560SIM_SCENARIO: bad item \"x\"\nsecond", stderr);
    std::fputs(" line\r\n", stderr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), "third\n", 6, &written, nullptr);
    writeErrorLine("fourth \xE6\xB5\x8B");

    const std::vector<std::string> expected{"TQ560SIM_SCENARIO: bad item \"x\"", "second line",
                                            "third", "fourth \xE6\xB5\x8B"};
    pumpUntil([&] { return shown.size() >= expected.size(); });
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(passedOn,
              "TQ560SIM_SCENARIO: bad item \"x\"\nsecond line\nthird\nfourth \xE6\xB5\x8B\n");
}

// Showing a line waits for the user (a message box runs a message loop of its
// own). Lines written meanwhile are read at once and shown after it, in order,
// never one box inside another.
TEST_F(WindowProgramStandardError, LinesWrittenWhileOneIsShownFollowItInOrder) {
    bool readMeanwhile = false;
    onLine = [&](const std::string& line) {
        if (line != "first") return;
        std::fputs("second\nthird\n", stderr);
        readMeanwhile = pumpUntil([] { return passedOnHas("third\n"); });
    };
    std::fputs("first\n", stderr);

    pumpUntil([] { return shown.size() >= 3; });
    EXPECT_TRUE(readMeanwhile) << "the lines written while a box was up were not read";
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(maxDepth, 1) << "a line was shown while another one was";
}

// A board library that floods standard error, with nothing reading it until
// the window thread's next look, neither stalls (the writing would never
// return) nor silences it for good.
TEST_F(WindowProgramStandardError, AFloodNeverStallsTheWriterAndLaterLinesStillArrive) {
    std::string flood;
    for (int i = 0; flood.size() < (4u << 20); ++i) {
        flood += "flood " + std::to_string(i) + std::string(100, '.') + '\n';
    }
    std::fwrite(flood.data(), 1, flood.size(), stderr);
    ASSERT_TRUE(pumpUntil([] { return !shown.empty(); }));
    EXPECT_EQ(shown.front(), "flood 0" + std::string(100, '.'));
    // A flood is cut short, maybe inside a line: a line break ends that one.
    std::fputs("\nafter the flood\n", stderr);

    ASSERT_TRUE(pumpUntil([] { return !shown.empty() && shown.back() == "after the flood"; }))
        << shown.size() << " lines shown, the last \"" << (shown.empty() ? "" : shown.back())
        << "\"";
}

}  // namespace
}  // namespace tq560::platform
