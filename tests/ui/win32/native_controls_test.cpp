// What the Win32 back end makes of a template, read back through the
// platform's own functions: the standard control classes, the template's
// positions, and no repaint for what a control already shows.
// clang-format off
// The shared headers first: they name the platform's constants in namespace
// ui, which <windows.h>'s macros would otherwise rewrite.
#include "recording_dialog.h"

#include <gtest/gtest.h>
#include <windows.h>
// clang-format on

#include <string>

namespace {

using tq560::test::RecordingDialog;

std::wstring className(HWND h) {
    wchar_t name[64] = {};
    GetClassNameW(h, name, 64);
    return name;
}

TEST(NativeControls, EachKindIsThePlatformsOwnClass) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    const struct {
        int id;
        const wchar_t* cls;
    } kinds[] = {{10, L"Button"},        {11, L"Button"},    {20, L"Button"}, {30, L"ComboBox"},
                 {40, L"SysListView32"}, {50, L"ScrollBar"}, {60, L"Static"}, {70, L"Edit"}};
    for (const auto& k : kinds) {
        EXPECT_EQ(_wcsicmp(className(dlg.item(k.id)).c_str(), k.cls), 0) << "control " << k.id;
    }
}

TEST(NativeControls, TheTemplatesDialogUnitsAreThePlatformsForItsFont) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    HWND hwnd = dlg.window();
    RECT units{0, 0, 4, 8};
    MapDialogRect(hwnd, &units);
    EXPECT_EQ(dlg.baseUnits().x, units.right);
    EXPECT_EQ(dlg.baseUnits().y, units.bottom);
    const ui::Rect want = ui::dialogRectToPixels(140, 5, 50, 14, dlg.baseUnits());
    RECT got;
    GetWindowRect(dlg.item(10), &got);
    MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&got), 2);
    EXPECT_EQ(want, (ui::Rect{static_cast<int>(got.left), static_cast<int>(got.top),
                              static_cast<int>(got.right - got.left),
                              static_cast<int>(got.bottom - got.top)}));
}

TEST(NativeControls, UnchangedTextsAndColoursCostNoRepaint) {
    RecordingDialog dlg;
    ASSERT_TRUE(dlg.create());
    HWND patch = dlg.item(60);
    HWND edit = dlg.item(70);
    dlg.fillSolid(60, RGB(255, 0, 0));
    dlg.setItemText(70, "0x1");
    RedrawWindow(dlg.window(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    ASSERT_FALSE(GetUpdateRect(patch, nullptr, FALSE));
    dlg.fillSolid(60, RGB(255, 0, 0));
    dlg.setItemText(70, "0x1");
    EXPECT_FALSE(GetUpdateRect(patch, nullptr, FALSE));
    EXPECT_FALSE(GetUpdateRect(edit, nullptr, FALSE));
    dlg.fillSolid(60, RGB(0, 255, 0));
    EXPECT_TRUE(GetUpdateRect(patch, nullptr, FALSE));
    EXPECT_EQ(dlg.patchColour(60), RGB(0, 255, 0));
}

}  // namespace
