// ORMUX as the tests record and replay it: the program itself (its
// start-up, its board library, its steps session), and a log of every step
// the user takes with what the panel showed just before it, so that a
// recorded run and its replay can be compared step by step.
//
//   ormux_steps <log> [--drive <scale>]
//
// With --drive the program drives itself through the user actions, as a user
// would at the keyboard and mouse: the board selection, sampling channel by
// channel and as a scan, a range and a wiring change, digital outputs, an
// analog output's scroll bar, counting, a frequency, the about box and the
// close; every pause between two actions `scale` times as long (a session of
// about 12 s at 1). Message boxes are answered as they come. Without it the
// program waits for its user, or for the replay's steps.
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ORMUX.h"
#include "dialog.h"
#include "gui_runtime.h"
#include "library_startup.h"
#include "message_box.h"
#include "modal_observer.h"
#include "panel_resources.h"
#include "step_clock.h"
#include "step_player.h"
#include "steps_session.h"
#include "user_actions.h"
#include "win_constants.h"

namespace {

ui::Dialog* shown(const ui::DialogTemplate& dialogTemplate) {
    const auto& live = ui::Dialog::live();
    for (auto it = live.rbegin(); it != live.rend(); ++it) {
        if (&(*it)->dialogTemplate() == &dialogTemplate && (*it)->window() &&
            ui::user::isShown((*it)->window())) {
            return *it;
        }
    }
    return nullptr;
}

// What the user sees of the panel: every control's text and whether it is
// enabled, the list's cells, the scroll bars' positions and the indicators'
// colours.
void writePanel(std::ostream& out, const ui::Dialog& panel) {
    for (const ui::ControlTemplate& control : panel.dialogTemplate().controls) {
        if (control.id < 0) continue;
        const std::string id = std::to_string(control.id);
        if (control.kind == ui::ControlKind::ListView) {
            for (int row = 0; row < panel.listItemCount(control.id); ++row) {
                out << id << "[" << row << "]";
                for (int col = 0; col < 3; ++col)
                    out << " " << panel.listItemText(control.id, row, col);
                out << "\n";
            }
        } else if (control.kind == ui::ControlKind::ColourPatch) {
            const auto colour = panel.patchColour(control.id);
            out << id << " colour " << (colour ? std::to_string(*colour) : "none") << "\n";
        } else if (control.kind == ui::ControlKind::HScrollBar) {
            out << id << " at " << panel.scrollPos(control.id) << "\n";
        } else {
            out << id << (panel.isItemEnabled(control.id) ? " " : " (disabled) ")
                << panel.itemText(control.id) << "\n";
        }
    }
}

// One action of the drive, after a pause in milliseconds.
struct Action {
    int pauseMs;
    std::function<void()> act;
};

// Each action is given from the event loop that runs at its time, a modal
// one too: the next is due before the action opens any.
class Drive {
public:
    Drive(std::vector<Action> actions, int scale)
        : actions_(std::move(actions)), scale_(scale), boxes_([](ui::NativeWindow box) {
              if (!ui::user::readMessageBox(box)) return;
              // A user reads the box, then answers it.
              ui::callLater(300, [box] {
                  if (ui::user::isShown(box)) ui::user::answerMessageBox(box);
              });
          }) {}

    void start() { next(); }

private:
    void next() {
        if (next_ >= actions_.size()) return;
        const Action& action = actions_[next_++];
        ui::callLater(action.pauseMs * scale_, [this, &action] {
            next();
            action.act();
        });
    }

    std::vector<Action> actions_;
    int scale_;
    std::size_t next_ = 0;
    ui::ScopedModalObserver boxes_;
};

std::vector<Action> session() {
    const auto on = [](const ui::DialogTemplate& t, std::function<void(ui::Dialog&)> act) {
        return [&t, act] {
            if (ui::Dialog* dialog = shown(t)) act(*dialog);
        };
    };
    const auto panel = [on](std::function<void(ui::Dialog&)> act) {
        return on(panelTemplate(), std::move(act));
    };
    const auto click = [panel](int id) {
        return panel([id](ui::Dialog& d) { ui::user::click(d, id); });
    };
    return {
        // The board selection: the first board, then OK.
        {400, on(boardSelectionTemplate(),
                 [](ui::Dialog& d) { ui::user::chooseComboEntry(d, 1080, 1); })},
        {200, on(boardSelectionTemplate(),
                 [](ui::Dialog& d) { ui::user::chooseComboEntry(d, 1080, 0); })},
        {200, on(boardSelectionTemplate(), [](ui::Dialog& d) { ui::user::click(d, ui::IDOK); })},
        // Channel by channel, over channels 0 to 3, then a range and the wiring.
        {500, panel([](ui::Dialog& d) { ui::user::chooseComboEntry(d, 1052, 3); })},
        {300, click(1005)},
        {800, click(1072)},
        {600, click(1061)},
        {600, click(1060)},
        // The scan.
        {600, click(1006)},
        {300, click(1081)},
        {900, click(1006)},
        // Digital outputs.
        {300, click(1040)},
        {300, click(1047)},
        {300, click(1048)},
        {300, click(1040)},
        // An analog output: its arrows, then its thumb dragged.
        {300, panel([](ui::Dialog& d) { ui::user::clickScrollArrow(d, 1011, true); })},
        {200, panel([](ui::Dialog& d) { ui::user::clickScrollArrow(d, 1011, true); })},
        {200, panel([](ui::Dialog& d) { ui::user::clickScrollArrow(d, 1011, false); })},
        {300, panel([](ui::Dialog& d) {
             ui::user::dragScrollThumb(d, 1011, {600, 1400, 2500});
         })},
        {300, click(1075)},
        // Counting, then a frequency.
        {400, click(1064)},
        {1000, click(1065)},
        {400, click(1066)},
        // The about box, and the close.
        {1500, panel([](ui::Dialog& d) { ui::user::chooseSystemMenuItem(d, kIdmAboutBox); })},
        {600, on(aboutTemplate(), [](ui::Dialog& d) { ui::user::click(d, ui::IDOK); })},
        {600, panel([](ui::Dialog& d) { ui::user::closeBox(d); })},
    };
}

}  // namespace

int main(int argc, char** argv) {
    ui::GuiRuntime gui(argc, argv, "ts_tq560");
    if (argc < 2) return 2;
    std::ofstream log(argv[1], std::ios::binary | std::ios::trunc);
    if (!log) return 2;
    registerPanelResources();
    auto library = tq560::bindBoardLibrary(tq560::BindBy::Ordinal,
                                           [](const std::string& line) { ui::messageBox(line); });
    if (!library) return tq560::kBindFailureExitCode;

    // Before the steps session: the log hears each step before the board.
    ui::steps::setObserver([&log](const ui::UserStep& step) {
        // The ticks that asked nothing of the board are not in the
        // recording: the replay plays only the others.
        if (step.kind == "timer") return;
        log << "step " << ui::StepPlayer::describe(step) << "\n";
        // The panel as it stood when the user acted.
        if (ui::Dialog* panel = shown(panelTemplate())) writePanel(log, *panel);
        log.flush();
    });
    ui::StepsSession steps(*library);
    std::unique_ptr<Drive> drive;
    if (argc >= 4 && std::string(argv[2]) == "--drive") {
        drive = std::make_unique<Drive>(session(), std::max(1, std::atoi(argv[3])));
        drive->start();
    }
    CORMUXApp theApp(*library);
    theApp.InitInstance();
    return 0;
}
