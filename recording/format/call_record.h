// One call into a board library as a recording holds it: when it started,
// on which thread, how long it took, the function and its arguments, what it
// wrote through its pointer argument and what it returned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tq560::recording {

// What the call's pointer argument shows. Functions without one show None.
enum class Written {
    None,       // the function takes no pointer
    Null,       // the caller passed a null pointer
    Unwritten,  // "*": nothing known to be written
    Codes,      // TQ560_AD_Scan's codes
    State,      // TQ560_CNT_RD's state
    Text,       // TQ560_BoardInfo's text
};

// The functions by their index in kContract.
enum Function : int {
    kOpenDevice,
    kCloseDevice,
    kBoardInfo,
    kDi,
    kDo,
    kAd,
    kAdScan,
    kIn8,
    kOut8,
    kIn16,
    kOut16,
    kDaData,
    kDaMode,
    kCntRun,
    kCntRd,
};

struct CallRecord {
    std::int64_t timeNs = 0;
    std::int64_t durationNs = 0;
    std::uint32_t thread = 1;
    // Index into kContract.
    int function = 0;
    std::vector<std::int32_t> args;
    Written written = Written::None;
    std::vector<std::int32_t> codes;
    std::int32_t state = 0;
    std::string text;
    std::int32_t result = 0;

    bool operator==(const CallRecord&) const = default;
};

// The number of 32-bit arguments before the pointer, and the pointer's kind.
struct FunctionShape {
    int intArgs;
    Written pointer;  // None, Codes, State or Text
};

FunctionShape shapeOf(int function);
std::string_view functionName(int function);
// -1 when `name` is none of the 15 functions.
int functionIndex(std::string_view name);

}  // namespace tq560::recording
