// What a timer tick of the panel costs, against a board that answers at once.
//
// Tick_*: one tick as the machine pays for it. The panel runs with its own
// window timers, delivered by the event loop as in the program; each
// iteration waits for the next tick of the timer named and takes the
// process's CPU time over it: the handler, the event processing and the
// painting it causes, and the ticks of timer 2 that run beside it. Waiting
// itself costs nothing, so the figure is CPU per tick, not wall time.
//
// HandlerOnly_*: the handler's own work alone (tick() called directly, no
// event processing, no painting), for telling bookkeeping from drawing.
//
// The offscreen platform by default; QT_QPA_PLATFORM=xcb with a DISPLAY
// measures the X11 path.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <array>
#include <memory>

#include "ORMUXDlg.h"
#include "device.h"
#include "modal_observer.h"
#include "panel_resources.h"
#include "panel_state.h"
#include "user_actions.h"

namespace {

// A board without latency that still returns changing values, so every
// tick has new texts and colours to show.
class InstantBoard : public tq560::Device {
public:
    std::int32_t TQ560_OpenDevice(std::int32_t) override { return 0; }
    std::int32_t TQ560_CloseDevice(std::int32_t) override { return 0; }
    std::int32_t TQ560_BoardInfo(std::int32_t, char* text) override {
        text[0] = '\0';
        return 0;
    }
    std::int32_t TQ560_DI(std::int32_t) override { return steadyInputs ? 0x1234 : next() & 0xFFFF; }
    std::int32_t TQ560_DO(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_AD(std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                          std::int32_t) override {
        return next();
    }
    std::int32_t TQ560_AD_Scan(std::int32_t, std::int32_t first, std::int32_t last, std::int32_t,
                               std::int32_t, std::int32_t* codes) override {
        for (std::int32_t k = 0; k <= last - first; ++k) codes[k] = next();
        return 0;
    }
    std::int32_t TQ560_IN8(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_OUT8(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_IN16(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_OUT16(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_DA_Data(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_DA_Mode(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_CNT_RUN(std::int32_t, std::int32_t) override { return 0; }
    std::int32_t TQ560_CNT_RD(std::int32_t, std::int32_t* state) override {
        *state = 0;
        return next();
    }

    // Inputs wired to outputs that nobody changes, as on a quiet bench.
    bool steadyInputs = false;

private:
    std::int32_t next() {
        value_ = (value_ * 1103 + 17) % 4096;
        return value_;
    }
    std::int32_t value_ = 1;
};

// The panel, counting the ticks its timers deliver.
class CountingPanel : public CORMUXDlg {
public:
    using CORMUXDlg::CORMUXDlg;
    std::array<long, 5> ticks{};

protected:
    void OnTimer(int id) override {
        CORMUXDlg::OnTimer(id);
        if (id >= 1 && id <= 4) ++ticks[static_cast<std::size_t>(id)];
    }
};

struct OpenPanel {
    InstantBoard board;
    std::unique_ptr<CountingPanel> panel;

    explicit OpenPanel(bool steadyInputs = false) {
        board.steadyInputs = steadyInputs;
        panelState = PanelState{};
        ui::ScopedModalObserver answerSelection([](ui::NativeWindow box) {
            if (ui::Dialog* sel = ui::Dialog::fromWindow(box)) ui::user::click(*sel, ui::IDOK);
        });
        panel = std::make_unique<CountingPanel>(board);
        panel->create();
    }
};

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Runs the event loop until timer `id` has ticked once more.
void waitForTick(CountingPanel& panel, int id) {
    const long before = panel.ticks[static_cast<std::size_t>(id)];
    while (panel.ticks[static_cast<std::size_t>(id)] == before) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// `button`: the panel's button that starts the timer under test (0: timer 2
// alone, as the panel stands after its start).
void realTick(benchmark::State& state, int timerId, int button, bool steadyInputs) {
    OpenPanel open(steadyInputs);
    if (button != 0) ui::user::click(*open.panel, button);
    // Past the first ticks, whose painting is the window's first.
    for (int i = 0; i < 3; ++i) waitForTick(*open.panel, timerId);
    for (auto _ : state) {
        const double start = processCpuSeconds();
        waitForTick(*open.panel, timerId);
        state.SetIterationTime(processCpuSeconds() - start);
    }
}

BENCHMARK_CAPTURE(realTick, Tick_Idle_Timer2_SteadyInputs, 2, 0, true)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(realTick, Tick_Timer2_ChangingInputs, 2, 0, false)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(realTick, Tick_Sampling_Timer1_WithTimer2, 1, 1005, true)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(realTick, Tick_Scan_Timer4_WithTimer2, 4, 1081, true)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

// The handler alone: no event processing, no painting.
void handlerOnly(benchmark::State& state, int timerId) {
    OpenPanel open;
    // Only the benchmark's own calls: the panel's timer 2 would add its work.
    open.panel->killTimer(2);
    QApplication::processEvents();
    for (auto _ : state) open.panel->tick(timerId);
}

BENCHMARK_CAPTURE(handlerOnly, HandlerOnly_Timer1_ChannelByChannel, 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(handlerOnly, HandlerOnly_Timer4_Scan, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(handlerOnly, HandlerOnly_Timer2_DigitalInputs, 2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerPanelResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
