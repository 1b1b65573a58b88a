/*
 * Feeds made-up file contents to the header check and compares the kind it reports, so that a DLL
 * of either architecture is told apart from files that only begin like one.
 */
#include "dll_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dll_headers.h"

namespace tq560 {
namespace {

// The cut-off header keeps "MZ" and the offset 0x80 but ends at 0x50, before the place the offset
// points to. Magic 0x107 has a full header around it, so the magic alone makes that case NotADll.
TEST(DllHeader, TellsNoDllFromADllOfEitherArchitecture) {
    const struct {
        const char* what;
        std::string bytes;
        DllKind kind;
    } cases[] = {
        {"empty", "", DllKind::Empty},
        {"text", "This is TQ560.dll, really.\r\n", DllKind::NotADll},
        {"MZ and nothing more", "MZ", DllKind::NotADll},
        {"DOS program without a PE header", test::dosStubOnly(), DllKind::NotADll},
        {"PE header beyond the file", test::peHeader(0x10b, true).substr(0, 0x50),
         DllKind::NotADll},
        {"32-bit program", test::peHeader(0x10b, false), DllKind::NotADll},
        {"32-bit DLL", test::peHeader(0x10b, true), DllKind::Dll32},
        {"64-bit DLL", test::peHeader(0x20b, true), DllKind::Dll64},
        {"unknown optional header", test::peHeader(0x107, true), DllKind::NotADll},
    };
    for (const auto& c : cases) EXPECT_EQ(dllKindOf(c.bytes), c.kind) << c.what;
}

TEST(DllHeader, AFileThatCannotBeReadIsSaidToBeSo) {
    EXPECT_EQ(dllKindOfFile("no-such-folder-tq560/TQ560.dll"), DllKind::Unreadable);
}

}  // namespace
}  // namespace tq560
