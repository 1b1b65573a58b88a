// tq560 as the tests record and replay it: the program itself (its board
// library, its form and its steps session, runForm1), and a log of every step
// the user takes with what the form showed just before it, so that a
// recorded run and its replay can be compared step by step.
//
//   tq560_steps <log> [--drive <scale>]
//
// With --drive the program drives itself through the user actions, as a user
// would with the mouse: each of the eight buttons, counting for a while
// (Timer1 ticking) twice, a frequency, and the close; every pause between
// two actions `scale` times as long (a session of about 6 s at 1). Without
// it the program waits for its user, or for the replay's steps.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form1_run.h"
#include "form1_window.h"
#include "gui_runtime.h"
#include "library_startup.h"
#include "step_clock.h"
#include "step_player.h"
#include "steps.h"
#include "user_actions.h"

namespace {

// What the user reads on the form.
void writeForm(std::ostream& out, const tq560::Form1Window& form) {
    out << "caption " << form.captionText() << "\n";
    for (int edit = 1; edit <= 3; ++edit)
        out << "Edit" << edit << " " << form.editText(edit) << "\n";
    out << "memo1\n" << form.memoText();
}

// Each action is given from the event loop at its time; the next is due
// before the action runs, which may block (the frequency's wait).
class Drive {
public:
    struct Action {
        int pauseMs;
        // A button's number, or 0 for the close box.
        int button;
    };

    Drive(tq560::Form1Window& form, std::vector<Action> actions, int scale)
        : form_(form), actions_(std::move(actions)), scale_(scale) {}

    void start() { next(); }

private:
    void next() {
        if (next_ >= actions_.size()) return;
        const Action action = actions_[next_++];
        ui::callLater(action.pauseMs * scale_, [this, action] {
            next();
            if (action.button == 0) {
                ui::user::closeBoxOf(form_.formWindow());
            } else {
                ui::user::clickWindow(form_.buttonWindow(action.button));
            }
        });
    }

    tq560::Form1Window& form_;
    std::vector<Action> actions_;
    int scale_;
    std::size_t next_ = 0;
};

const std::vector<Drive::Action> kSession = {
    // Sampling channel by channel, then as a scan.
    {400, 1},
    {400, 2},
    // The digital input, the outputs, the input again.
    {300, 3},
    {300, 4},
    {300, 3},
    // The analog output, then the inputs again.
    {300, 5},
    {300, 1},
    // Counting for a while, then a frequency, then counting again.
    {300, 6},
    {1500, 7},
    {300, 8},
    {600, 6},
    {800, 7},
    {500, 0},
};

}  // namespace

int main(int argc, char** argv) {
    ui::GuiRuntime gui(argc, argv, "ts_tq560");
    if (argc < 2) return 2;
    std::ofstream log(argv[1], std::ios::binary | std::ios::trunc);
    if (!log) return 2;
    auto library = tq560::bindBoardLibrary(tq560::BindBy::Name);
    if (!library) return tq560::kBindFailureExitCode;

    const tq560::Form1Window* shown = nullptr;
    // Before the steps session: the log hears each step before the board.
    ui::steps::setObserver([&log, &shown](const ui::UserStep& step) {
        log << "step " << ui::StepPlayer::describe(step) << "\n";
        // The form as it stood when the user acted.
        if (shown) writeForm(log, *shown);
        log.flush();
    });
    std::unique_ptr<Drive> drive;
    const int exitCode = tq560::runForm1(*library, [&](tq560::Form1Window& form) {
        shown = &form;
        if (argc >= 4 && std::string(argv[2]) == "--drive") {
            drive = std::make_unique<Drive>(form, kSession, std::max(1, std::atoi(argv[3])));
            drive->start();
        }
    });
    ui::steps::setObserver({});
    return exitCode;
}
