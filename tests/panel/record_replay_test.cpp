// The panel on the simulated board through the recording library, then on the
// simulated board replaying that recording: after each step of a short
// session (start-up, sampling, a scan, counting, a frequency) the replay
// shows the same texts in the same controls, and every call it makes is
// answered from the recording. A board that dies on the way fails the same
// steps in the replay, with the same texts and the same message box.
//
// Nothing the panel shows comes from its own clock: the frequency is the
// board's reading, which the replay gives back, so every text is compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "ORMUXDlg.h"
#include "device_library.h"
#include "modal_observer.h"
#include "panel_fixture.h"
#include "panel_resources.h"
#include "panel_state.h"
#include "portable.h"
#include "user_actions.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

constexpr int kWaitMs = 30000;

// The panel's timers tick on real time, so how often each ticks between two
// user actions differs from run to run, and with it the calls a replay has
// to answer. This panel lets through only the ticks a step grants; the
// others never reach its handler.
class SteppedPanel : public CORMUXDlg {
public:
    using CORMUXDlg::CORMUXDlg;

    void grant(int timerId, int ticks) { granted_[timerId] += ticks; }
    // Every granted tick delivered, or its timer stopped by the panel.
    bool grantsDone() const {
        for (const auto& [id, left] : granted_) {
            if (left > 0 && isTimerRunning(id)) return false;
        }
        return true;
    }
    void dropGrants() { granted_.clear(); }

protected:
    void OnTimer(int id) override {
        int& left = granted_[id];
        if (left == 0) return;
        --left;
        CORMUXDlg::OnTimer(id);
    }

private:
    std::map<int, int> granted_;
};

// What the user sees of the panel: every control's text and whether it is
// enabled, the list's cells, the scroll bars' positions and the indicators'
// colours, one line each.
Texts snapshot(const SteppedPanel& panel) {
    Texts texts;
    for (const ui::ControlTemplate& control : panelTemplate().controls) {
        if (control.id < 0) continue;  // labels that nothing changes
        const std::string id = std::to_string(control.id);
        if (control.kind == ui::ControlKind::ListView) {
            for (int row = 0; row < panel.listItemCount(control.id); ++row) {
                for (int col = 0; col < 3; ++col) {
                    texts.push_back(id + "[" + std::to_string(row) + "," + std::to_string(col) +
                                    "] " + panel.listItemText(control.id, row, col));
                }
            }
        } else if (control.kind == ui::ControlKind::ColourPatch) {
            const auto colour = panel.patchColour(control.id);
            texts.push_back(id + " colour " + (colour ? std::to_string(*colour) : "none"));
        } else if (control.kind == ui::ControlKind::HScrollBar) {
            texts.push_back(id + " at " + std::to_string(panel.scrollPos(control.id)));
        } else {
            texts.push_back(id + (panel.isItemEnabled(control.id) ? " " : " (disabled) ") +
                            panel.itemText(control.id));
        }
    }
    return texts;
}

struct Step {
    const char* name;
    std::function<void(SteppedPanel&)> act;
};

// Each step ends with one tick of the input display (timer 2), so that the
// digital input is compared too.
const std::vector<Step>& session() {
    static const std::vector<Step> steps = {
        {"start-up", [](SteppedPanel&) {}},
        {"sampling",
         [](SteppedPanel& panel) {
             ui::user::click(panel, 1005);
             panel.grant(1, 2);
         }},
        {"scan",
         [](SteppedPanel& panel) {
             ui::user::click(panel, 1006);
             ui::user::click(panel, 1081);
             panel.grant(4, 2);
         }},
        {"counting",
         [](SteppedPanel& panel) {
             ui::user::click(panel, 1006);
             ui::user::click(panel, 1064);
             panel.grant(3, 3);
         }},
        {"frequency",
         [](SteppedPanel& panel) {
             ui::user::click(panel, 1065);
             ui::user::click(panel, 1066);
         }},
    };
    return steps;
}

// The session on `library`: the texts after each step, message boxes last.
std::vector<Texts> runSession(tq560::Device& library) {
    panelState = PanelState{};
    std::vector<Texts> seen;
    Texts boxes;
    ui::ScopedModalObserver observer([&](ui::NativeWindow box) {
        if (const auto message = ui::user::readMessageBox(box)) {
            boxes.push_back("box " + message->text);
            ui::user::answerMessageBox(box);
        } else {
            tq560::test::selectBoard(0)(box);
        }
    });
    auto panel = std::make_unique<SteppedPanel>(library);
    if (!panel->create()) {
        ADD_FAILURE() << "the panel did not open";
        return seen;
    }
    for (const Step& step : session()) {
        step.act(*panel);
        panel->grant(2, 1);
        EXPECT_TRUE(ui::user::pumpUntil([&] { return panel->grantsDone(); }, kWaitMs))
            << "step " << step.name << " did not get its timer ticks";
        panel->dropGrants();
        seen.push_back(snapshot(*panel));
        seen.back().insert(seen.back().end(), boxes.begin(), boxes.end());
        boxes.clear();
    }
    // Closing the board writes the recording out.
    panel.reset();
    return seen;
}

