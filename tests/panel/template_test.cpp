// Every control of the panel's template, built: id, kind, text, place.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

#include "colour_patch.h"
#include "combo_box.h"
#include "dialog_font.h"
#include "list_ctrl.h"
#include "panel_fixture.h"
#include "qt_dialog.h"
#include "scroll_bar.h"

namespace {

using tq560::test::PanelTest;

// Checks the panel twice: first as the widgets a user gets, by id, widget class and shown text,
// then as the template they are built from, field by field. The second test also turns dialog
// units into pixels to compare the built geometry, and follows Qt's focus chain to compare the tab
// order. Both tests open the panel first and look controls up by id; group boxes, labels and
// frames carry no id, so the first test finds them by class. A change to the template has to be
// made in both tables.
enum class Kind { Button, Edit, Combo, List, Scroll, Patch, Check, Radio };

// Goes by the widget's class through dynamic_cast, so a subclass passes as well and a null widget
// gives false.
bool isKind(QWidget* w, Kind kind) {
    switch (kind) {
        case Kind::Button:
            return dynamic_cast<QPushButton*>(w) != nullptr;
        case Kind::Edit:
            // Other widgets can hold a QLineEdit of their own, so an edit box must also be a
            // direct child of the panel's window.
            return dynamic_cast<QLineEdit*>(w) != nullptr && w->parentWidget() == w->window();
        case Kind::Combo:
            return dynamic_cast<ui::ComboBox*>(w) != nullptr;
        case Kind::List:
            return dynamic_cast<ui::ListCtrl*>(w) != nullptr;
        case Kind::Scroll:
            return dynamic_cast<ui::ScrollBar*>(w) != nullptr;
        case Kind::Patch:
            return dynamic_cast<ui::ColourPatch*>(w) != nullptr;
        case Kind::Check:
            return dynamic_cast<QCheckBox*>(w) != nullptr;
        case Kind::Radio:
            return dynamic_cast<QRadioButton*>(w) != nullptr;
    }
    // Reached only by a value outside the enumerators, since the switch has no default and each
    // case returns.
    return false;
}

// The text is what the open panel shows, which can differ from the template: edit 1049 reads "0x0"
// here but is empty in the template, and list 1000 reads empty here but is "List1" there.
struct Expected {
    int id;
    Kind kind;
    const char* text;
};

TEST_F(PanelTest, EveryControlOfTheTemplateExistsWithItsIdKindAndText) {
    std::vector<Expected> expected = {
        {2, Kind::Button, "退出"},
        {1000, Kind::List, ""},
        {1005, Kind::Button, "启动AD"},
        {1006, Kind::Button, "暂停AD"},
        {1049, Kind::Edit, "0x0"},
        {1050, Kind::Edit, ""},
        {1051, Kind::Combo, "0"},
        {1052, Kind::Combo, "15"},
        {1054, Kind::Patch, ""},
        {1055, Kind::Patch, ""},
        {1011, Kind::Scroll, ""},
        {1007, Kind::Edit, "0.000V"},
        {1012, Kind::Scroll, ""},
        {1063, Kind::Edit, "0.000V"},
        {1008, Kind::Edit, "0"},
        {1064, Kind::Button, "开始计数"},
        {1065, Kind::Button, "停止计数"},
        {1009, Kind::Edit, "0Hz"},
        {1066, Kind::Button, "测频"},
        {1060, Kind::Radio, "单端模式"},
        {1061, Kind::Radio, "差分模式"},
        {1070, Kind::Radio, "0 ～ +5V"},
        {1071, Kind::Radio, "0 ～ +10V"},
        {1072, Kind::Radio, "-5 ～ +5V"},
        {1073, Kind::Radio, "-10 ～ +10V"},
        {1074, Kind::Radio, "0～+10V"},
        {1075, Kind::Radio, "-5～+5V"},
        {1078, Kind::Radio, "0～+10V"},
        {1079, Kind::Radio, "-5～+5V"},
        {1081, Kind::Button, "ADScan"},
    };
    // The loops bring the 30 entries above to 62: 15 boxes named "Check1", the one named "Check2",
    // and 16 colour patches.
    for (int id = 1033; id <= 1047; ++id) expected.push_back({id, Kind::Check, "Check1"});
    expected.push_back({1048, Kind::Check, "Check2"});
    for (int id = 1017; id <= 1032; ++id) expected.push_back({id, Kind::Patch, ""});

    openPanel();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        QWidget* w = panel->item(e.id);
        // An assertion rather than an expectation, since the checks below need the widget to
        // exist.
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(isKind(w, e.kind));
        EXPECT_EQ(panel->itemText(e.id), e.text);
    }
    int withId = 0;
    // Counts the other way round, adding 1 for each control with an id. The loop above finds a
    // listed control that is missing; this finds one in the template that is not listed, which
    // would make 63 against 62.
    for (const auto& control : panel->dialogTemplate().controls) withId += control.id != ui::kNoId;
    EXPECT_EQ(withId, static_cast<int>(expected.size()));

