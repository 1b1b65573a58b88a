// Reading a set of channels with as few calls as the board allows: one scan
// from the lowest to the highest, single readings when a scan fails.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "board.h"

namespace tq560::selftest {

// Codes by channel.
inline std::map<int, std::int32_t> readChannels(Board& board, const std::set<int>& channels,
                                                std::int32_t adRange, std::int32_t adMode) {
    std::map<int, std::int32_t> codes;
    if (channels.empty()) return codes;
    const int first = *channels.begin();
    std::vector<std::int32_t> scanned;
    if (board.scan(first, *channels.rbegin(), adRange, adMode, scanned)) {
        for (int c : channels) codes[c] = scanned[static_cast<std::size_t>(c - first)];
    } else {
        for (int c : channels) codes[c] = board.ad(c, adRange, adMode);
    }
    return codes;
}

}  // namespace tq560::selftest
