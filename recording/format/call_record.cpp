#include "call_record.h"

#include "tq560_contract.h"

namespace tq560::recording {

FunctionShape shapeOf(int function) {
    switch (function) {
        case kBoardInfo:
            return {1, Written::Text};
        case kAdScan:
            return {5, Written::Codes};
        case kCntRd:
            return {1, Written::State};
        case kAd:
            return {5, Written::None};
        case kOut8:
        case kOut16:
        case kDaData:
        case kDaMode:
            return {3, Written::None};
        case kDo:
        case kIn8:
        case kIn16:
        case kCntRun:
            return {2, Written::None};
        default:
            return {1, Written::None};
    }
}

std::string_view functionName(int function) { return kContract.at(function).name; }

int functionIndex(std::string_view name) {
    for (std::size_t i = 0; i < kContract.size(); ++i) {
        if (kContract[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace tq560::recording
