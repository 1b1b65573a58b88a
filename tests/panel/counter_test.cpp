// The counter section: counting with its timer-3 display and overflow, and
// the frequency measurement with its time limit.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "device.h"
#include "panel_fixture.h"
#include "user_actions.h"

namespace {

using tq560::test::dismiss;
using tq560::test::PanelTest;
using Calls = std::vector<std::string>;
using Read = tq560::test::FakeDevice::CounterRead;

// Enabled states of 1064 "开始计数", 1065 "停止计数", 1066 "测频".
struct Buttons {
    bool start;
    bool stop;
    bool measure;
    // Compares all three members, so one check covers the whole section's buttons and a failure
    // prints them together.
    bool operator==(const Buttons&) const = default;
};
constexpr Buttons kIdle{true, false, true};
// Measuring stays possible while counting runs; a measurement itself locks all three buttons.
constexpr Buttons kCounting{false, true, true};
constexpr Buttons kMeasuring{false, false, false};

Buttons buttons(const CORMUXDlg& panel) {
    return {panel.isItemEnabled(1064), panel.isItemEnabled(1065), panel.isItemEnabled(1066)};
}

// GoogleTest finds this overload through the argument's namespace and names the control ids in a
// failure message.
void PrintTo(const Buttons& b, std::ostream* os) {
    *os << "{1064 " << b.start << ", 1065 " << b.stop << ", 1066 " << b.measure << "}";
}

TEST_F(PanelTest, CountingShowsEachTickAndStopKeepsTheLastCount) {
    openPanel();
    device.calls.clear();
    ui::user::click(*panel, 1064);
    // The last argument is the mode: 0 starts counting here, 1 starts a frequency measurement
    // further down.
    EXPECT_EQ(device.calls, Calls{"TQ560_CNT_RUN(7,0)"});
    EXPECT_EQ(buttons(*panel), kCounting);
    EXPECT_EQ(panel->timerPeriod(3), 100);
    EXPECT_EQ(panel->itemText(1008), "0");

    device.counterReads = {{5, 0}, {1234567, 0}};
    panel->tick(3);
    EXPECT_EQ(panel->itemText(1008), "5");
    panel->tick(3);
    EXPECT_EQ(panel->itemText(1008), "1234567");

    device.calls.clear();
    ui::user::click(*panel, 1065);
    // Stopping is the panel's affair alone: it ends timer 3 and resets the buttons without a call
    // to the board.
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(buttons(*panel), kIdle);
    EXPECT_FALSE(panel->isTimerRunning(3));
    EXPECT_EQ(panel->itemText(1008), "1234567");

    // A new start shows the old count until its first tick.
    device.counterDefault = {0, 0};
    // The start itself neither reads nor clears the box, so the default reading of 0 appears only
    // with the tick below.
    ui::user::click(*panel, 1064);
    EXPECT_EQ(panel->itemText(1008), "1234567");
    panel->tick(3);
    EXPECT_EQ(panel->itemText(1008), "0");
    EXPECT_TRUE(panel->isTimerRunning(3));
    EXPECT_TRUE(panel->isTimerRunning(2));
}

TEST_F(PanelTest, AnOverflowWhileCountingStopsTheDisplayThenRaisesOneBox) {
    openPanel();
    ui::user::click(*panel, 1064);
    device.counterReads = {{42, 0}};
    // A value of -1 with the second member 0 is the overflow. The first tick uses up the 42, the
    // second one meets this.
    device.counterDefault = {-1, 0};
    panel->tick(3);

    bool stoppedBeforeTheBox = false;
    // The step runs inside the tick(3) below, while the box is open, so its captured locals are
    // still alive. The state has to be noted here, because after the tick it would no longer tell
    // whether the display stopped before or after the box.
    modal.then([&](ui::NativeWindow box) {
        const auto message = ui::user::readMessageBox(box);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->text, "计数器溢出！");
        EXPECT_TRUE(message->exclamation);
        EXPECT_EQ(message->buttons.size(), 1u);
        stoppedBeforeTheBox = !panel->isTimerRunning(3) && buttons(*panel) == kIdle;
        // The box keeps the other timers ticking; the input display goes on.
        panel->tick(2);
        dismiss(box);
    });
    device.calls.clear();
    // The board selection has already been counted, so the check below looks at the increase.
    const int shownBefore = modal.shown();
    panel->tick(3);

    EXPECT_EQ(modal.shown(), shownBefore + 1);
    EXPECT_TRUE(stoppedBeforeTheBox);
    // The panel's own timer 2 may tick too while the box is open on a busy machine.
    ASSERT_GE(device.calls.size(), 2u);
    EXPECT_EQ(device.calls.front(), "TQ560_CNT_RD(7,*)");
    // Only input reads may follow the one counter read, which proves that the counter was not read
    // again behind the open box.
    for (std::size_t i = 1; i < device.calls.size(); ++i) EXPECT_EQ(device.calls[i], "TQ560_DI(7)");
    EXPECT_EQ(buttons(*panel), kIdle);
    EXPECT_FALSE(panel->isTimerRunning(3));
    EXPECT_EQ(panel->itemText(1008), "42");
}

