// The controls as the handlers see them: automatic buttons, combo boxes that
// report only the user's choices, list rows by index, colour patches.
#include <gtest/gtest.h>

#include "recording_dialog.h"
#include "user_actions.h"

namespace {

using tq560::test::RecordingDialog;
using Log = std::vector<std::string>;

// Drives one live dialog through its calls by control id and through simulated user actions, then
// compares the dialog's log with the exact lines expected. SetUp creates the window and then
// empties the log, so the lines logged at creation are absent from what a test compares. A user's
// action adds a line once it reaches a handler, while changes made by the program are expected to
// add none, which is why several tests end on an empty log. The ids and the initial contents come
// from the default template of RecordingDialog.
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.create());
        dlg.log.clear();
    }
    RecordingDialog dlg;
};

TEST_F(Controls, AnAutomaticCheckBoxHasToggledWhenItsClickArrives) {
    // The state in each line is read inside the click handler, so 1 followed by 0 shows that the
    // box had already changed when the handler ran.
    ui::user::click(dlg, 11);
    ui::user::click(dlg, 11);
    EXPECT_EQ(dlg.log, (Log{"clicked 11 checked 1", "clicked 11 checked 0"}));
}

TEST_F(Controls, ARadioMovesTheMarkWithinItsOwnGroupOnly) {
    // 20 and 21 form one group, 22 and 23 the next. Marking 22 first gives the second group a mark
    // that the clicks on 20 and 21 must leave alone.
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
    // The first call's range spanned both groups. These two stay within one group each, so 21
    // loses its mark to 20, and 23 is marked without clearing 20.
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
    // The focus goes nowhere instead of moving on to the next tab stop, which would highlight a
    // control the user never chose.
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
    // Resetting drops the selected entry together with the rest, so the entries appended next
    // start without a selection.
    dlg.comboResetContent(30);
    for (const char* entry : {"a", "b", "c", "d"}) dlg.comboAddString(30, entry);
    EXPECT_EQ(dlg.comboGetCurSel(30), ui::CB_ERR);  // appending selects nothing
    EXPECT_EQ(dlg.comboSetCurSel(30, 3), 3);
    EXPECT_TRUE(dlg.log.empty());

    // The same kind of change made by the user is reported once, with the new index already
    // readable in the handler: index 2 of a, b, c, d is "c".
    ui::user::chooseComboEntry(dlg, 30, 2);
    EXPECT_EQ(dlg.log, (Log{"selchange 2"}));
    EXPECT_EQ(dlg.itemText(30), "c");
}

TEST_F(Controls, SelectingOutsideTheEntriesClearsTheSelection) {
    dlg.comboSetCurSel(30, 1);
    // The template's three entries have the indices 0 to 2, so 3 is the first one outside. The
    // call fails and also drops the selection of 1 made before it.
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
    // Inserting at 0 moves the later rows down, so the order is now c, a, b. The indices returned
    // earlier for "a" and "b" no longer hold: "a" is at 1 and "b" at 2.
    EXPECT_EQ(dlg.listInsertItem(40, 0, "c"), 0);  // before "a"
    EXPECT_EQ(dlg.listItemCount(40), 3);
    EXPECT_EQ(dlg.listItemText(40, 1, 0), "a");

    EXPECT_TRUE(dlg.listSetItemText(40, 2, 1, "42"));
    EXPECT_EQ(dlg.listItemText(40, 2, 1), "42");
    // Cells the list does not have change nothing.
    EXPECT_FALSE(dlg.listSetItemText(40, 3, 1, "lost"));
    EXPECT_FALSE(dlg.listSetItemText(40, -1, 1, "lost"));
    // With two columns the valid column indices are 0 and 1, so column 2 is refused even though
    // row 0 exists.
    EXPECT_FALSE(dlg.listSetItemText(40, 0, 2, "lost"));
    EXPECT_EQ(dlg.listItemCount(40), 3);

    const auto columns = ui::user::listColumns(dlg, 40);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1].heading, "Value");
    EXPECT_EQ(columns[1].width, 50);

    dlg.listDeleteAllItems(40);
    EXPECT_EQ(dlg.listItemCount(40), 0);
    EXPECT_FALSE(dlg.listSetItemText(40, 0, 0, "lost"));
}

TEST_F(Controls, APatchShowsItsColourUntilTheNextFill) {
    EXPECT_EQ(dlg.patchColour(60), std::nullopt);
    dlg.fillSolid(60, 0x0000FF);
    EXPECT_EQ(dlg.patchColour(60), 0x0000FFu);
    // The colour must still be there after the patch has been hidden and shown again, without the
    // program filling it a second time.
    ui::user::coverAndUncover(dlg.item(60));
    EXPECT_EQ(dlg.patchColour(60), 0x0000FFu);
    dlg.fillSolid(60, 0x00FF00);
    EXPECT_EQ(dlg.patchColour(60), 0x00FF00u);
}

TEST_F(Controls, TextsAndEnabledStatesByIdAndUnknownIdsChangeNothing) {
    dlg.setItemText(70, "0x1f");
    EXPECT_EQ(dlg.itemText(70), "0x1f");
    dlg.setItemText(10, "Run");
    EXPECT_EQ(dlg.itemText(10), "Run");
    dlg.setItemText(999, "nowhere");
    dlg.enableItem(999, false);
    // No control has the id 999. Queries about it answer with neutral values: an empty text, not
    // enabled, no selection.
    EXPECT_EQ(dlg.itemText(999), "");
    EXPECT_FALSE(dlg.isItemEnabled(999));
    EXPECT_EQ(dlg.comboGetCurSel(999), ui::CB_ERR);
    EXPECT_FALSE(dlg.listSetItemText(999, 0, 0, "x"));
}

}  // namespace
