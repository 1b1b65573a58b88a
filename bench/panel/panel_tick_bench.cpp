// The panel's own work per timer tick, against a board that answers at once:
// timer 1 (16 single conversions), timer 4 (one 16-channel scan) and timer 2
// (digital inputs and their patches), on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "ORMUXDlg.h"
#include "device.h"
#include "modal.h"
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
    std::int32_t TQ560_DI(std::int32_t) override { return next() & 0xFFFF; }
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

private:
    std::int32_t next() {
        value_ = (value_ * 1103 + 17) % 4096;
        return value_;
    }
    std::int32_t value_ = 1;
};

struct OpenPanel {
    InstantBoard board;
    std::unique_ptr<CORMUXDlg> panel;

    OpenPanel() {
        panelState = PanelState{};
        ui::ScopedModalObserver answerSelection([](QWidget& box) {
            if (ui::Dialog* sel = ui::Dialog::fromWindow(&box)) ui::user::click(*sel, ui::IDOK);
        });
        panel = std::make_unique<CORMUXDlg>(board);
        panel->create();
    }
};

// Handler only, or handler and the repaint it caused (both on the UI thread).
void tickBenchmark(benchmark::State& state, int timerId, bool repaint) {
    OpenPanel open;
    // Only the benchmark's own ticks: the panel's timer 2 would add its work.
    open.panel->killTimer(2);
    QApplication::processEvents();
    for (auto _ : state) {
        open.panel->tick(timerId);
        if (repaint) QApplication::processEvents();
    }
}

BENCHMARK_CAPTURE(tickBenchmark, Timer1_ChannelByChannel, 1, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tickBenchmark, Timer4_Scan, 4, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tickBenchmark, Timer2_DigitalInputs, 2, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tickBenchmark, Timer1_WithRepaint, 1, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tickBenchmark, Timer4_WithRepaint, 4, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(tickBenchmark, Timer2_WithRepaint, 2, true)->Unit(benchmark::kMicrosecond);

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