    QStringList groups;
    for (auto* g : panel->window()->findChildren<QGroupBox*>()) groups << g->title();
    // Both lists are sorted so that the order in which Qt returns the children does not matter.
    // Duplicates stay, so the title used by both output range groups must occur exactly twice.
    std::sort(groups.begin(), groups.end());
    QStringList expectedGroups{"AD测试", "I/O测试",  "通道选择", "量程选择",   "模式选择",
                               "DA测试", "0通道",    "1通道",    "计数器测试", "计数",
                               "测频",   "输出范围", "输出范围"};
    std::sort(expectedGroups.begin(), expectedGroups.end());
    EXPECT_EQ(groups, expectedGroups);

    QStringList labels;
    for (auto* l : panel->window()->findChildren<QLabel*>()) labels << l->text();
    std::sort(labels.begin(), labels.end());
    QStringList expectedLabels{"DO15-DO0", "DI15-DI0",   "启始通道",   "停止通道", "高电平",
                               "低电平",   "输出电压值", "输出电压值", "计数值",   "频率值:"};
    std::sort(expectedLabels.begin(), expectedLabels.end());
    EXPECT_EQ(labels, expectedLabels);

    int sunkenFrames = 0;
    for (auto* f : panel->window()->findChildren<QFrame*>()) {
        // The exact type is compared because QLabel and other widgets derive from QFrame and would
        // be counted by a cast. The bool adds 0 or 1.
        sunkenFrames += typeid(*f) == typeid(QFrame) && f->frameShadow() == QFrame::Sunken;
    }
    EXPECT_EQ(sunkenFrames, 2);
}

// Template 102 row by row, as the layout has it: the template order is the
// tab order, and each control stands where its dialog units put it.
struct Row {
    // kNoId for group boxes, labels and frames, which are then checked in the template alone.
    int id;
    ui::ControlKind kind;
    const char* text;
    // Position and size in dialog units, not pixels.
    int x, y, cx, cy;
    // Compared for equality, so a flag too many fails just as a missing one does.
    unsigned style;
};

