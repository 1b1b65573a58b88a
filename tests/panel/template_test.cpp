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
#include <typeinfo>

#include "colour_patch.h"
#include "combo_box.h"
#include "dialog_font.h"
#include "list_ctrl.h"
#include "panel_fixture.h"
#include "qt_dialog.h"
#include "scroll_bar.h"

namespace {

using paneltest::PanelTest;

enum class Kind { Button, Edit, Combo, List, Scroll, Patch, Check, Radio };

bool isKind(QWidget* w, Kind kind) {
    switch (kind) {
        case Kind::Button:
            return dynamic_cast<QPushButton*>(w) != nullptr;
        case Kind::Edit:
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
    return false;
}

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
    for (int id = 1033; id <= 1047; ++id) expected.push_back({id, Kind::Check, "Check1"});
    expected.push_back({1048, Kind::Check, "Check2"});
    for (int id = 1017; id <= 1032; ++id) expected.push_back({id, Kind::Patch, ""});

    openPanel();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.id);
        QWidget* w = panel->item(e.id);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(isKind(w, e.kind));
        EXPECT_EQ(panel->itemText(e.id), e.text);
    }
    int withId = 0;
    for (const auto& control : panel->dialogTemplate().controls) withId += control.id != ui::kNoId;
    EXPECT_EQ(withId, static_cast<int>(expected.size()));

    QStringList groups;
    for (auto* g : panel->window()->findChildren<QGroupBox*>()) groups << g->title();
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
        sunkenFrames += typeid(*f) == typeid(QFrame) && f->frameShadow() == QFrame::Sunken;
    }
    EXPECT_EQ(sunkenFrames, 2);
}

TEST_F(PanelTest, DialogUnitsBecomePixelsFromTheResolvedFont) {
    openPanel();
    const ui::BaseUnits units = ui::baseUnitsOf(ui::dialogFont(*panel));
    EXPECT_EQ(panel->baseUnits().x, units.x);
    EXPECT_EQ(panel->baseUnits().y, units.y);
    EXPECT_EQ(panel->window()->size(),
              ui::toQRect(ui::dialogRectToPixels(0, 0, 331, 337, units)).size());
    EXPECT_EQ(panel->item(2)->geometry(),
              ui::toQRect(ui::dialogRectToPixels(282, 304, 35, 14, units)));
    EXPECT_EQ(panel->item(1032)->geometry(),
              ui::toQRect(ui::dialogRectToPixels(59, 144, 8, 10, units)));
    EXPECT_EQ(panel->window()->windowTitle(), QStringLiteral("TQ560 Test    TQ Lab 2026.12 V1.0"));
}

TEST_F(PanelTest, TabOrderIsTemplateOrderOverTheTabStops) {
    openPanel();
    std::vector<int> expected;
    for (const auto& control : panel->dialogTemplate().controls) {
        if (control.style & ui::cs::kTabStop) expected.push_back(control.id);
    }
    ASSERT_EQ(expected.front(), 2);
    std::vector<int> chain;
    QWidget* start = panel->item(2);
    QWidget* w = start;
    do {
        const QVariant id = w->property("tqControlId");
        if (id.isValid() && (w->focusPolicy() & Qt::TabFocus)) chain.push_back(id.toInt());
        w = w->nextInFocusChain();
    } while (w != start);
    EXPECT_EQ(chain, expected);
}

}  // namespace
