/*
 * Turns one entry of a recording at a time into the readings its call stands for: one for an
 * ordinary call, one per channel for a scan, none for calls that merely set something up.
 * ReadingDecoder::decode copies the time, result and repeat count through base, then fills in
 * channel, code and volts by function. Output ranges and the counter mode are remembered from
 * earlier calls, so entries must arrive in recording order. voltsText later formats a finished
 * reading.
 */
#include "readings.h"

#include <algorithm>
#include <cstddef>

#include "c_format.h"
#include "scaling.h"

namespace tq560::recording {
namespace {

constexpr int kLastInput = 15;

// An argument the line does not have reads as 0 instead of indexing past the end.
std::int32_t arg(const CallRecord& call, std::size_t i) {
    return i < call.args.size() ? call.args[i] : 0;
}

Reading base(const Entry& entry, Signal signal) {
    Reading r;
    r.signal = signal;
    r.timeNs = entry.line.call.timeNs;
    r.result = entry.line.call.result;
    r.failed = r.result == -1;
    r.count = entry.count;
    return r;
}

// Needs r.range set beforehand, since the scaling to volts depends on it.
void setInputCode(Reading& r, std::int32_t code) {
    r.hasCode = true;
    r.code = code;
    r.hasVolts = true;
    r.volts = adCodeToMillivolts(code, r.range) / 1000.0;
}

// "1234.5" millivolts as "1.2345" volts: the same digits, so that the text
// is the programs' own, rounding included.
std::string millivoltsAsVolts(const std::string& mv) {
    bool negative = false;
    std::string digits;
    std::size_t decimals = 0;
    bool afterPoint = false;
    for (char c : mv) {
        if (c == '-') {
            negative = true;
        } else if (c == '.') {
            afterPoint = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            if (afterPoint) ++decimals;
        }
    }
    decimals += 3;
    // "-12.5" gives digits 125 and decimals 1 + 3 = 4; two zeros in front make 00125, so one digit
    // is left before the point and the result is "-0.0125".
    if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
    const std::size_t point = digits.size() - decimals;
    std::string volts;
    if (negative) volts += '-';
    volts.append(digits, 0, point).append(1, '.').append(digits, point);
    return volts;
}

}  // namespace

void ReadingDecoder::decode(const Entry& entry, std::vector<Reading>& out) {
    out.clear();
    if (entry.kind == LineKind::Header) {
        *this = ReadingDecoder();
        return;
    }
    if (entry.kind != LineKind::Call) return;
    const CallRecord& call = entry.line.call;
    switch (call.function) {
        case kAd: {
            Reading r = base(entry, Signal::AnalogIn);
            r.channel = arg(call, 1);
            r.range = arg(call, 2);
            r.mode = arg(call, 3);
            if (!r.failed) setInputCode(r, call.result);
            out.push_back(r);
            break;
        }
        case kAdScan: {
            Reading r = base(entry, Signal::AnalogIn);
            const std::int32_t first = arg(call, 1);
            r.range = arg(call, 3);
            r.mode = arg(call, 4);
            if (call.written == Written::Codes) {
                for (std::size_t i = 0; i < call.codes.size(); ++i) {
                    Reading c = r;
                    c.channel = first + static_cast<int>(i);
                    setInputCode(c, call.codes[i]);
                    out.push_back(c);
                }
            } else {
                // Nothing written: the channels asked for, without codes.
                const int from = std::max(first, 0);
                // Clamped to inputs 0 to 15, so a scan asking for 14 to 40 gives two readings, and
                // one whose first lies above its last gives none.
                const int to = std::min(arg(call, 2), kLastInput);
                for (int c = from; c <= to; ++c) {
                    r.channel = c;
                    out.push_back(r);
                }
            }
            break;
        }
        case kDaMode:
            // A failed call leaves -1, and later settings then get a code without volts until a
            // mode call succeeds.
            daRange_[0] = call.result == -1 ? -1 : arg(call, 1);
            daRange_[1] = call.result == -1 ? -1 : arg(call, 2);
            break;
        case kDaData: {
            Reading r = base(entry, Signal::AnalogOut);
            r.channel = arg(call, 1);
            r.hasCode = true;
            r.code = arg(call, 2);
            // Checked before daRange_ is indexed: another channel keeps range -1 and gets no
            // volts.
            if (r.channel == 0 || r.channel == 1) {
                r.range = daRange_[r.channel];
                if (r.range >= 0) {
                    r.hasVolts = true;
                    r.volts = daCodeToVolts(r.code, r.range);
                }
            }
            out.push_back(r);
            break;
        }
        case kDo: {
            Reading r = base(entry, Signal::DigitalOut);
            r.hasCode = true;
            r.code = arg(call, 1);
            out.push_back(r);
            break;
        }
        case kDi: {
            Reading r = base(entry, Signal::DigitalIn);
            r.hasCode = !r.failed;
            r.code = r.result;
            out.push_back(r);
            break;
        }
        case kCntRun:
            counterMode_ = call.result == -1 ? -1 : arg(call, 1);
            break;
        case kCntRd: {
            Reading r = base(entry, Signal::Counter);
            r.mode = counterMode_;
            r.hasCode = true;
            r.code = r.result;
            r.state = call.written == Written::State ? call.state : 0;
            out.push_back(r);
            break;
        }
        default:
            break;
    }
}

std::string voltsText(const Reading& reading) {
    if (!reading.hasVolts) return {};
    std::string text;
    // Analog inputs are formatted in millivolts from the code again, not from reading.volts, so
    // the rounding happens at a tenth of a millivolt before the point moves.
    if (reading.signal == Signal::AnalogIn) {
        appendFixed(text, adCodeToMillivolts(reading.code, reading.range), 1);
        return millivoltsAsVolts(text);
    }
    appendFixed(text, reading.volts, 3);
    return text;
}

}  // namespace tq560::recording
