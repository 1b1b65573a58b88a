// What the Qt back end's controls do beyond the shared behaviour: typing
// into a combo box's field, and the paints a change costs.
#include <gtest/gtest.h>

#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "combo_box.h"
#include "list_ctrl.h"
#include "qt_dialog.h"
#include "recording_dialog.h"

namespace {

using tq560::test::RecordingDialog;

// Works on the Qt widgets behind the dialog's controls, sending key events to a combo box's field
// and counting paint events with an event filter. The combo box test uses this fixture, whose log
// is emptied after creation. The repaint test builds a dialog of its own for each case, because it
// needs a second colour patch to tell when pending repaints have arrived.
class QtControls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.create());
        dlg.log.clear();
    }
    RecordingDialog dlg;
};

TEST_F(QtControls, TextTypedIntoTheFieldChoosesNothing) {
    dlg.comboSetCurSel(30, 0);
    ui::ComboBox* combo = ui::comboBox(dlg, 30);
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    combo->lineEdit()->clear();
    // "two" is also the text of entry 2, so a field that matched typed text against the entries
    // would move the selection away from 0.
    QTest::keyClicks(combo->lineEdit(), "two");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dlg.comboGetCurSel(30), 0);
    // By default an editable Qt combo box adds the typed text as an entry on Return. The count has
    // to stay at 3.
    EXPECT_EQ(dlg.comboCount(30), 3);
    // Searching from position 0 finds a match only at the start of a line. Other lines are
    // allowed, since Return may also act as a key of the dialog.
    for (const auto& line : dlg.log) EXPECT_EQ(line.rfind("selchange", 0), std::string::npos);
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // Returning false passes the event on, so the watched widget still paints as usual.
        return false;
    }
};

// Patch 61 exists for the repaint test alone, as the sentinel whose paint shows that earlier
// requests have been dealt with. The other ids are the controls under test and the usual OK
// button.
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
    // The widget that receives the paint events, which is not always the control itself: a list
    // paints its cells on its viewport.
    std::function<QWidget*(RecordingDialog&)> painted;
    // Sets one of two different values. Repeating the call with the same flag sets what is already
    // shown.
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
        // Widgets get paint events once their window is exposed, so counting earlier would prove
        // nothing.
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
            // The colour alternates because filling with the colour already shown causes no paint,
            // and the wait below would then time out.
            dlg.fillSolid(61, sentinelRed ? 0x0000FF : 0x00FF00);
            ASSERT_TRUE(QTest::qWaitFor([&] { return sentinel.count > before; }));
        };

        c.set(dlg, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return watched.count > 0; }));
        // An ASSERT inside the lambda leaves only the lambda. This wrapper makes its failure stop
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(paintPending());
        // Paints from the first value have all arrived by now, so whatever is counted from here on
        // comes from setting that value again.
        watched.count = 0;
        c.set(dlg, false);
        ASSERT_NO_FATAL_FAILURE(paintPending());
        EXPECT_EQ(watched.count, 0);

        // A new value must still paint. This also shows that the zero above was not due to a
        // counter that had stopped seeing events.
        c.set(dlg, true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return watched.count > 0; }));
    }
}

}  // namespace
