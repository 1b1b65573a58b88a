// The controls as the handlers see them: automatic buttons, combo boxes that
// report only the user's choices, list rows by index, colour patches.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "combo_box.h"
#include "list_ctrl.h"
#include "qt_dialog.h"
#include "recording_dialog.h"
#include "user_actions.h"

namespace {

using uitest::RecordingDialog;
using Log = std::vector<std::string>;

class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.create());
        dlg.log.clear();
    }
    RecordingDialog dlg;
};

TEST_F(Controls, AnAutomaticCheckBoxHasToggledWhenItsClickArrives) {
    ui::user::click(dlg, 11);
    ui::user::click(dlg, 11);
    EXPECT_EQ(dlg.log, (Log{"clicked 11 checked 1", "clicked 11 checked 0"}));
}

TEST_F(Controls, ARadioMovesTheMarkWithinItsOwnGroupOnly) {
    dlg.checkRadioButton(22, 23, 22);
    ui::user::click(dlg, 20);
    ui::user::click(dlg, 21);
    ui::user::click(dlg, 21);  // already checked: still a click
    EXPECT_EQ(dlg.log,
              (Log{"clicked 20 checked 1", "clicked 21 checked 1", "clicked 21 checked 1"}));
    EXPECT_EQ(dlg.isButtonChecked(20), ui::BST_UNCHECKED);
    EXPECT_EQ(dlg.isButtonChecked(22), ui::BST_CHECKED);
}

TEST_F(Controls, CheckingARadioInARangeClearsTheRestAndRaisesNoClick) {
    dlg.checkRadioButton(20, 23, 21);
    EXPECT_EQ(dlg.isButtonChecked(21), ui::BST_CHECKED);
    dlg.checkRadioButton(20, 21, 20);
    dlg.checkRadioButton(22, 23, 23);
    EXPECT_EQ(dlg.isButtonChecked(20), ui::BST_CHECKED);
    EXPECT_EQ(dlg.isButtonChecked(21), ui::BST_UNCHECKED);
    EXPECT_EQ(dlg.isButtonChecked(22), ui::BST_UNCHECKED);
    EXPECT_EQ(dlg.isButtonChecked(23), ui::BST_CHECKED);
    EXPECT_TRUE(dlg.log.empty());
}

TEST_F(Controls, DisablingTheFocusedControlLightsUpNoOtherControl) {
    dlg.setItemFocus(10);
    ASSERT_EQ(dlg.focusedItemId(), 10);
    dlg.enableItem(10, false);
    EXPECT_EQ(dlg.focusedItemId(), std::nullopt);
    // A control without the focus is disabled without moving it.
    dlg.enableItem(10, true);
    dlg.setItemFocus(10);
    dlg.enableItem(11, false);
    EXPECT_EQ(dlg.focusedItemId(), 10);
}

TEST_F(Controls, ADisabledControlTakesNoClick) {
    dlg.enableItem(10, false);
    EXPECT_FALSE(dlg.isItemEnabled(10));
    ui::user::click(dlg, 10);
    EXPECT_TRUE(dlg.log.empty());
}

TEST_F(Controls, TheComboBoxIsFilledFromTheTemplateWithNothingSelected) {
    ASSERT_EQ(dlg.comboCount(30), 3);
    EXPECT_EQ(dlg.comboEntry(30, 0), "zero");
    EXPECT_EQ(dlg.comboEntry(30, 2), "two");
    EXPECT_EQ(dlg.comboGetCurSel(30), ui::CB_ERR);
}

TEST_F(Controls, OnlyTheUsersChoiceIsASelectionChange) {
    dlg.comboSetCurSel(30, 1);
    dlg.comboResetContent(30);
    for (const char* entry : {"a", "b", "c", "d"}) dlg.comboAddString(30, entry);
    EXPECT_EQ(dlg.comboGetCurSel(30), ui::CB_ERR);  // appending selects nothing
    EXPECT_EQ(dlg.comboSetCurSel(30, 3), 3);
    EXPECT_TRUE(dlg.log.empty());

    ui::user::chooseComboEntry(dlg, 30, 2);
    EXPECT_EQ(dlg.log, (Log{"selchange 2"}));
    EXPECT_EQ(dlg.itemText(30), "c");
}

