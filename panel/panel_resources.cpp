/*
 * Holds the program's three dialogs as tables: each template function builds its own on the first
 * call and returns the same object from then on, so a reference to it stays good until static
 * objects are destroyed at exit. A row gives a control's number, kind, text, x, y, width, height,
 * style and, for a combo box, its entries. Code that handles a control by number depends on the
 * numbers here. registerPanelResources() supplies the string, icon and menu texts that go with the
 * tables.
 */
#include "panel_resources.h"

#include "resources.h"
#include "system_menu.h"
#include "win_constants.h"

namespace {

using K = ui::ControlKind;
namespace cs = ui::cs;
namespace ws = ui::ws;
using ui::kNoId;

// All six edit boxes of the panel use this: they show values and take no typing. A field the user
// fills in needs a style without kReadOnly.
constexpr unsigned kEditStyle = cs::kTabStop | cs::kReadOnly | cs::kBorder | cs::kCentre;

// Entry n is the text of n, so an index into the list is the channel number itself; the 16 entries
// match the 16-element arrays in PanelState. The views stay valid because they point at string
// literals.
const std::vector<std::string_view> kChannels{"0", "1", "2",  "3",  "4",  "5",  "6",  "7",
                                              "8", "9", "10", "11", "12", "13", "14", "15"};

}  // namespace

