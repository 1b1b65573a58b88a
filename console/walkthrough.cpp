/*
 * Takes one board through a fixed series of tests, printing what it reads and pausing for keys
 * between stages. run() opens the board first, and the handle stored then goes into every later
 * device call; without a board the run ends early. Values read back are shown but not compared
 * with what was written, so the user has to judge them. Elapsed time for the frequency stage comes
 * from the clock passed in.
 */
#include "walkthrough.h"

#include <cstring>
#include <string_view>
#include <utility>

#include "c_format.h"
#include "frequency_wait.h"
#include "scaling.h"
#include "tq560_contract.h"

namespace tq560 {
namespace {

constexpr std::int32_t kRegister = 6;
constexpr std::int32_t kRegisterByte = 0x55;
constexpr std::int32_t kRegisterWord = 0x5555;
constexpr int kSingleConversions = 50;
constexpr std::int32_t kAdChannel = 0;
constexpr std::int32_t kAdRange = 2;
constexpr std::int32_t kAdMode = 0;
constexpr std::int32_t kFirstScanChannel = 0;
constexpr std::int32_t kLastScanChannel = 15;
constexpr std::int32_t kScanFailed = -1;
constexpr std::int32_t kDigitalOutWord = 0xAA55;
constexpr std::int32_t kFrequencyMode = 1;
constexpr std::int32_t kNoBoardToneHz = 1000;
constexpr int kNoBoardToneMs = 300;

constexpr std::int32_t kDaRangeUnipolar = 0;
constexpr std::int32_t kDaRangeBipolar = 1;
// What a code means depends on the range set before it: 0 is labelled 0V in the unipolar range but
// -5V in the bipolar one, where 2048 is the middle, labelled 0V. 4095 is the top of both.
constexpr std::int32_t kDaCodeLow = 0;
constexpr std::int32_t kDaCodeMid = 2048;
constexpr std::int32_t kDaCodeHigh = 4095;

constexpr std::string_view kSeparator =
    "\n--------------------------------------------------------------------\n";

}  // namespace

Walkthrough::Walkthrough(Device& device, Console& console, MonotonicClock clock)
    : device_(device), console_(console), clock_(std::move(clock)) {}

int Walkthrough::run() {
    // A missing board also gives 0, so the exit code does not tell the two outcomes apart;
    // openBoard() has already shown the error and waited for a key.
    if (!openBoard()) return 0;
    showBoardInformation();
    testRegisters();
    runSingleConversions();
    runScanStage();
    testDigitalPorts();
    measureFrequency();
    stepAnalogOutputs(0);
    stepAnalogOutputs(1);
    // Holds the end of the run, with its last output on screen, until one more key.
    console_.readKey();
    return 0;
}

bool Walkthrough::openBoard() {
    console_.print("Open Device Tq560........");
    handle_ = device_.TQ560_OpenDevice(0);
    if (handle_ == kNoDevice) {
        console_.print("error open USB Deivce\n");
        console_.tone(kNoBoardToneHz, kNoBoardToneMs);
        console_.readKey();
        return false;
    }
    console_.print(cformat("Device Num:%d\n", handle_));
    return true;
}

void Walkthrough::showBoardInformation() {
    std::array<char, kBoardInfoSize> text{};
    device_.TQ560_BoardInfo(handle_, text.data());
    // A library that fills all 80 bytes leaves no NUL; stop at the buffer's end.
    const void* nul = std::memchr(text.data(), '\0', text.size());
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()) : text.size();
    // The view carries its own length, so the text needs no NUL when it fills the buffer.
    const std::string_view shown(text.data(), length);
    console_.print(cformat("Tq560's Board Design Infomation:%s\n", shown));
}

void Walkthrough::testRegisters() {
    device_.TQ560_OUT8(handle_, kRegister, kRegisterByte);
    console_.print(cformat("8 bit IO in:%x\n", device_.TQ560_IN8(handle_, kRegister)));
    device_.TQ560_OUT16(handle_, kRegister, kRegisterWord);
    console_.print(cformat("16bit IO in:%x\n", device_.TQ560_IN16(handle_, kRegister)));
}

void Walkthrough::runSingleConversions() {
    console_.print("st AD......................\n");
    for (int i = 0; i < kSingleConversions; ++i) {
        // The converted value is dropped: this stage only exercises the call 50 times between its
        // two messages.
        device_.TQ560_AD(handle_, kAdChannel, kAdRange, kAdMode, kAdArg5);
    }
    console_.print("stop AD......................\n");
}