TEST_F(Controls, TextTypedIntoTheFieldChoosesNothing) {
    dlg.comboSetCurSel(30, 0);
    ui::ComboBox* combo = ui::comboBox(dlg, 30);
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), "two");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg.comboGetCurSel(30), 0);
    EXPECT_EQ(dlg.comboCount(30), 3);
    for (const auto& line : dlg.log) EXPECT_EQ(line.rfind("selchange", 0), std::string::npos);
}

TEST_F(Controls, SelectingOutsideTheEntriesClearsTheSelection) {
    dlg.comboSetCurSel(30, 1);
    EXPECT_EQ(dlg.comboSetCurSel(30, 3), ui::CB_ERR);
    EXPECT_EQ(dlg.comboGetCurSel(30), ui::CB_ERR);
    EXPECT_EQ(dlg.itemText(30), "");
    EXPECT_EQ(dlg.comboSetCurSel(30, -1), ui::CB_ERR);
}

TEST_F(Controls, ListRowsAreAddressedByTheIndexInsertingReturned) {
    EXPECT_EQ(dlg.listInsertColumn(40, 0, "No.", ui::ColumnAlign::Centre, 40), 0);
    EXPECT_EQ(dlg.listInsertColumn(40, 1, "Value", ui::ColumnAlign::Centre, 50), 1);
    EXPECT_EQ(dlg.listInsertItem(40, 0, "a"), 0);
    EXPECT_EQ(dlg.listInsertItem(40, 9, "b"), 1);  // past the end: appended
    EXPECT_EQ(dlg.listInsertItem(40, -1, "x"), -1);
    EXPECT_EQ(dlg.listInsertItem(40, 0, "c"), 0);  // before "a"
    EXPECT_EQ(dlg.listItemCount(40), 3);
    EXPECT_EQ(dlg.listItemText(40, 1, 0), "a");

    EXPECT_TRUE(dlg.listSetItemText(40, 2, 1, "42"));
    EXPECT_EQ(dlg.listItemText(40, 2, 1), "42");
    // Cells the list does not have change nothing.
    EXPECT_FALSE(dlg.listSetItemText(40, 3, 1, "lost"));
    EXPECT_FALSE(dlg.listSetItemText(40, -1, 1, "lost"));
    EXPECT_FALSE(dlg.listSetItemText(40, 0, 2, "lost"));
    EXPECT_EQ(dlg.listItemCount(40), 3);

    const auto& columns = ui::listCtrl(dlg, 40)->columns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1].heading, "Value");
    EXPECT_EQ(ui::listCtrl(dlg, 40)->columnWidth(1), 50);

    dlg.listDeleteAllItems(40);
    EXPECT_EQ(dlg.listItemCount(40), 0);
    EXPECT_FALSE(dlg.listSetItemText(40, 0, 0, "lost"));
}

