#include "duration_ranks.h"

#include <algorithm>
#include <utility>

namespace tq560::recording {
namespace {

std::size_t slotOf(std::int64_t ns, std::size_t mask) {
    return static_cast<std::size_t>((static_cast<std::uint64_t>(ns) * 0x9E3779B97F4A7C15ull) >>
                                    20) &
           mask;
}

std::int64_t rankOf(double share, std::int64_t total) {
    return static_cast<std::int64_t>(share * static_cast<double>(total - 1));
}

}  // namespace

void DurationRanks::add(std::int64_t ns, std::int64_t count) {
    if (total_ == 0) {
        min_ = max_ = ns;
    } else {
        min_ = std::min(min_, ns);
        max_ = std::max(max_, ns);
    }
    total_ += count;
    if (overflowed_) return;
    if (slots_.empty()) slots_.resize(1024);
    insert(ns, count);
}

void DurationRanks::insert(std::int64_t ns, std::int64_t count) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = slotOf(ns, mask);; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot.ns == ns) {
            slot.count += count;
            return;
        }
        if (slot.ns == kEmpty) {
            slot = {ns, count};
            if (++used_ * 2 > slots_.size()) grow();
            return;
        }
    }
}

void DurationRanks::grow() {
    if (used_ > kMaxDistinct) {
        overflowed_ = true;
        std::vector<Slot>().swap(slots_);
        return;
    }
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const Slot& slot : old) {
        if (slot.ns != kEmpty) insert(slot.ns, slot.count);
    }
}

std::vector<std::int64_t> DurationRanks::at(const std::vector<double>& shares,
                                            const Replay& replay) const {
    std::vector<std::int64_t> found;
    if (total_ == 0) return found;
    if (!overflowed_) {
        std::vector<std::pair<std::int64_t, std::int64_t>> sorted;
        sorted.reserve(used_);
        for (const Slot& slot : slots_) {
            if (slot.ns != kEmpty) sorted.emplace_back(slot.ns, slot.count);
        }
        std::sort(sorted.begin(), sorted.end());
        for (const double share : shares) {
            const std::int64_t rank = rankOf(share, total_);
            std::int64_t seen = 0;
            std::int64_t value = sorted.back().first;
            for (const auto& [ns, count] : sorted) {
                seen += count;
                if (seen > rank) {
                    value = ns;
                    break;
                }
            }
            found.push_back(value);
        }
        return found;
    }

    // Each rank's range [low, high] and its rank within the range.
    struct Narrowing {
        std::int64_t low;
        std::int64_t high;
        std::int64_t rank;
        std::vector<std::int64_t> buckets;
    };
    std::vector<Narrowing> ranks;
    for (const double share : shares) ranks.push_back({min_, max_, rankOf(share, total_), {}});
    const auto widthOf = [](const Narrowing& n) {
        const auto span = static_cast<std::uint64_t>(n.high - n.low) + 1;
        return std::max<std::uint64_t>(1, (span + kBuckets - 1) / kBuckets);
    };
    while (std::any_of(ranks.begin(), ranks.end(), [](const auto& n) { return n.low < n.high; })) {
        for (Narrowing& n : ranks) n.buckets.assign(n.low < n.high ? kBuckets : 0, 0);
        const bool ok = replay([&](std::int64_t ns, std::int64_t count) {
            for (Narrowing& n : ranks) {
                if (n.low == n.high || ns < n.low || ns > n.high) continue;
                n.buckets[static_cast<std::size_t>(static_cast<std::uint64_t>(ns - n.low) /
                                                   widthOf(n))] += count;
            }
        });
        if (!ok) return {};
        for (Narrowing& n : ranks) {
            if (n.low == n.high) continue;
            const std::uint64_t width = widthOf(n);
            std::int64_t below = 0;
            std::size_t b = 0;
            while (b + 1 < n.buckets.size() && below + n.buckets[b] <= n.rank)
                below += n.buckets[b++];
            n.rank -= below;
            n.low += static_cast<std::int64_t>(b * width);
            n.high = std::min<std::int64_t>(n.high, n.low + static_cast<std::int64_t>(width - 1));
            n.buckets.clear();
        }
    }
    for (const Narrowing& n : ranks) found.push_back(n.low);
    return found;
}

}  // namespace tq560::recording
