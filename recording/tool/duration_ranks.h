// The durations at given ranks among all of a recording's calls, exact, in
// bounded memory. A board answers in few distinct durations, so each one is
// counted; past kMaxDistinct of them the counts are dropped and the ranks
// are narrowed down over further passes over the durations, each dividing
// the range that holds a rank into kBuckets buckets.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tq560::recording {

class DurationRanks {
public:
    // Calls its argument with each duration and its count, as in the first pass.
    using Replay = std::function<bool(const std::function<void(std::int64_t, std::int64_t)>&)>;

    static constexpr std::size_t kMaxDistinct = std::size_t{1} << 19;
    static constexpr std::size_t kBuckets = std::size_t{1} << 16;

    // The first pass: every duration (not negative) with its count.
    void add(std::int64_t ns, std::int64_t count);

    std::int64_t total() const { return total_; }
    std::int64_t min() const { return min_; }
    std::int64_t max() const { return max_; }
    bool counted() const { return !overflowed_; }

    // The duration below which `share` of the calls took (the call at rank
    // share * (total - 1), rounded down), one per share; `replay` is called
    // only when the distinct durations were too many to count. Empty when
    // `replay` fails.
    std::vector<std::int64_t> at(const std::vector<double>& shares, const Replay& replay) const;

private:
    void insert(std::int64_t ns, std::int64_t count);
    void grow();

    static constexpr std::int64_t kEmpty = -1;
    struct Slot {
        std::int64_t ns = kEmpty;
        std::int64_t count = 0;
    };
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    bool overflowed_ = false;
    std::int64_t total_ = 0;
    std::int64_t min_ = 0;
    std::int64_t max_ = 0;
};

}  // namespace tq560::recording