// The 87 rows are the 62 controls with an id, 13 group boxes, 10 labels and 2 sunken frames. Rows
// are matched by index, so a control inserted in the middle of the template needs its row at the
// same place, or all the rows after it fail.
TEST_F(PanelTest, Template102RowByRow) {
    using K = ui::ControlKind;
    using ui::kNoId;
    constexpr unsigned kTab = ui::cs::kTabStop;
    // Set on the first radio button of each set (1060, 1070, 1074, 1078); the set runs on to the
    // next control with this flag. Radio buttons have no kTab here, so they stay out of the
    // expected tab order.
    constexpr unsigned kGrp = ui::cs::kGroup;
    constexpr unsigned kBrd = ui::cs::kBorder;
    // The flags shared by all six edit boxes, which show values and take no typing.
    constexpr unsigned kEdit = ui::cs::kReadOnly | ui::cs::kBorder | ui::cs::kCentre;
    const Row rows[] = {
        {2, K::PushButton, "退出", 282, 304, 35, 14, kTab},
        {kNoId, K::GroupBox, "AD测试", 7, 208, 318, 122, 0},
        {1000, K::ListView, "List1", 147, 221, 128, 98, kTab | kBrd},
        {1005, K::PushButton, "启动AD", 282, 223, 35, 14, kTab},
        {1006, K::PushButton, "暂停AD", 283, 276, 35, 14, kTab},
        {kNoId, K::GroupBox, "I/O测试", 7, 83, 196, 120, 0},
        {kNoId, K::StaticText, "DO15-DO0", 15, 101, 32, 8, 0},
        {kNoId, K::StaticText, "DI15-DI0", 15, 145, 32, 9, 0},
        {1049, K::EditBox, "", 15, 115, 32, 12, kTab | kEdit},
        {1050, K::EditBox, "", 15, 157, 32, 12, kTab | kEdit},
        {kNoId, K::GroupBox, "通道选择", 15, 218, 67, 48, 0},
        {1051, K::ComboBox, "", 52, 228, 23, 124, kTab},
        {kNoId, K::StaticText, "启始通道", 20, 230, 30, 8, 0},
        {kNoId, K::StaticText, "停止通道", 20, 248, 30, 8, 0},
        {1052, K::ComboBox, "", 52, 245, 23, 124, kTab},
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
        {1007, K::EditBox, "", 119, 29, 35, 12, kTab | kEdit},
        {kNoId, K::GroupBox, "1通道", 169, 13, 147, 56, 0},
        {kNoId, K::StaticText, "输出电压值", 233, 32, 38, 8, 0},
        {1012, K::HScrollBar, "", 233, 47, 75, 8, 0},
        {1063, K::EditBox, "", 273, 30, 35, 12, kTab | kEdit},
        {kNoId, K::GroupBox, "计数器测试", 210, 83, 115, 120, 0},
        {kNoId, K::GroupBox, "计数", 219, 92, 97, 48, 0},
        {kNoId, K::StaticText, "计数值", 280, 106, 23, 8, 0},
        {1008, K::EditBox, "", 276, 120, 31, 12, kTab | kEdit},
        {1064, K::PushButton, "开始计数", 227, 105, 43, 11, kTab},
        {1065, K::PushButton, "停止计数", 227, 121, 43, 11, kTab},
        {kNoId, K::GroupBox, "测频", 219, 145, 97, 48, 0},
        {kNoId, K::StaticText, "频率值:", 226, 176, 27, 8, 0},
        {1009, K::EditBox, "", 256, 174, 51, 12, kTab | kEdit},
        {1066, K::PushButton, "测频", 246, 157, 43, 11, kTab},
        {kNoId, K::SunkenFrame, "", 53, 95, 140, 37, 0},
        {kNoId, K::SunkenFrame, "", 53, 138, 140, 37, 0},
        {1033, K::CheckBox, "Check1", 161, 117, 8, 9, kTab},
        {1034, K::CheckBox, "Check1", 144, 117, 9, 9, kTab},
        {1035, K::CheckBox, "Check1", 127, 117, 9, 9, kTab},
        {1036, K::CheckBox, "Check1", 110, 117, 9, 9, kTab},
        {1037, K::CheckBox, "Check1", 93, 117, 9, 9, kTab},
        {1038, K::CheckBox, "Check1", 76, 117, 9, 9, kTab},
        {1039, K::CheckBox, "Check1", 59, 117, 9, 9, kTab},
        {1040, K::CheckBox, "Check1", 178, 101, 9, 9, kTab},
        {1041, K::CheckBox, "Check1", 161, 101, 9, 9, kTab},
        {1042, K::CheckBox, "Check1", 144, 101, 9, 9, kTab},
        {1043, K::CheckBox, "Check1", 127, 101, 9, 9, kTab},
        {1044, K::CheckBox, "Check1", 110, 101, 9, 9, kTab},
        {1045, K::CheckBox, "Check1", 93, 101, 9, 9, kTab},
        {1046, K::CheckBox, "Check1", 76, 101, 9, 9, kTab},
        {1047, K::CheckBox, "Check1", 59, 101, 9, 9, kTab},
        {1048, K::CheckBox, "Check2", 178, 117, 8, 8, kTab},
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
        {1060, K::RadioButton, "单端模式", 94, 232, 40, 8, kGrp},
        {1061, K::RadioButton, "差分模式", 94, 248, 40, 9, 0},
        {1070, K::RadioButton, "0 ～ +5V", 20, 285, 47, 10, kGrp},
        {1071, K::RadioButton, "0 ～ +10V", 78, 284, 49, 10, 0},
        {1072, K::RadioButton, "-5 ～ +5V", 20, 301, 51, 10, 0},
        {1073, K::RadioButton, "-10 ～ +10V", 78, 301, 54, 10, 0},
        {kNoId, K::GroupBox, "输出范围", 23, 23, 50, 36, 0},
        {1074, K::RadioButton, "0～+10V", 28, 34, 43, 10, kGrp},
        {1075, K::RadioButton, "-5～+5V", 28, 46, 43, 10, 0},
        {kNoId, K::GroupBox, "输出范围", 177, 23, 50, 36, 0},
        {1078, K::RadioButton, "0～+10V", 183, 33, 43, 10, kGrp},
        {1079, K::RadioButton, "-5～+5V", 183, 46, 43, 10, 0},
        {1081, K::PushButton, "ADScan", 283, 249, 35, 14, kTab},
    };
    openPanel();
    // The pixel size of a dialog unit depends on the dialog's font, so the expected rectangles are
    // worked out from the panel's own units instead of being fixed numbers.
    const ui::BaseUnits units = panel->baseUnits();
    EXPECT_EQ(panel->window()->size(),
              ui::toQRect(ui::dialogRectToPixels(0, 0, 331, 337, units)).size());
    EXPECT_EQ(panel->window()->windowTitle(), QStringLiteral("TQ560 Test    TQ Lab 2026.12 V1.0"));

    const auto& controls = panel->dialogTemplate().controls;
    // Must stop the test on a mismatch: the loop runs over the template's controls and indexes
    // rows with the same i, so a longer template would read past the array.
    ASSERT_EQ(controls.size(), std::size(rows));
    std::vector<int> tabStops;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Row& row = rows[i];
        const ui::ControlTemplate& c = controls[i];
        SCOPED_TRACE("row " + std::to_string(i) + ", id " + std::to_string(row.id) + " " +
                     row.text);
        EXPECT_EQ(c.id, row.id);
        EXPECT_EQ(c.kind, row.kind);
        EXPECT_EQ(c.text, row.text);
        // Comparing the four numbers as one array makes a failure print the whole rectangle.
        EXPECT_EQ((std::array{c.x, c.y, c.cx, c.cy}), (std::array{row.x, row.y, row.cx, row.cy}));
        EXPECT_EQ(c.style, row.style);
        // Collected in template order, to be compared with the focus chain at the end.
        if (row.style & kTab) tabStops.push_back(row.id);
        if (row.id == kNoId) continue;
        const QRect expected =
            ui::toQRect(ui::dialogRectToPixels(row.x, row.y, row.cx, row.cy, units));
        // geometry() is relative to the parent widget, so this also requires controls to be placed
        // in the window's coordinates. Radio button 1074 at (28, 34) would be at (5, 11) if it
        // were a child of its group box at (23, 23).
        const QRect built = panel->item(row.id)->geometry();
        // A combo box's field keeps its own height; the template's includes the list.
        EXPECT_EQ(built.topLeft(), expected.topLeft());
        EXPECT_EQ(built.width(), expected.width());
        if (row.kind != K::ComboBox) {
            EXPECT_EQ(built.height(), expected.height());
        }
    }

    // Qt's focus chain is a ring, so the walk starts at button 2, the first tab stop in the
    // template; from another start the same order would come out rotated and fail. The loop tests
    // its condition last because w equals start at the beginning.
    std::vector<int> chain;
    QWidget* start = panel->item(2);
    QWidget* w = start;
    do {
        const QVariant id = w->property("tqControlId");
        // The chain also passes through widgets that are no tab stop or carry no control id; these
        // are skipped.
        if (id.isValid() && (w->focusPolicy() & Qt::TabFocus)) chain.push_back(id.toInt());
        w = w->nextInFocusChain();
    } while (w != start);
    // Vector equality covers both membership and order: a control that wrongly takes or lacks tab
    // focus fails, and so do two that are swapped.
    EXPECT_EQ(chain, tabStops);
}

}  // namespace