TEST_F(PanelTest, AMeasurementReadsUntilTheResultIsFinal) {
    struct Case {
        // The second member of a reading is nonzero while the measurement still runs, and its
        // value is then ignored: {3, 1} is not shown.
        std::deque<Read> reads;
        const char* text;
    };
    const Case cases[] = {
        {{{0, 1}, {0, 1}, {1000, 0}}, "1000Hz"},
        {{{0, 0}}, "0Hz"},
        // Overflow goes into the box; no message box.
        {{{3, 1}, {-1, 0}}, "计数器溢出！"},
    };
    openPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        device.counterReads = c.reads;
        device.calls.clear();
        std::vector<Buttons> during;
        // The measurement runs to its end within the click, so the buttons' state in between can
        // only be caught from the board's calls.
        device.onCall = [&](const std::string&) { during.push_back(buttons(*panel)); };

        ui::user::click(*panel, 1066);

        // The hook refers to `during`, which ends with this pass of the loop; a call in the next
        // pass would otherwise write into a dead vector.
        device.onCall = nullptr;
        Calls expected{"TQ560_CNT_RUN(7,1)"};
        // One start, then one read for each queued reading: three readings make four calls.
        expected.insert(expected.end(), c.reads.size(), "TQ560_CNT_RD(7,*)");
        EXPECT_EQ(device.calls, expected);
        // Entry 0 was taken at the start call and is not checked; the lock is required from the
        // first read on.
        for (std::size_t i = 1; i < during.size(); ++i) EXPECT_EQ(during[i], kMeasuring) << i;
        EXPECT_EQ(panel->itemText(1009), c.text);
        EXPECT_EQ(buttons(*panel), kIdle);
        EXPECT_FALSE(panel->isTimerRunning(3));
    }
    EXPECT_EQ(modal.shown(), 1);  // the board selection only
}

TEST_F(PanelTest, AMeasurementThatDoesNotEndGivesUpAfterFiveSeconds) {
    using namespace std::chrono_literals;
    struct Case {
        int unfinishedReads;  // each read takes a second
        const char* text;
        std::size_t reads;
    };
    const Case cases[] = {
        {4, "1000Hz", 5},  // the final reading arrives just inside the limit
        {1000, "测频超时！", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The fixture resets this state only once per test, but each case here opens a panel of
        // its own.
        panelState = PanelState{};
        std::chrono::steady_clock::time_point now{};
        // The panel asks this clock for the time, so the five seconds pass without real waiting.
        // It refers to `now`, which is why the panel is destroyed before the pass ends.
        openPanel(0, [&] { return now; });
        // With 4 unfinished readings the fifth is final at 5 s and is shown. With 1000 the fifth
        // is still unfinished at 5 s and the panel gives up. Both make five reads, so a result is
        // looked at before the time limit.
        device.counterReads.assign(static_cast<std::size_t>(c.unfinishedReads), Read{-1, 1});
        device.counterDefault = {1000, 0};
        device.onCall = [&](const std::string& call) {
            if (call.starts_with("TQ560_CNT_RD")) now += 1s;
        };
        device.calls.clear();

        ui::user::click(*panel, 1066);

        device.onCall = nullptr;
        EXPECT_EQ(device.count("TQ560_CNT_RD"), c.reads);
        EXPECT_EQ(panel->itemText(1009), c.text);
        EXPECT_EQ(buttons(*panel), kIdle);
        panel.reset();
    }
}

TEST_F(PanelTest, AMeasurementWhileCountingEndsTheCountingDisplayFirst) {
    openPanel();
    ui::user::click(*panel, 1064);
    // The tick takes the first reading, the measurement the second; each goes to its own text box.
    device.counterReads = {{9, 0}, {1000, 0}};
    panel->tick(3);
    ASSERT_EQ(panel->itemText(1008), "9");

    device.calls.clear();
    ui::user::click(*panel, 1066);
    // The log holds no stop call for the counting, just the new start and its single read.
    EXPECT_EQ(device.calls, (Calls{"TQ560_CNT_RUN(7,1)", "TQ560_CNT_RD(7,*)"}));
    EXPECT_FALSE(panel->isTimerRunning(3));
    EXPECT_EQ(buttons(*panel), kIdle);
    EXPECT_EQ(panel->itemText(1008), "9");
    EXPECT_EQ(panel->itemText(1009), "1000Hz");
}

TEST_F(PanelTest, OnATq560LTheCounterSectionIsInert) {
    openPanel(1);
    device.calls.clear();
    // Start and measure are disabled on board type 1, and stop is disabled until counting runs, so
    // no click may get through.
    for (int id : {1064, 1065, 1066}) ui::user::click(*panel, id);
    EXPECT_TRUE(device.calls.empty());
    EXPECT_EQ(buttons(*panel), (Buttons{false, false, false}));
    EXPECT_EQ(panel->runningTimers(), (std::vector<int>{2}));
    EXPECT_EQ(panel->itemText(1008), "0");
    EXPECT_EQ(panel->itemText(1009), "0Hz");
}

}  // namespace