// The lines where the replay shows something else, one "recorded | replayed"
// each.
std::string differences(const Texts& recorded, const Texts& replayed) {
    std::string lines;
    for (std::size_t i = 0; i < std::max(recorded.size(), replayed.size()); ++i) {
        const std::string a = i < recorded.size() ? recorded[i] : "(nothing)";
        const std::string b = i < replayed.size() ? replayed[i] : "(nothing)";
        if (a != b) lines += a + " | " + b + "\n";
    }
    return lines;
}

std::unique_ptr<tq560::DeviceLibrary> bind(const fs::path& file) {
    std::string error;
    auto library = tq560::DeviceLibrary::open(file, tq560::BindBy::Ordinal, error);
    EXPECT_NE(library, nullptr) << error;
    return library;
}

struct Board {
    const char* name;
    const char* scenario;
    // Lines the recorded session must show, by step: each step did its part,
    // and the board answered or failed where it was meant to.
    std::vector<std::pair<const char*, std::string>> shows;
};

void PrintTo(const Board& board, std::ostream* os) { *os << board.name; }

class PanelRecordReplay : public ::testing::TestWithParam<Board> {
protected:
    void SetUp() override {
        dir_ = fs::absolute(TQ_RECORD_REPLAY_DIR) / GetParam().name;
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "record");
        fs::create_directories(dir_ / "replay");
        tq560::test::unsetEnvironment("TQ560SIM_TRACE");
    }
    void TearDown() override {
        // On Windows the recording library stays loaded, its file open, until
        // the program ends; what is left goes at the next run's start.
        std::error_code ignored;
        if (!HasFailure()) fs::remove_all(dir_, ignored);
    }

    fs::path dir_;
};

TEST_P(PanelRecordReplay, TheReplayShowsTheSameTextsAfterEachStep) {
    const Board& board = GetParam();
    const fs::path recording = dir_ / "record" / "ORMUX.recording.txt";

    // The user's bench: the recording library in front of the board's own,
    // played by the simulated board.
    fs::copy_file(fs::absolute(TQ_RECORDER_LIBRARY), dir_ / "record" / tq560::kLibraryFileName);
    fs::copy_file(fs::absolute(TQ_REAL_BOARD_LIBRARY),
                  dir_ / "record" / fs::path(TQ_REAL_BOARD_LIBRARY_NAME));
    tq560::test::setEnvironment("TQ560SIM_SCENARIO", board.scenario);
    tq560::test::setEnvironment("TQ560REC_FILE", recording.string().c_str());
    std::vector<Texts> recorded;
    {
        auto library = bind(dir_ / "record" / tq560::kLibraryFileName);
        ASSERT_NE(library, nullptr);
        recorded = runSession(*library);
    }
    ASSERT_EQ(recorded.size(), session().size());
    ASSERT_TRUE(fs::exists(recording));
    for (const auto& [stepName, text] : board.shows) {
        std::size_t step = 0;
        while (step < session().size() && std::string(session()[step].name) != stepName) ++step;
        ASSERT_LT(step, recorded.size()) << stepName;
        EXPECT_NE(std::find(recorded[step].begin(), recorded[step].end(), text),
                  recorded[step].end())
            << "the recorded session shows no \"" << text << "\" after " << stepName;
    }

    // The developer's desk: the simulated board alone, answering from the file.
    tq560::test::unsetEnvironment("TQ560REC_FILE");
    tq560::test::setEnvironment("TQ560SIM_SCENARIO", ("replay=" + recording.string()).c_str());
    fs::copy_file(fs::absolute(TQ_SIMULATED_BOARD_LIBRARY),
                  dir_ / "replay" / tq560::kLibraryFileName);
    std::vector<Texts> replayed;
    std::string endLine;
    {
        auto library = bind(dir_ / "replay" / tq560::kLibraryFileName);
        ASSERT_NE(library, nullptr);
        replayed = runSession(*library);
        // The board's end line comes as the library is unloaded.
        ::testing::internal::CaptureStderr();
        library.reset();
        endLine = ::testing::internal::GetCapturedStderr();
    }
    ASSERT_EQ(replayed.size(), recorded.size());
    for (std::size_t step = 0; step < recorded.size(); ++step) {
        EXPECT_EQ(differences(recorded[step], replayed[step]), "")
            << "after " << session()[step].name;
    }
    EXPECT_TRUE(std::regex_match(
        endLine, std::regex("TQ560SIM_SCENARIO: replay of [^\n]*: [1-9][0-9]* calls answered "
                            "from the recording, 0 not \\(answered by the model board\\)\r?\n")))
        << endLine;
}

// The steps make a fixed number of calls up to the counting: 5 at start-up
// (open, the output range, both outputs, the digital output), then a digital
// input each step, 32 conversions and 2 scans; so a board that answers 43
// calls answers the count's start and dies at its first reading.
INSTANTIATE_TEST_SUITE_P(Boards, PanelRecordReplay,
                         ::testing::Values(Board{"normal",
                                                 "",
                                                 {{"sampling", "1006 暂停AD"},
                                                  {"scan", "1081 (disabled) ADScan"},
                                                  {"counting", "1065 停止计数"},
                                                  {"frequency", "1009 1000Hz"}}},
                                           Board{"dead",
                                                 "dead=43",
                                                 {{"counting", "box 计数器溢出！"},
                                                  {"counting", "1050 0xffffffff"},
                                                  {"frequency", "1009 计数器溢出！"}}}),
                         [](const ::testing::TestParamInfo<Board>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
