// The Windows console on input that is no console: NUL, files and pipes.
#include "terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tq560 {
namespace {

namespace fs = std::filesystem;

// Binary, unlike standard output in a program: the console must choose text
// mode for its output itself.
int fdOf(HANDLE h) { return _open_osfhandle(reinterpret_cast<std::intptr_t>(h), 0); }

// In text mode, as the runtime opens standard input: the console must read
// around it.
int inputFdOf(HANDLE h) {
    const int fd = fdOf(h);
    _setmode(fd, _O_TEXT);
    return fd;
}

// An anonymous pipe; each end is handed to the C runtime as a descriptor.
struct Pipe {
    Pipe() {
        EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 0));
        readFd = inputFdOf(readEnd);
        writeFd = fdOf(writeEnd);
    }
    ~Pipe() {
        closeWrite();
        _close(readFd);
    }
    void write(const std::string& bytes) const {
        DWORD n = 0;
        ASSERT_TRUE(
            WriteFile(writeEnd, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr));
        ASSERT_EQ(n, bytes.size());
    }
    void closeWrite() {
        if (writeFd >= 0) _close(writeFd);
        writeFd = -1;
    }
    // What is in the pipe right now, without waiting for more.
    std::string drain() const {
        std::string got;
        DWORD available = 0;
        while (PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
            std::string part(available, '\0');
            DWORD n = 0;
            if (!ReadFile(readEnd, part.data(), available, &n, nullptr)) break;
            got.append(part, 0, n);
        }
        return got;
    }
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    int readFd = -1;
    int writeFd = -1;
};

// A file holding `bytes`, opened for reading; removed afterwards.
struct InputFile {
    explicit InputFile(const std::string& bytes) {
        path = fs::temp_directory_path() /
               ("tq560-keys-" + std::to_string(GetCurrentProcessId()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
        const HANDLE w = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr);
        DWORD n = 0;
        EXPECT_TRUE(WriteFile(w, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr));
        CloseHandle(w);
        fd = inputFdOf(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    ~InputFile() {
        _close(fd);
        std::error_code ignored;
        fs::remove(path, ignored);
    }
    fs::path path;
    int fd = -1;
};

std::vector<int> readKeys(TerminalConsole& console, std::size_t n) {
    std::vector<int> keys;
    for (std::size_t i = 0; i < n; ++i) keys.push_back(console.readKey());
    return keys;
}

// Bytes as they are, no text-mode CR LF folding and no Ctrl+Z end, then Esc
// for every wait once the input has ended.
const std::string kTyped = "a\r\n\x1a\x1b[Az";
const std::vector<int> kKeysThenEsc = {'a', '\r', '\n', 0x1a, 27, '[', 'A', 'z', 27, 27, 27};

TEST(WindowsConsoleTest, NulIsNoConsoleAndAnswersEscAtOnce) {
    const HANDLE nul = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(nul, INVALID_HANDLE_VALUE);
    const int in = inputFdOf(nul);
    Pipe out;
    {
        TerminalConsole console(in, out.writeFd);
        EXPECT_FALSE(console.readsTerminal());
        EXPECT_EQ(readKeys(console, 3), (std::vector<int>{27, 27, 27}));
    }
    _close(in);
}

TEST(WindowsConsoleTest, AFileIsReadByteByByte) {
    for (const std::string& bytes : {std::string(), kTyped}) {
        SCOPED_TRACE(bytes.size());
        InputFile file(bytes);
        Pipe out;
        TerminalConsole console(file.fd, out.writeFd);
        EXPECT_FALSE(console.readsTerminal());
        const std::vector<int> expected =
            bytes.empty() ? std::vector<int>{27, 27, 27} : kKeysThenEsc;
        EXPECT_EQ(readKeys(console, expected.size()), expected);
    }
}

TEST(WindowsConsoleTest, APipeIsReadByteByByteUntilItsWriterCloses) {
    Pipe in;
    Pipe out;
    in.write(kTyped);
    in.closeWrite();
    TerminalConsole console(in.readFd, out.writeFd);
    EXPECT_FALSE(console.readsTerminal());
    EXPECT_EQ(readKeys(console, kKeysThenEsc.size()), kKeysThenEsc);
}

TEST(WindowsConsoleTest, TextIsWrittenAtOnceWithCrLfLineEnds) {
    Pipe in;
    Pipe out;
    TerminalConsole console(in.readFd, out.writeFd);

    console.print("Open Device Tq560........");
    EXPECT_EQ(out.drain(), "Open Device Tq560........");
    console.print("error open USB Deivce\n");
    EXPECT_EQ(out.drain(), "error open USB Deivce\r\n");
    console.print("\n----\n\a");
    EXPECT_EQ(out.drain(), "\r\n----\r\n\a");
}

// A program started without standard input and output (_fileno gives -2).
TEST(WindowsConsoleTest, WithoutInputAndOutputTheRunStillEnds) {
    TerminalConsole console(-2, -2);
    EXPECT_FALSE(console.readsTerminal());
    console.print("Open Device Tq560........");
    EXPECT_EQ(readKeys(console, 2), (std::vector<int>{27, 27}));
}

TEST(WindowsConsoleTest, ToneWritesNoBellIntoTheOutput) {
    Pipe in;
    Pipe out;
    TerminalConsole console(in.readFd, out.writeFd);
    console.tone(1000, 30);
    EXPECT_EQ(out.drain(), "");
}

}  // namespace
}  // namespace tq560
