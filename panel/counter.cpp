// Counter: event counting with a live display, and the frequency measurement.
#include <cstdint>

#include "ORMUXDlg.h"
#include "c_format.h"
#include "frequency_wait.h"
#include "message_box.h"
#include "panel_state.h"

namespace {

constexpr std::int32_t kCount = 0;
constexpr std::int32_t kFrequency = 1;

constexpr int kStartCounting = 1064;
constexpr int kStopCounting = 1065;
constexpr int kMeasure = 1066;
constexpr int kCountBox = 1008;
constexpr int kFrequencyBox = 1009;
constexpr int kCounterTimer = 3;

}  // namespace

void CORMUXDlg::OnStartCounting() {
    device_.TQ560_CNT_RUN(panelState.hDevice, kCount);
    enableItem(kStartCounting, false);
    enableItem(kMeasure, true);
    enableItem(kStopCounting, true);
    setTimer(kCounterTimer, 100);
}

void CORMUXDlg::OnStopCounting() {
    enableItem(kStartCounting, true);
    enableItem(kMeasure, true);
    enableItem(kStopCounting, false);
    killTimer(kCounterTimer);
}

void CORMUXDlg::counterTick() {
    std::int32_t state = 0;
    const std::int32_t reading = device_.TQ560_CNT_RD(panelState.hDevice, &state);
    if (reading < 0) {
        enableItem(kStartCounting, true);
        enableItem(kStopCounting, false);
        // Stopped before the box opens: the box keeps the timers ticking, and
        // one overflow must raise one box.
        killTimer(kCounterTimer);
        ui::messageBox("计数器溢出！");
        return;
    }
    setItemText(kCountBox, tq560::cformat("%i", reading));
}

void CORMUXDlg::OnMeasureFrequency() {
    // The measurement switches the board's counter to frequency mode, so the
    // counting display would go on showing frequencies with no way to stop it.
    if (isTimerRunning(kCounterTimer)) OnStopCounting();

    device_.TQ560_CNT_RUN(panelState.hDevice, kFrequency);
    enableItem(kStartCounting, false);
    enableItem(kMeasure, false);
    enableItem(kStopCounting, false);

    const auto result = tq560::waitForFrequency(device_, panelState.hDevice, clock_, clock_());

    if (result.timedOut) {
        setItemText(kFrequencyBox, "测频超时！");
    } else if (result.reading < 0) {
        setItemText(kFrequencyBox, "计数器溢出！");
    } else {
        setItemText(kFrequencyBox, tq560::cformat("%dHz", result.reading));
    }

    enableItem(kStartCounting, true);
    enableItem(kMeasure, true);
    enableItem(kStopCounting, false);
}
