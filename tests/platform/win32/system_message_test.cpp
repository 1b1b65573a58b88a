#include "system_message.h"

#include <gtest/gtest.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <string>

#include "win32/utf16.h"

namespace tq560::platform {
namespace {

// The system's text as the wide API gives it.
std::wstring wideMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n > 0 && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer) LocalFree(buffer);
    return text;
}

TEST(SystemMessage, IsTheSystemsTextOnOneLineWithoutItsFullStop) {
    for (DWORD code : {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_MOD_NOT_FOUND,
                       ERROR_BAD_EXE_FORMAT, ERROR_INVALID_PARAMETER}) {
        SCOPED_TRACE(code);
        const std::string message = systemMessage(code);
        ASSERT_FALSE(message.empty());
        EXPECT_EQ(message.find_first_of("\r\n"), std::string::npos) << message;
        EXPECT_FALSE(message.ends_with(".") || message.ends_with("\xE3\x80\x82") ||
                     message.ends_with(" "))
            << message;
        // Every character of the system's own text, in UTF-8.
        const std::wstring wide = wideMessage(code);
        EXPECT_EQ(wide.find(toUtf16(message)), 0u) << message;
    }
}

// On a Simplified Chinese Windows the texts are Chinese, and the ANSI code
// page (936) is not UTF-8: only the wide API gives them right.
TEST(SystemMessage, AChineseSystemsTextComesThroughInUtf8) {
    if (!std::getenv("TQ_EXPECT_CHINESE_SYSTEM")) GTEST_SKIP() << "not a Chinese system";
    EXPECT_EQ(GetACP(), 936u);
    const std::string message = systemMessage(ERROR_FILE_NOT_FOUND);
    bool nonAscii = false;
    for (char c : message) nonAscii = nonAscii || static_cast<unsigned char>(c) >= 0x80;
    EXPECT_TRUE(nonAscii) << message;
    EXPECT_EQ(toUtf8(toUtf16(message)), message);
    EXPECT_EQ(message.find("\xEF\xBF\xBD"), std::string::npos) << message;
    // The C++ library's error codes (std::filesystem's) read the same.
    EXPECT_EQ(errorMessage(std::error_code(ERROR_FILE_NOT_FOUND, std::system_category())), message);
}

}  // namespace
}  // namespace tq560::platform
