// One stage of the self-test: it drives the board and says what it found.
// It knows nothing of where its verdicts go.
#pragma once

#include <string>
#include <vector>

#include "board.h"
#include "verdict.h"
#include "wiring.h"

namespace tq560::selftest {

struct Findings {
    std::vector<Verdict> verdicts;
    std::vector<Sweep> sweeps;
};

class Stage {
public:
    virtual ~Stage() = default;
    virtual std::string name() const = 0;
    // Throws BoardStopped when the board stops answering.
    virtual void run(Board& board, Findings& findings) = 0;
};

// The verdict of `pass`, in this stage.
inline Verdict verdict(const Stage& stage, std::string channel, std::string measure, bool pass,
                       std::string figure, std::string limit) {
    return {stage.name(),       std::move(channel),
            std::move(measure), pass ? Outcome::Pass : Outcome::Fail,
            std::move(figure),  std::move(limit)};
}

inline Verdict notTested(const Stage& stage, std::string channel, std::string why) {
    return {stage.name(), std::move(channel), "", Outcome::NotTested, "", std::move(why)};
}

}  // namespace tq560::selftest