// The check boxes and patches in the two sunken frames stand in columns 17 apart, from x = 178
// down to 59. Counting places from the right, lower row first, patch n has number 1017 + n, but
// check box n has 1032 + n only for n = 1 to 15; place 0 is 1048. So place 8, at the right end of
// the upper row, is check box 1040 and patch 1025. A loop over the numbers has to treat check box
// 0 apart.
const ui::DialogTemplate& panelTemplate() {
    // kGroup marks the first radio button of each set (1060, 1070, 1074, 1078), so row order
    // matters. Within a set the buttons follow the codes in panel_state.h: 1070 + 2 = 1072 is
    // range code 2, -5 to +5 V. A combo box's height includes its opened list, as in Windows
    // templates, so 1052 may end at 245 + 124 = 369, below the panel's 337. The first call must
    // not come from another file's static initialiser, which may run before kChannels is filled.
    static const ui::DialogTemplate t{
        kIddPanel,
        331,
        337,
        "宋体",
        10,
        kPanelCaption,
        ws::kTitleBar | ws::kSystemMenu | ws::kMinimizeBox | ws::kModalFrame | ws::kAppWindow,
        {
            {2, K::PushButton, "退出", 282, 304, 35, 14, cs::kTabStop},
            {kNoId, K::GroupBox, "AD测试", 7, 208, 318, 122, 0},
            {1000, K::ListView, "List1", 147, 221, 128, 98, cs::kTabStop | cs::kBorder},
            {1005, K::PushButton, "启动AD", 282, 223, 35, 14, cs::kTabStop},
            {1006, K::PushButton, "暂停AD", 283, 276, 35, 14, cs::kTabStop},
            {kNoId, K::GroupBox, "I/O测试", 7, 83, 196, 120, 0},
            {kNoId, K::StaticText, "DO15-DO0", 15, 101, 32, 8, 0},
            {kNoId, K::StaticText, "DI15-DI0", 15, 145, 32, 9, 0},
            {1049, K::EditBox, "", 15, 115, 32, 12, kEditStyle},
            {1050, K::EditBox, "", 15, 157, 32, 12, kEditStyle},
            {kNoId, K::GroupBox, "通道选择", 15, 218, 67, 48, 0},
            {1051, K::ComboBox, "", 52, 228, 23, 124, cs::kTabStop, kChannels},
            {kNoId, K::StaticText, "启始通道", 20, 230, 30, 8, 0},
            {kNoId, K::StaticText, "停止通道", 20, 248, 30, 8, 0},
            {1052, K::ComboBox, "", 52, 245, 23, 124, cs::kTabStop, kChannels},
            {1054, K::ColourPatch, "", 74, 183, 8, 10, 0},
            {1055, K::ColourPatch, "", 142, 183, 8, 10, 0},
            {kNoId, K::StaticText, "高电平", 86, 184, 23, 8, 0},
            {kNoId, K::StaticText, "低电平", 153, 184, 23, 8, 0},
            {kNoId, K::GroupBox, "量程选择", 15, 271, 125, 48, 0},
            {kNoId, K::GroupBox, "模式选择", 89, 218, 50, 48, 0},
            {kNoId, K::GroupBox, "DA测试", 7, 3, 318, 75, 0},
            {kNoId, K::GroupBox, "0通道", 15, 13, 147, 56, 0},
            {kNoId, K::StaticText, "输出电压值", 79, 31, 38, 8, 0},
            {1011, K::HScrollBar, "", 79, 47, 75, 8, 0},
            {1007, K::EditBox, "", 119, 29, 35, 12, kEditStyle},
            {kNoId, K::GroupBox, "1通道", 169, 13, 147, 56, 0},
            {kNoId, K::StaticText, "输出电压值", 233, 32, 38, 8, 0},
            {1012, K::HScrollBar, "", 233, 47, 75, 8, 0},
            {1063, K::EditBox, "", 273, 30, 35, 12, kEditStyle},
            {kNoId, K::GroupBox, "计数器测试", 210, 83, 115, 120, 0},
            {kNoId, K::GroupBox, "计数", 219, 92, 97, 48, 0},
            {kNoId, K::StaticText, "计数值", 280, 106, 23, 8, 0},
            {1008, K::EditBox, "", 276, 120, 31, 12, kEditStyle},
            {1064, K::PushButton, "开始计数", 227, 105, 43, 11, cs::kTabStop},
            {1065, K::PushButton, "停止计数", 227, 121, 43, 11, cs::kTabStop},
            {kNoId, K::GroupBox, "测频", 219, 145, 97, 48, 0},
            {kNoId, K::StaticText, "频率值:", 226, 176, 27, 8, 0},
            {1009, K::EditBox, "", 256, 174, 51, 12, kEditStyle},
            {1066, K::PushButton, "测频", 246, 157, 43, 11, cs::kTabStop},
            {kNoId, K::SunkenFrame, "", 53, 95, 140, 37, 0},
            {kNoId, K::SunkenFrame, "", 53, 138, 140, 37, 0},
            {1033, K::CheckBox, "Check1", 161, 117, 8, 9, cs::kTabStop},
            {1034, K::CheckBox, "Check1", 144, 117, 9, 9, cs::kTabStop},
            {1035, K::CheckBox, "Check1", 127, 117, 9, 9, cs::kTabStop},
            {1036, K::CheckBox, "Check1", 110, 117, 9, 9, cs::kTabStop},
            {1037, K::CheckBox, "Check1", 93, 117, 9, 9, cs::kTabStop},
            {1038, K::CheckBox, "Check1", 76, 117, 9, 9, cs::kTabStop},
            {1039, K::CheckBox, "Check1", 59, 117, 9, 9, cs::kTabStop},
            {1040, K::CheckBox, "Check1", 178, 101, 9, 9, cs::kTabStop},
            {1041, K::CheckBox, "Check1", 161, 101, 9, 9, cs::kTabStop},
            {1042, K::CheckBox, "Check1", 144, 101, 9, 9, cs::kTabStop},
            {1043, K::CheckBox, "Check1", 127, 101, 9, 9, cs::kTabStop},
            {1044, K::CheckBox, "Check1", 110, 101, 9, 9, cs::kTabStop},
            {1045, K::CheckBox, "Check1", 93, 101, 9, 9, cs::kTabStop},
            {1046, K::CheckBox, "Check1", 76, 101, 9, 9, cs::kTabStop},
            {1047, K::CheckBox, "Check1", 59, 101, 9, 9, cs::kTabStop},
            {1048, K::CheckBox, "Check2", 178, 117, 8, 8, cs::kTabStop},
            {1017, K::ColourPatch, "", 178, 158, 8, 10, 0},
            {1018, K::ColourPatch, "", 161, 158, 8, 10, 0},
            {1019, K::ColourPatch, "", 144, 158, 8, 10, 0},
            {1020, K::ColourPatch, "", 127, 158, 8, 10, 0},
            {1021, K::ColourPatch, "", 110, 158, 8, 10, 0},
            {1022, K::ColourPatch, "", 93, 158, 8, 10, 0},
            {1023, K::ColourPatch, "", 76, 158, 8, 10, 0},
            {1024, K::ColourPatch, "", 59, 158, 8, 10, 0},
            {1025, K::ColourPatch, "", 178, 144, 8, 10, 0},
            {1026, K::ColourPatch, "", 161, 144, 8, 10, 0},
            {1027, K::ColourPatch, "", 144, 144, 8, 10, 0},
            {1028, K::ColourPatch, "", 127, 144, 8, 10, 0},
            {1029, K::ColourPatch, "", 110, 144, 8, 10, 0},
            {1030, K::ColourPatch, "", 93, 144, 8, 10, 0},
            {1031, K::ColourPatch, "", 76, 144, 8, 10, 0},
            {1032, K::ColourPatch, "", 59, 144, 8, 10, 0},
            {1060, K::RadioButton, "单端模式", 94, 232, 40, 8, cs::kGroup},
            {1061, K::RadioButton, "差分模式", 94, 248, 40, 9, 0},
            {1070, K::RadioButton, "0 ～ +5V", 20, 285, 47, 10, cs::kGroup},
            {1071, K::RadioButton, "0 ～ +10V", 78, 284, 49, 10, 0},
            {1072, K::RadioButton, "-5 ～ +5V", 20, 301, 51, 10, 0},
            {1073, K::RadioButton, "-10 ～ +10V", 78, 301, 54, 10, 0},
            {kNoId, K::GroupBox, "输出范围", 23, 23, 50, 36, 0},
            {1074, K::RadioButton, "0～+10V", 28, 34, 43, 10, cs::kGroup},
            {1075, K::RadioButton, "-5～+5V", 28, 46, 43, 10, 0},
            {kNoId, K::GroupBox, "输出范围", 177, 23, 50, 36, 0},
            {1078, K::RadioButton, "0～+10V", 183, 33, 43, 10, cs::kGroup},
            {1079, K::RadioButton, "-5～+5V", 183, 46, 43, 10, 0},
            {1081, K::PushButton, "ADScan", 283, 249, 35, 14, cs::kTabStop},
        }};
    return t;
}

