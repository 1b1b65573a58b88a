#include "board.h"

#include <algorithm>

#include "tq560_contract.h"

namespace tq560::selftest {
namespace {

constexpr std::int32_t kAdArg5 = 10;

[[noreturn]] void stopped(const std::string& call, std::int32_t result) {
    throw BoardStopped(call + " returned " + std::to_string(result));
}

}  // namespace

std::int32_t Board::open() {
    ++calls_;
    h_ = device_.TQ560_OpenDevice(0);
    return h_;
}

std::string Board::boardInfo() {
    std::array<char, kBoardInfoSize + 1> text{};
    ++calls_;
    // Its result means nothing; its text ends at the first NUL, or the buffer.
    device_.TQ560_BoardInfo(h_, text.data());
    const auto end = std::find(text.begin(), text.begin() + kBoardInfoSize, '\0');
    return std::string(text.begin(), end);
}

void Board::close() {
    ++calls_;
    device_.TQ560_CloseDevice(h_);
}

std::int32_t Board::di() {
    ++calls_;
    const std::int32_t word = device_.TQ560_DI(h_);
    if (word < 0 || word > 0xFFFF) stopped("TQ560_DI", word);
    return word;
}

void Board::doWord(std::int32_t word) {
    ++calls_;
    device_.TQ560_DO(h_, word);
}

std::int32_t Board::ad(std::int32_t channel, std::int32_t adRange, std::int32_t adMode) {
    ++calls_;
    const std::int32_t code = device_.TQ560_AD(h_, channel, adRange, adMode, kAdArg5);
    if (code < 0 || code > 4095) stopped("TQ560_AD", code);
    return code;
}

bool Board::scan(std::int32_t first, std::int32_t last, std::int32_t adRange, std::int32_t adMode,
                 std::vector<std::int32_t>& codes) {
    std::array<std::int32_t, kMaxScanCodes> buffer{};
    ++calls_;
    const std::int32_t result =
        device_.TQ560_AD_Scan(h_, first, last, adRange, adMode, buffer.data());
    codes.assign(buffer.begin(), buffer.begin() + (last - first + 1));
    if (result == -1) {
        stillAnswering("TQ560_AD_Scan returned -1");
        return false;
    }
    for (std::int32_t code : codes) {
        if (code < 0 || code > 4095) stopped("TQ560_AD_Scan gave code", code);
    }
    return true;
}

std::int32_t Board::in8(std::int32_t reg) {
    ++calls_;
    const std::int32_t value = device_.TQ560_IN8(h_, reg);
    if (value < 0 || value > 0xFF) stopped("TQ560_IN8", value);
    return value;
}

void Board::out8(std::int32_t reg, std::int32_t byte) {
    ++calls_;
    device_.TQ560_OUT8(h_, reg, byte);
}

std::int32_t Board::in16(std::int32_t reg) {
    ++calls_;
    const std::int32_t value = device_.TQ560_IN16(h_, reg);
    if (value < 0 || value > 0xFFFF) stopped("TQ560_IN16", value);
    return value;
}

void Board::out16(std::int32_t reg, std::int32_t word) {
    ++calls_;
    device_.TQ560_OUT16(h_, reg, word);
}

void Board::daData(std::int32_t channel, std::int32_t code) {
    ++calls_;
    device_.TQ560_DA_Data(h_, channel, code);
}

void Board::daMode(std::int32_t range0, std::int32_t range1) {
    ++calls_;
    device_.TQ560_DA_Mode(h_, range0, range1);
}

void Board::cntRun(std::int32_t mode) {
    ++calls_;
    device_.TQ560_CNT_RUN(h_, mode);
}

std::int32_t Board::cntRd(std::int32_t& state) {
    state = 0;
    ++calls_;
    const std::int32_t reading = device_.TQ560_CNT_RD(h_, &state);
    // An overflow reads negative, and so does a board that has gone.
    if (reading < 0) stillAnswering(("TQ560_CNT_RD returned " + std::to_string(reading)).c_str());
    return reading;
}

void Board::stillAnswering(const char* after) {
    ++calls_;
    const std::int32_t word = device_.TQ560_DI(h_);
    if (word < 0 || word > 0xFFFF) {
        throw BoardStopped(std::string(after) + ", and TQ560_DI returned " + std::to_string(word));
    }
}

}  // namespace tq560::selftest