void Walkthrough::runScanStage() {
    // The scan runs at least once, and any key but Esc repeats it. Console input that has ended
    // reads as Esc, which is what lets a scripted run get out of this loop.
    do {
        scanPass();
        console_.print("\nESC to Next Testing Iterm\n");
    } while (console_.readKey() != kEscKey);
    // The Esc only leaves the loop; a further key is needed before the digital ports are driven.
    console_.readKey();
}

void Walkthrough::scanPass() {
    if (device_.TQ560_AD_Scan(handle_, kFirstScanChannel, kLastScanChannel, kAdRange, kAdMode,
                              codes_.data()) == kScanFailed) {
        console_.print("error..................\n\a");
    }
    for (std::int32_t channel = kFirstScanChannel; channel <= kLastScanChannel; ++channel) {
        // Codes are stored from index 0 in channel order, so the first channel is subtracted to
        // stay correct if the scan starts elsewhere.
        const std::int32_t code = codes_[static_cast<std::size_t>(channel - kFirstScanChannel)];
        const double v5 = adCodeToMillivolts(code, 0);
        // The same code is shown as it would read on several input ranges; the 10 V range spans
        // twice the 5 V one, so 1200.0 mV there becomes 2400.0 mV here.
        const double v10 = v5 * 2;
        const double vb5 = adCodeToMillivolts(code, 2);
        console_.print(cformat("ch:%2d   AD data=%d    V5:%5.1f(mV)   V10:%6.1f(mV)    VB5:%6.1f\n",
                               channel, code, v5, v10, vb5));
    }
}

void Walkthrough::testDigitalPorts() {
    console_.print("\nTesting DIO..........");
    console_.print(cformat("set data=%x..........", kDigitalOutWord));
    device_.TQ560_DO(handle_, kDigitalOutWord);
    console_.print(cformat("16bit IO in:%x\n", device_.TQ560_DI(handle_)));
    console_.print(kSeparator);
    // Clears the output word, so the test pattern does not stay on the port during the later
    // stages.
    device_.TQ560_DO(handle_, 0);
}

void Walkthrough::measureFrequency() {
    console_.print("\nstart Freq  waiting 1S  (please input a 0-5V wave  to DI15).....");
    device_.TQ560_CNT_RUN(handle_, kFrequencyMode);
    // Taken right after the counter starts and before the first read, so the time spent reading
    // and printing below is part of what has elapsed when waitForFrequency() begins.
    const auto started = clock_();
    std::int32_t state = 0;
    const std::int32_t first = device_.TQ560_CNT_RD(handle_, &state);
    console_.print(cformat("data:%d....timer state:%x........", first, state));
    const auto result = waitForFrequency(device_, handle_, clock_, started);
    // The timeout is tested first, so a reading of 0 is reported as an overflow only when the wait
    // ended in time.
    if (result.timedOut) {
        console_.print("Frequency measure timeout!\a\n");
    } else if (result.reading == 0) {
        console_.print("counter over flow!\a\n");
    } else {
        console_.print(cformat("Frequency=%ld(Hz)\n", result.reading));
    }
    console_.print(kSeparator);
}

void Walkthrough::stepAnalogOutputs(std::int32_t channel) {
    console_.print(cformat("DA ch%d (0-10V)......", channel));
    // Both range arguments get the same value, whichever channel is being stepped, and the range
    // is set before any code is written, since it decides the voltage a code gives.
    device_.TQ560_DA_Mode(handle_, kDaRangeUnipolar, kDaRangeUnipolar);
    holdLevel("0V.....", channel, kDaCodeLow);
    holdLevel("10V\n", channel, kDaCodeHigh);

    console_.print(cformat("DA ch%d (+/-5V)......", channel));
    device_.TQ560_DA_Mode(handle_, kDaRangeBipolar, kDaRangeBipolar);
    holdLevel("0V.....", channel, kDaCodeMid);
    holdLevel("5V......", channel, kDaCodeHigh);
    holdLevel("-5V\n", channel, kDaCodeLow);
}

// The output keeps the level, its label on screen, until a key is pressed.
void Walkthrough::holdLevel(const char* label, std::int32_t channel, std::int32_t code) {
    console_.print(label);
    device_.TQ560_DA_Data(handle_, channel, code);
    // Which key it was does not matter: Esc moves on one level like any other and does not skip
    // the rest.
    console_.readKey();
}

}  // namespace tq560
