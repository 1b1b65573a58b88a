#include "board_steps.h"

namespace tq560 {

BoardSteps::BoardSteps(const DeviceLibrary& library) {
    const auto steps = reinterpret_cast<TQ560_StepsFn>(library.optionalExport(kStepsExportName));
    if (!steps) return;
    const TQ560_StepTable* table = steps(kStepTableVersion);
    // A table of a later library may hold more; this program knows version 1.
    if (table && table->version >= 1 && table->took) table_ = table;
}

void BoardSteps::took(const BoardStep& step) const {
    if (!table_) return;
    const TQ560_Step given{step.kind.c_str(), step.window, step.control, step.a, step.b,
                           step.text.c_str()};
    table_->took(&given);
}

std::optional<BoardStep> BoardSteps::next() const {
    if (!replaying()) return std::nullopt;
    TQ560_Step step{};
    std::int64_t since = 0;
    if (table_->next(&step, &since) == 0) return std::nullopt;
    BoardStep taken;
    taken.kind = step.kind ? step.kind : "";
    taken.window = step.window;
    taken.control = step.control;
    taken.a = step.a;
    taken.b = step.b;
    taken.text = step.text ? step.text : "";
    taken.sinceStartNs = since;
    return taken;
}

void BoardSteps::ended(const std::string& line) const {
    if (table_ && table_->ended) table_->ended(line.c_str());
}

}  // namespace tq560