TEST_F(Controls, APatchShowsItsColourUntilTheNextFill) {
    EXPECT_EQ(dlg.patchColour(60), std::nullopt);
    dlg.fillSolid(60, 0x0000FF);
    EXPECT_EQ(dlg.patchColour(60), 0x0000FFu);
    dlg.item(60)->hide();
    dlg.item(60)->show();
    dlg.item(60)->repaint();
    EXPECT_EQ(dlg.patchColour(60), 0x0000FFu);
    dlg.fillSolid(60, 0x00FF00);
    EXPECT_EQ(dlg.patchColour(60), 0x00FF00u);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

const ui::DialogTemplate& repaintTemplate() {
    using K = ui::ControlKind;
    namespace cs = ui::cs;
    static const ui::DialogTemplate t{
        8,
        200,
        120,
        "宋体",
        10,
        "Repaints",
        ui::ws::kTitleBar | ui::ws::kModalFrame,
        {
            {1, K::PushButton, "OK", 140, 5, 50, 14, cs::kTabStop | cs::kDefaultButton},
            {40, K::ListView, "List1", 5, 5, 90, 50, cs::kTabStop | cs::kBorder},
            {60, K::ColourPatch, "", 100, 80, 8, 10, 0},
            {61, K::ColourPatch, "", 180, 100, 8, 10, 0},
            {70, K::EditBox, "", 120, 80, 40, 12, cs::kTabStop | cs::kReadOnly | cs::kCentre},
            {80, K::StaticText, "", 100, 60, 40, 8, 0},
        }};
    return t;
}

struct SameValueCase {
    const char* name;
    std::function<QWidget*(RecordingDialog&)> painted;
    std::function<void(RecordingDialog&, bool second)> set;
};

// A timer that sets what is already shown makes no repaint; a new value
// still shows at once.
TEST(RepaintTest, SettingWhatAControlAlreadyShowsPaintsNothing) {
    const SameValueCase cases[] = {
        {"colour patch", [](auto& d) { return d.item(60); },
         [](auto& d, bool second) { d.fillSolid(60, second ? 0x00FF00 : 0x0000FF); }},
        {"list cell", [](auto& d) { return ui::listCtrl(d, 40)->viewport(); },
         [](auto& d, bool second) { d.listSetItemText(40, 0, 1, second ? "2047" : "2048"); }},
        {"edit box", [](auto& d) { return d.item(70); },
         [](auto& d, bool second) { d.setItemText(70, second ? "0x7fff" : "0xffff"); }},
        {"label", [](auto& d) { return d.item(80); },
         [](auto& d, bool second) { d.setItemText(80, second ? "-5.000V" : "0.000V"); }},
    };
    for (const SameValueCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDialog dlg(repaintTemplate());
        ASSERT_TRUE(dlg.create());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.window()));
        dlg.listInsertColumn(40, 0, "No.", ui::ColumnAlign::Centre, 30);
        dlg.listInsertColumn(40, 1, "Value", ui::ColumnAlign::Centre, 50);
        dlg.listInsertItem(40, 0, "0");
        PaintCounter watched(c.painted(dlg));
        PaintCounter sentinel(dlg.item(61));
        bool sentinelRed = false;
        // Repaints happen together, so once the sentinel's has come any
        // other that was asked for has come too.
        const auto paintPending = [&] {
            const int before = sentinel.count;
            sentinelRed = !sentinelRed;
            dlg.fillSolid(61, sentinelRed ? 0x0000FF : 0x00FF00);
            ASSERT_TRUE(QTest::qWaitFor([&] { return sentinel.count > before; }));
        };

        c.set(dlg, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return watched.count > 0; }));
        ASSERT_NO_FATAL_FAILURE(paintPending());
        watched.count = 0;
        c.set(dlg, false);
        ASSERT_NO_FATAL_FAILURE(paintPending());
        EXPECT_EQ(watched.count, 0);

        c.set(dlg, true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.count > 0; }));
    }
}

TEST_F(Controls, TextsAndEnabledStatesByIdAndUnknownIdsChangeNothing) {
    dlg.setItemText(70, "0x1f");
    EXPECT_EQ(dlg.itemText(70), "0x1f");
    dlg.setItemText(10, "Run");
    EXPECT_EQ(dlg.itemText(10), "Run");
    dlg.setItemText(999, "nowhere");
    dlg.enableItem(999, false);
    EXPECT_EQ(dlg.itemText(999), "");
    EXPECT_FALSE(dlg.isItemEnabled(999));
    EXPECT_EQ(dlg.comboGetCurSel(999), ui::CB_ERR);
    EXPECT_FALSE(dlg.listSetItemText(999, 0, 0, "x"));
}

}  // namespace
