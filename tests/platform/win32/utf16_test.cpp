#include "win32/utf16.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tq560::platform {
namespace {

// The code units of a wide string, for a readable failure.
std::string units(const std::wstring& text) {
    std::string out;
    char unit[8];
    for (wchar_t c : text) {
        std::snprintf(unit, sizeof unit, "%04X ", static_cast<unsigned>(c));
        out += unit;
    }
    return out;
}

TEST(Utf16, ConvertsBothWaysWithoutLoss) {
    const struct {
        const char* what;
        std::string utf8;
        std::wstring utf16;
    } cases[] = {
        {"empty", "", L""},
        {"ASCII", "TQ560.dll", L"TQ560.dll"},
        {"CJK", "\xE6\xB5\x8B\xE9\xA2\x91 \xE9\x87\x87\xE6\xA0\xB7",  // 测频 采样
         L"\u6D4B\u9891 \u91C7\u6837"},
        {"CJK full stop and a Latin letter", "\xE3\x80\x82\xC3\xA9", L"\u3002\u00E9"},
        {"surrogate pair", "G\xF0\x9D\x84\x9E!", std::wstring(L"G") + L"\xD834\xDD1E" + L"!"},
        {"embedded NUL", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units(toUtf16(c.utf8)), units(c.utf16)) << c.what;
        EXPECT_EQ(toUtf8(c.utf16), c.utf8) << c.what;
    }
}

// Text from outside (a library's message, a file name from somewhere else)
// is shown with a mark where it is broken, never dropped whole.
TEST(Utf16, MarksWhatIsNotUtf8OrNotUtf16) {
    EXPECT_EQ(units(toUtf16("a\xFF"
                            "b")),
              units(L"a\uFFFDb"));
    EXPECT_EQ(units(toUtf16("\xE6\xB5"
                            "x")),
              units(L"\uFFFDx"));  // 测 cut short
    const std::wstring loneHigh = std::wstring(L"x") + L'\xD834';
    EXPECT_EQ(toUtf8(loneHigh), "x\xEF\xBF\xBD");
    const std::wstring loneLow = std::wstring(1, L'\xDD1E') + L"y";
    EXPECT_EQ(toUtf8(loneLow), "\xEF\xBF\xBDy");
}

}  // namespace
}  // namespace tq560::platform