// The two entries keep the order of BoardType: index 0 is the full board, index 1 the TQ560L.
// Unlike the other dialogs this one has no kSystemMenu, and OK is its only button.
const ui::DialogTemplate& boardSelectionTemplate() {
    static const ui::DialogTemplate t{
        kIddBoardSelection,
        79,
        63,
        "宋体",
        10,
        "",
        ws::kTitleBar | ws::kModalFrame,
        {
            {ui::IDOK, K::PushButton, "OK", 20, 42, 38, 14, cs::kTabStop | cs::kDefaultButton},
            {1080, K::ComboBox, "", 14, 16, 50, 48, 0, {"TQ560", "TQ560L"}},
            {kNoId, K::GroupBox, "板卡选择", 7, 2, 65, 36, 0},
        }};
    return t;
}

// The icon row gives its icon's number as text, so "128" has to stay equal to IDR_MAINFRAME, the
// number registerPanelResources() registers the icon under.
const ui::DialogTemplate& aboutTemplate() {
    static const ui::DialogTemplate t{
        kIddAbout,
        235,
        55,
        "宋体",
        9,
        kPanelCaption,
        ws::kTitleBar | ws::kSystemMenu | ws::kModalFrame,
        {
            {kNoId, K::StaticIcon, "128", 11, 17, 20, 20, 0},
            {kNoId, K::StaticText, "TQ560 1.0 版", 40, 10, 119, 8, 0},
            {kNoId, K::StaticText, kMakerRelease, 40, 25, 119, 8, 0},
            {ui::IDOK, K::PushButton, "确定", 178, 7, 50, 14, cs::kTabStop | cs::kDefaultButton},
        }};
    return t;
}

void registerPanelResources() {
    ui::registerString(kIdsAboutBox, TEXT_ABOUTBOX);
    ui::registerIcon(kIdrMainFrame, panelIconFile());
    // The & marks the access key (N and C), and the tab sets the shortcut apart from the label.
    // The about item's text is not in this list; it is string 101, registered above.
    ui::setSystemCommandTexts({"最小化(&N)", "关闭(&C)\tAlt+F4"});
}
