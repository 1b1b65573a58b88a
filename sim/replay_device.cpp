#include "replay_device.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "pointer_argument.h"
#include "recording_reader.h"
#include "tq560_contract.h"
#include "utf8_path.h"

namespace tq560::sim {

using namespace recording;

ReplayDevice::ReplayDevice(Recording recording, Device& model, Clock& clock, bool timing)
    : ReplayDevice(RecordedAnswers(recording), model, clock, timing) {}

ReplayDevice::ReplayDevice(RecordedAnswers answers, Device& model, Clock& clock, bool timing)
    : answers_(std::move(answers)), model_(model), clock_(clock), timing_(timing) {}

const CallRecord* ReplayDevice::take(Function function, std::initializer_list<std::int32_t> args,
                                     bool nullPointer) {
    const RecordedAnswers::Key key =
        RecordedAnswers::keyOf(function, args.begin(), args.size(), nullPointer);
    if (!answers_.take(key, answer_)) {
        ++notAnswered_;
        if (unanswered_.size() < kUnansweredShown) {
            unanswered_.push_back(RecordedAnswers::shown(key) + ": " + answers_.whyNot(key));
        }
        return nullptr;
    }
    ++answered_;
    if (timing_) clock_.sleepFor(std::chrono::nanoseconds(answer_.durationNs));
    return &answer_;
}

template <class ModelCall>
std::int32_t ReplayDevice::plain(Function function, std::initializer_list<std::int32_t> args,
                                 ModelCall modelCall) {
    // The model runs whether or not the recording answers, so that an output set now is there when
    // a later call falls through to it. If the recording says 2048 and the model 1990, the program
    // gets 2048.
    const std::int32_t modelResult = modelCall();
    const CallRecord* recorded = take(function, args, false);
    return recorded ? recorded->result : modelResult;
}

std::int32_t ReplayDevice::TQ560_OpenDevice(std::int32_t index) {
    return plain(kOpenDevice, {index}, [&] { return model_.TQ560_OpenDevice(index); });
}

std::int32_t ReplayDevice::TQ560_CloseDevice(std::int32_t h) {
    return plain(kCloseDevice, {h}, [&] { return model_.TQ560_CloseDevice(h); });
}

std::int32_t ReplayDevice::TQ560_BoardInfo(std::int32_t h, char* text80) {
    const CallRecord* recorded = take(kBoardInfo, {h}, !text80);
    if (!recorded) return model_.TQ560_BoardInfo(h, text80);
    std::array<char, kBoardInfoSize> scratch{};
    model_.TQ560_BoardInfo(h, text80 ? scratch.data() : nullptr);
    writeBoardInfo(*recorded, text80);
    return recorded->result;
}

std::int32_t ReplayDevice::TQ560_DI(std::int32_t h) {
    return plain(kDi, {h}, [&] { return model_.TQ560_DI(h); });
}

std::int32_t ReplayDevice::TQ560_DO(std::int32_t h, std::int32_t word) {
    return plain(kDo, {h, word}, [&] { return model_.TQ560_DO(h, word); });
}

std::int32_t ReplayDevice::TQ560_AD(std::int32_t h, std::int32_t channel, std::int32_t adRange,
                                    std::int32_t adMode, std::int32_t arg5) {
    return plain(kAd, {h, channel, adRange, adMode, arg5},
                 [&] { return model_.TQ560_AD(h, channel, adRange, adMode, arg5); });
}

std::int32_t ReplayDevice::TQ560_AD_Scan(std::int32_t h, std::int32_t firstChannel,
                                         std::int32_t lastChannel, std::int32_t adRange,
                                         std::int32_t adMode, std::int32_t* codes) {
    const CallRecord* recorded =
        take(kAdScan, {h, firstChannel, lastChannel, adRange, adMode}, !codes);
    if (!recorded)
        return model_.TQ560_AD_Scan(h, firstChannel, lastChannel, adRange, adMode, codes);
    std::array<std::int32_t, kMaxScanCodes> scratch{};
    model_.TQ560_AD_Scan(h, firstChannel, lastChannel, adRange, adMode,
                         codes ? scratch.data() : nullptr);
    writeScan(*recorded, firstChannel, lastChannel, codes);
    return recorded->result;
}

std::int32_t ReplayDevice::TQ560_IN8(std::int32_t h, std::int32_t reg) {
    return plain(kIn8, {h, reg}, [&] { return model_.TQ560_IN8(h, reg); });
}

std::int32_t ReplayDevice::TQ560_OUT8(std::int32_t h, std::int32_t reg, std::int32_t byte) {
    return plain(kOut8, {h, reg, byte}, [&] { return model_.TQ560_OUT8(h, reg, byte); });
}

std::int32_t ReplayDevice::TQ560_IN16(std::int32_t h, std::int32_t reg) {
    return plain(kIn16, {h, reg}, [&] { return model_.TQ560_IN16(h, reg); });
}

std::int32_t ReplayDevice::TQ560_OUT16(std::int32_t h, std::int32_t reg, std::int32_t word) {
    return plain(kOut16, {h, reg, word}, [&] { return model_.TQ560_OUT16(h, reg, word); });
}

std::int32_t ReplayDevice::TQ560_DA_Data(std::int32_t h, std::int32_t channel, std::int32_t code) {
    return plain(kDaData, {h, channel, code},
                 [&] { return model_.TQ560_DA_Data(h, channel, code); });
}

std::int32_t ReplayDevice::TQ560_DA_Mode(std::int32_t h, std::int32_t daRange0,
                                         std::int32_t daRange1) {
    return plain(kDaMode, {h, daRange0, daRange1},
                 [&] { return model_.TQ560_DA_Mode(h, daRange0, daRange1); });
}

std::int32_t ReplayDevice::TQ560_CNT_RUN(std::int32_t h, std::int32_t counterMode) {
    return plain(kCntRun, {h, counterMode}, [&] { return model_.TQ560_CNT_RUN(h, counterMode); });
}

std::int32_t ReplayDevice::TQ560_CNT_RD(std::int32_t h, std::int32_t* state) {
    const CallRecord* recorded = take(kCntRd, {h}, !state);
    if (!recorded) return model_.TQ560_CNT_RD(h, state);
    std::int32_t scratch = 0;
    model_.TQ560_CNT_RD(h, state ? &scratch : nullptr);
    writeCounter(*recorded, state);
    return recorded->result;
}

std::optional<RecordedAnswers> loadRecording(const std::string& path, std::string& error,
                                             std::string& notice) {
    // The path is UTF-8, whatever the system's code page.
    std::ifstream in(platform::pathFromUtf8(path), std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return std::nullopt;
    }
    ParseError bad;
    auto answers = RecordedAnswers::read(in, bad);
    if (!answers) {
        error = "line " + std::to_string(bad.lineNumber) + ": " + bad.message;
    } else if (const std::int64_t cut = cutLineAtEnd(in)) {
        notice = cutLineNotice(cut);
    }
    return answers;
}

}  // namespace tq560::sim
