#include "stages.h"

namespace tq560::selftest {

void OpenStage::run(Board& board, Findings& findings) {
    if (board.open() == -1) throw NoBoard();
    const std::string info = board.boardInfo();
    // A board that opens but no longer reads its inputs has not really opened.
    board.di();
    findings.verdicts.push_back(verdict(*this, "open and name", "", !info.empty(),
                                        info.empty() ? "no name given" : "\"" + info + "\"",
                                        "opens and names itself"));
}

}  // namespace tq560::selftest
