// One suite for every Device: the model board, the recorder over each sink,
// the replay of a recording, the traced replay, and the built libraries (the
// simulated board, and the recording library in front of it) as the programs
// load them. Each subject stands on the simulated board in the scenario a
// test asks for, so that the same calls must give a caller the same results
// and buffers through every one, never writing past what a call's arguments
// cover. Whatever a subject records is replayed, and must give the caller
// the same again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "board_model.h"
#include "device_library.h"
#include "fake_clock.h"
#include "fake_device.h"
#include "immediate_sink.h"
#include "platform.h"
#include "portable.h"
#include "record_line.h"
#include "recording_device.h"
#include "recording_parser.h"
#include "recording_sink.h"
#include "replay_device.h"
#include "scenario.h"

namespace tq560::contract {
namespace {

using sim::BoardModel;

// Values no board writes (codes are 0..4095, a state 0 or 1), behind and in
// place of what a call may write.
constexpr std::int32_t kCanary = -7777;
constexpr char kTextCanary = '\x7f';
constexpr std::size_t kCanaries = 4;
constexpr std::int32_t kRange = 2;

// What a caller saw of one call: its result and its whole buffer, the
// canaries behind the covered part included.
struct Outcome {
    std::int32_t result = 0;
    std::vector<std::int32_t> codes;  // a scan's buffer, or the state and its canaries
    std::string text;

    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << "{" << o.result << ", [";
    for (std::int32_t c : o.codes) out << c << ' ';
    return out << "], \"" << o.text << "\"}";
}

// Makes the calls of a session on a device and keeps what the caller saw.
class Caller {
public:
    explicit Caller(Device& device) : device_(device) {}

    std::vector<Outcome> outcomes;

    void open() { push(device_.TQ560_OpenDevice(0)); }
    void close(std::int32_t h) { push(device_.TQ560_CloseDevice(h)); }
    void boardInfo(std::int32_t h) {
        std::string buffer(kBoardInfoSize + kCanaries, kTextCanary);
        outcomes.push_back({device_.TQ560_BoardInfo(h, buffer.data()), {}, buffer});
    }
    void boardInfoNull(std::int32_t h) { push(device_.TQ560_BoardInfo(h, nullptr)); }
    void scan(std::int32_t h, std::int32_t first, std::int32_t last) {
        std::vector<std::int32_t> buffer(kMaxScanCodes + kCanaries, kCanary);
        outcomes.push_back(
            {device_.TQ560_AD_Scan(h, first, last, kRange, 0, buffer.data()), buffer, {}});
    }
    void scanNull(std::int32_t h, std::int32_t first, std::int32_t last) {
        push(device_.TQ560_AD_Scan(h, first, last, kRange, 0, nullptr));
    }
    void counter(std::int32_t h, std::int32_t state) {
        std::vector<std::int32_t> buffer(1 + kCanaries, kCanary);
        buffer[0] = state;
        outcomes.push_back({device_.TQ560_CNT_RD(h, buffer.data()), buffer, {}});
    }
    void counterNull(std::int32_t h) { push(device_.TQ560_CNT_RD(h, nullptr)); }

private:
    void push(std::int32_t result) { outcomes.push_back({result, {}, {}}); }

    Device& device_;
};

using Session = std::function<void(Caller&)>;

std::vector<Outcome> play(Device& device, const Session& session) {
    Caller caller(device);
    session(caller);
    return caller.outcomes;
}

// What a subject gave: the outcomes, and the recording it made, if it records.
struct SubjectRun {
    std::vector<Outcome> outcomes;
    std::optional<std::string> recording;
};

// A scratch folder of the test's own, removed at the end. A library loaded
// from it may stay loaded (the recording library pins itself on Windows):
// what cannot be removed then is left.
class Scratch {
public:
    Scratch() {
        static std::atomic<int> next{0};
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("tq560contract_" + std::to_string(test::currentProcessId()) + "_" +
                   std::to_string(next++));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::filesystem::path path(const char* name) const {
        return std::filesystem::absolute(folder_ / name);
    }
    std::string text(const char* name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

private:
    std::filesystem::path folder_;
};

// The model board in a scenario, on a clock of its own, its readings exact.
struct Model {
    explicit Model(const std::string& scenario)
        : board(clock, sim::parseScenario(scenario).scenario, BoardModel::kDefaultNoiseSeed, 0.0) {
        EXPECT_EQ(sim::parseScenario(scenario).badItem, "") << scenario;
    }
    test::FakeClock clock;
    BoardModel board;
};

recording::Recording parsed(const std::string& text) {
    std::istringstream in(text);
    auto result = recording::parseRecording(in);
    if (const auto* error = std::get_if<recording::ParseError>(&result)) {
        ADD_FAILURE() << "line " << error->lineNumber << ": " << error->message << "\n" << text;
        return {};
    }
    return std::get<recording::Recording>(std::move(result));
}

// The recording replayed on a normal model board: every call must be
// answered from it.
std::vector<Outcome> replayed(const std::string& recording, const Session& session) {
    Model model("");
    sim::ReplayDevice replay(parsed(recording), model.board, model.clock, false);
    std::vector<Outcome> outcomes = play(replay, session);
    EXPECT_EQ(replay.notAnswered(), 0) << recording;
    return outcomes;
}

SubjectRun onModel(const std::string& scenario, const Session& session) {
    Model model(scenario);
    return {play(model.board, session), std::nullopt};
}

SubjectRun recordedBuffered(const std::string& scenario, const Session& session) {
    Scratch scratch;
    Model model(scenario);
    SubjectRun run;
    {
        std::string why;
        recorder::RecordingSink sink(recorder::openForAppending(scratch.path("rec.txt"), why));
        recorder::RecordingDevice device(model.board, sink);
        run.outcomes = play(device, session);
    }
    run.recording = scratch.text("rec.txt");
    return run;
}

// The simulated board's trace: the recorder, each call written at once, on
// the board's own clock.
std::vector<Outcome> traced(Device& board, sim::Clock& clock, const Scratch& scratch,
                            const Session& session) {
    std::string error;
    auto sink = recorder::ImmediateSink::open(scratch.path("trace.txt").string(), "traced", error);
    if (!sink) {
        ADD_FAILURE() << error;
        return {};
    }
    recorder::RecordingDevice device(board, *sink, [&clock] { return clock.now().count(); });
    return play(device, session);
}

SubjectRun recordedImmediate(const std::string& scenario, const Session& session) {
    Scratch scratch;
    Model model(scenario);
    SubjectRun run{traced(model.board, model.clock, scratch, session), std::nullopt};
    run.recording = scratch.text("trace.txt");
    return run;
}

// The model's calls recorded, then replayed: the caller sees the same.
SubjectRun replayOfModel(const std::string& scenario, const Session& session) {
    const SubjectRun recorded = recordedImmediate(scenario, session);
    Model model("");
    sim::ReplayDevice replay(parsed(*recorded.recording), model.board, model.clock, false);
    SubjectRun run{play(replay, session), std::nullopt};
    EXPECT_EQ(run.outcomes, recorded.outcomes);
    EXPECT_EQ(replay.notAnswered(), 0) << *recorded.recording;
    return run;
}

// The same with the replay traced, as TQ560SIM_TRACE does during a replay;
// the trace is a recording of its own.
SubjectRun tracedReplayOfModel(const std::string& scenario, const Session& session) {
    const SubjectRun recorded = recordedImmediate(scenario, session);
    Scratch scratch;
    Model model("");
    sim::ReplayDevice replay(parsed(*recorded.recording), model.board, model.clock, false);
    SubjectRun run{traced(replay, model.clock, scratch, session), scratch.text("trace.txt")};
    EXPECT_EQ(run.outcomes, recorded.outcomes);
    EXPECT_EQ(replay.notAnswered(), 0) << *recorded.recording;
    return run;
}

// A built board library, copied into a folder of its own: loaded afresh, it
// reads its settings at its first call.
std::unique_ptr<DeviceLibrary> loaded(const std::filesystem::path& file) {
    std::string error;
    auto library = DeviceLibrary::open(file, BindBy::Ordinal, error);
    EXPECT_NE(library, nullptr) << error;
    return library;
}

SubjectRun simulatedLibrary(const std::string& scenario, const Session& session) {
    Scratch scratch;
    std::filesystem::copy_file(std::filesystem::absolute(TQ560SIM_LIBRARY_PATH),
                               scratch.path(TQ560_LIBRARY_NAME));
    test::setEnvironment("TQ560SIM_SCENARIO", scenario.c_str());
    test::unsetEnvironment("TQ560SIM_TRACE");
    auto library = loaded(scratch.path(TQ560_LIBRARY_NAME));
    if (!library) return {};
    return {play(*library, session), std::nullopt};
}

SubjectRun recordingLibrary(const std::string& scenario, const Session& session) {
    Scratch scratch;
    std::filesystem::copy_file(std::filesystem::absolute(TQ560REC_LIBRARY_PATH),
                               scratch.path(TQ560_LIBRARY_NAME));
    std::filesystem::copy_file(std::filesystem::absolute(TQ560SIM_LIBRARY_PATH),
                               scratch.path(TQ560_REAL_LIBRARY_NAME));
    test::setEnvironment("TQ560SIM_SCENARIO", scenario.c_str());
    test::unsetEnvironment("TQ560SIM_TRACE");
    test::setEnvironment("TQ560REC_FILE", scratch.path("rec.txt").string().c_str());
    SubjectRun run;
    {
        auto library = loaded(scratch.path(TQ560_LIBRARY_NAME));
        if (!library) return {};
        // Every session ends with TQ560_CloseDevice, which writes the lines out.
        run.outcomes = play(*library, session);
    }
    test::unsetEnvironment("TQ560REC_FILE");
    run.recording = scratch.text("rec.txt");
    return run;
}

struct Subject {
    const char* name;
    SubjectRun (*run)(const std::string& scenario, const Session& session);
};

void PrintTo(const Subject& subject, std::ostream* out) { *out << subject.name; }

const Subject kSubjects[] = {
    {"model", onModel},
    {"recorder_buffered", recordedBuffered},
    {"recorder_immediate", recordedImmediate},
    {"replay", replayOfModel},
    {"traced_replay", tracedReplayOfModel},
    {"simulated_library", simulatedLibrary},
    {"recording_library", recordingLibrary},
};

// A recording's calls without times and threads; codes shown by their number
// alone, since a library's readings carry noise.
std::vector<std::string> callsOf(const std::string& recording) {
    static const std::regex kCodes(R"(\[[^\]]*\])");
    std::vector<std::string> calls;
    for (const recording::RecordedCall& r : parsed(recording).calls) {
        std::string line;
        recording::appendCallText(line, r.call);
        if (r.call.written == recording::Written::Codes) {
// GCC 12 at -O3 sees an overlapping memcpy in std::string's operator+ where
// there is none (GCC bug 105329).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
            line = std::regex_replace(line, kCodes,
                                      "[" + std::to_string(r.call.codes.size()) + " codes]");
#pragma GCC diagnostic pop
        }
        for (std::int64_t i = 0; i < r.count; ++i) calls.push_back(line);
    }
    return calls;
}

class DeviceContract : public ::testing::TestWithParam<Subject> {
protected:
    // The session on the subject in `scenario`. What it recorded is replayed
    // and must give the caller the same; its calls must be `calls`.
    std::vector<Outcome> run(const std::string& scenario, const Session& session,
                             const std::vector<std::string>& calls) {
        SCOPED_TRACE(std::string(GetParam().name) + " in \"" + scenario + "\"");
        const SubjectRun made = GetParam().run(scenario, session);
        if (made.recording) {
            EXPECT_EQ(callsOf(*made.recording), calls) << *made.recording;
            EXPECT_EQ(replayed(*made.recording, session), made.outcomes) << *made.recording;
        }
        return made.outcomes;
    }

    // The first `n` codes written (readings of 0..4095), the rest untouched.
    static void expectCodes(const Outcome& outcome, std::size_t n) {
        ASSERT_EQ(outcome.codes.size(), kMaxScanCodes + kCanaries);
        for (std::size_t i = 0; i < outcome.codes.size(); ++i) {
            if (i < n) {
                EXPECT_TRUE(outcome.codes[i] >= 0 && outcome.codes[i] <= 4095) << outcome;
            } else {
                EXPECT_EQ(outcome.codes[i], kCanary) << "entry " << i << " of " << outcome;
            }
        }
    }
    static std::string untouchedText() {
        return std::string(kBoardInfoSize + kCanaries, kTextCanary);
    }
    static std::vector<std::int32_t> state(std::int32_t value) {
        std::vector<std::int32_t> buffer(1 + kCanaries, kCanary);
        buffer[0] = value;
        return buffer;
    }
};

TEST_P(DeviceContract, BoardInfoWritesItsTextWhateverTheLibraryReturns) {
    std::string written(BoardModel::kBoardInfo);
    written += '\0';
    written.resize(kBoardInfoSize + kCanaries, kTextCanary);
    for (std::int32_t result : {0, 1, -1, 80}) {
        const std::vector<Outcome> seen =
            run("boardinfo=" + std::to_string(result),
                [](Caller& c) {
                    c.open();
                    c.boardInfo(0);
                    c.close(0);
                },
                {"TQ560_OpenDevice(0) = 0",
                 "TQ560_BoardInfo(0,\"" + std::string(BoardModel::kBoardInfo) +
                     "\") = " + std::to_string(result),
                 "TQ560_CloseDevice(0) = 0"});
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[1], (Outcome{result, {}, written}));
    }
}

TEST_P(DeviceContract, NullPointersAreNeverWrittenThrough) {
    const std::vector<Outcome> seen =
        run("",
            [](Caller& c) {
                c.open();
                c.boardInfoNull(0);
                c.scanNull(0, 0, 3);
                c.scanNull(0, 0, 40);
                c.counterNull(0);
                c.close(0);
            },
            {"TQ560_OpenDevice(0) = 0", "TQ560_BoardInfo(0,NULL) = -1",
             "TQ560_AD_Scan(0,0,3,2,0,NULL) = -1", "TQ560_AD_Scan(0,0,40,2,0,NULL) = -1",
             "TQ560_CNT_RD(0,NULL) = -1", "TQ560_CloseDevice(0) = 0"});
    ASSERT_EQ(seen.size(), 6u);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(seen[i].result, -1) << i;
}

TEST_P(DeviceContract, AScanWhoseFirstChannelIsAfterItsLastWritesNothing) {
    const std::vector<Outcome> seen =
        run("",
            [](Caller& c) {
                c.open();
                c.scan(0, 5, 2);
                c.scan(0, INT32_MAX, INT32_MIN);
                c.close(0);
            },
            {"TQ560_OpenDevice(0) = 0", "TQ560_AD_Scan(0,5,2,2,0,*) = -1",
             "TQ560_AD_Scan(0,2147483647,-2147483648,2,0,*) = -1", "TQ560_CloseDevice(0) = 0"});
    ASSERT_EQ(seen.size(), 4u);
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(seen[i].result, -1);
        expectCodes(seen[i], 0);
    }
}

TEST_P(DeviceContract, AScanBeyondSixteenChannelsWritesNothingPastSixteenCodes) {
    const std::vector<Outcome> seen =
        run("",
            [](Caller& c) {
                c.open();
                c.scan(0, 0, 40);
                c.scan(0, INT32_MIN, INT32_MAX);
                c.scan(0, 0, 15);
                c.close(0);
            },
            {"TQ560_OpenDevice(0) = 0", "TQ560_AD_Scan(0,0,40,2,0,*) = -1",
             "TQ560_AD_Scan(0,-2147483648,2147483647,2,0,*) = -1",
             "TQ560_AD_Scan(0,0,15,2,0,[16 codes]) = 0", "TQ560_CloseDevice(0) = 0"});
    ASSERT_EQ(seen.size(), 5u);
    // The board refuses channels it does not have: nothing written at all.
    expectCodes(seen[1], 0);
    expectCodes(seen[2], 0);
    EXPECT_EQ(seen[3].result, 0);
    expectCodes(seen[3], 16);
}

TEST_P(DeviceContract, AGoodCallWritesWhatItsArgumentsCover) {
    const std::vector<Outcome> seen =
        run("",
            [](Caller& c) {
                c.open();
                c.scan(0, 3, 5);
                c.counter(0, 5);
                c.close(0);
            },
            {"TQ560_OpenDevice(0) = 0", "TQ560_AD_Scan(0,3,5,2,0,[3 codes]) = 0",
             "TQ560_CNT_RD(0,state=0) = 0", "TQ560_CloseDevice(0) = 0"});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].result, 0);
    expectCodes(seen[1], 3);
    EXPECT_EQ(seen[2], (Outcome{0, state(0), {}}));
}

TEST_P(DeviceContract, AFailedCallThatWroteNothingLeavesTheBufferAsItWas) {
    const std::vector<Outcome> seen =
        run("scanfail",
            [](Caller& c) {
                c.open();
                c.scan(0, 0, 3);
                c.boardInfo(9);
                c.counter(9, 5);
                c.close(0);
            },
            {"TQ560_OpenDevice(0) = 0", "TQ560_AD_Scan(0,0,3,2,0,*) = -1",
             "TQ560_BoardInfo(9,*) = -1", "TQ560_CNT_RD(9,*) = -1", "TQ560_CloseDevice(0) = 0"});
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[1].result, -1);
    expectCodes(seen[1], 0);
    EXPECT_EQ(seen[2], (Outcome{-1, {}, untouchedText()}));
    EXPECT_EQ(seen[3], (Outcome{-1, state(5), {}}));
}

// A dead board writes a state of 0 as it fails. Writing the 0 that was there
// cannot be told from writing nothing, and replays the same either way.
TEST_P(DeviceContract, AFailedCallThatWroteGivesWhatItWrote) {
    const std::vector<Outcome> seen =
        run("dead=1",
            [](Caller& c) {
                c.open();
                c.counter(0, 5);
                c.counter(0, 0);
                c.close(0);
            },
            {"TQ560_OpenDevice(0) = 0", "TQ560_CNT_RD(0,state=0) = -1", "TQ560_CNT_RD(0,*) = -1",
             "TQ560_CloseDevice(0) = -1"});
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], (Outcome{-1, state(0), {}}));
    EXPECT_EQ(seen[2], (Outcome{-1, state(0), {}}));
}

INSTANTIATE_TEST_SUITE_P(EveryDevice, DeviceContract, ::testing::ValuesIn(kSubjects),
                         [](const ::testing::TestParamInfo<Subject>& subject) {
                             return std::string(subject.param.name);
                         });

// A recording may hold what no board of ours answers (made by another
// library, or edited): a scan answered 0 for channels no buffer holds, more
// codes than asked for, fewer. Replayed and traced, as TQ560SIM_TRACE does
// then, no call writes or reads past what its own arguments cover.
TEST(TracedReplay, OutOfRangeScansWriteAndRecordOnlyWhatTheCallCovers) {
    std::string codes41;
    for (int i = 0; i <= 40; ++i) {
        if (i > 0) codes41 += ',';
        codes41 += std::to_string(i);
    }
    const std::string recording =
        "tq560-recording 1\n"
        "1.000000000 t1 0.000001000 TQ560_OpenDevice(0) = 0\n"
        "1.000000000 t1 0.000001000 TQ560_AD_Scan(0,0,40,2,0,[" +
        codes41 +
        "]) = 0\n"
        "1.000000000 t1 0.000001000 TQ560_AD_Scan(0,5,2,2,0,[1,2,3]) = 0\n"
        "1.000000000 t1 0.000001000 TQ560_AD_Scan(0,-2147483648,2147483647,2,0,[" +
        codes41 +
        "]) = 0\n"
        "1.000000000 t1 0.000001000 TQ560_AD_Scan(0,0,3,2,0,[1,2,3,4,5,6,7,8]) = 0\n"
        "1.000000000 t1 0.000001000 TQ560_AD_Scan(0,0,5,2,0,[9,9]) = -1\n";
    struct Row {
        std::int32_t first, last;
        std::vector<std::int32_t> written;  // then canaries
        std::string traced;
    };
    std::vector<std::int32_t> first16(16);
    for (std::int32_t i = 0; i < 16; ++i) first16[static_cast<std::size_t>(i)] = i;
    const std::string shown16 = "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15]";
    const std::string canaries = std::to_string(kCanary);
    const Row rows[] = {
        {0, 40, first16, "TQ560_AD_Scan(0,0,40,2,0," + shown16 + ") = 0"},
        {5, 2, {}, "TQ560_AD_Scan(0,5,2,2,0,*) = 0"},
        {INT32_MIN, INT32_MAX, first16,
         "TQ560_AD_Scan(0,-2147483648,2147483647,2,0," + shown16 + ") = 0"},
        {0, 3, {1, 2, 3, 4}, "TQ560_AD_Scan(0,0,3,2,0,[1,2,3,4]) = 0"},
        // A failed scan that wrote two of its six codes.
        {0,
         5,
         {9, 9},
         "TQ560_AD_Scan(0,0,5,2,0,[9,9," + canaries + "," + canaries + "," + canaries + "," +
             canaries + "]) = -1"},
    };

    const Session session = [&](Caller& c) {
        c.open();
        for (const Row& row : rows) c.scan(0, row.first, row.last);
    };
    std::vector<std::string> expectedTrace{"TQ560_OpenDevice(0) = 0"};
    for (const Row& row : rows) expectedTrace.push_back(row.traced);

    // Traced in this process, and by the built simulated board with
    // TQ560SIM_TRACE and replay= set.
    for (const bool library : {false, true}) {
        SCOPED_TRACE(library ? "the simulated board library" : "in this process");
        Scratch scratch;
        std::vector<Outcome> seen;
        if (library) {
            std::ofstream(scratch.path("recording.txt"), std::ios::binary) << recording;
            std::filesystem::copy_file(std::filesystem::absolute(TQ560SIM_LIBRARY_PATH),
                                       scratch.path(TQ560_LIBRARY_NAME));
            test::setEnvironment("TQ560SIM_SCENARIO",
                                 ("replay=" + scratch.path("recording.txt").string()).c_str());
            test::setEnvironment("TQ560SIM_TRACE", scratch.path("trace.txt").string().c_str());
            {
                auto board = loaded(scratch.path(TQ560_LIBRARY_NAME));
                ASSERT_NE(board, nullptr);
                seen = play(*board, session);
            }
            test::unsetEnvironment("TQ560SIM_SCENARIO");
            test::unsetEnvironment("TQ560SIM_TRACE");
        } else {
            Model model("");
            sim::ReplayDevice replay(parsed(recording), model.board, model.clock, false);
            seen = traced(replay, model.clock, scratch, session);
            EXPECT_EQ(replay.notAnswered(), 0);
        }
        ASSERT_EQ(seen.size(), 1 + std::size(rows));
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            std::vector<std::int32_t> buffer(kMaxScanCodes + kCanaries, kCanary);
            std::copy(rows[i].written.begin(), rows[i].written.end(), buffer.begin());
            EXPECT_EQ(seen[1 + i].codes, buffer)
                << "scan " << rows[i].first << ".." << rows[i].last;
        }
        std::vector<std::string> trace;
        for (const recording::RecordedCall& r : parsed(scratch.text("trace.txt")).calls) {
            std::string line;
            recording::appendCallText(line, r.call);
            trace.push_back(line);
        }
        EXPECT_EQ(trace, expectedTrace);
    }
}

// A maker's library, scripted: what the model board never does (a text that
// fills all 80 bytes without a NUL, a failing scan that wrote its codes)
// recorded through each sink and replayed to the same buffers.
TEST(RecorderOverAScriptedBoard, RecordsWhatTheBufferHoldsAndReplaysItExactly) {
    struct Row {
        const char* what;
        std::function<void(test::FakeDevice&)> script;
        Session session;
        std::string recorded;
    };
    const std::string text80(80, 'A');
    const auto boardInfo = [](Caller& c) { c.boardInfo(7); };
    std::vector<Row> rows;
    for (std::int32_t result : {0, 1, -1, 80}) {
        const std::string r = std::to_string(result);
        rows.push_back({"short text", [=](test::FakeDevice& f) { f.boardInfoResult = result; },
                        boardInfo, "TQ560_BoardInfo(7,\"TQ560 fake\") = " + r});
        rows.push_back({"80 bytes, no NUL",
                        [=](test::FakeDevice& f) {
                            f.boardInfo = text80;
                            f.boardInfoResult = result;
                        },
                        boardInfo, "TQ560_BoardInfo(7,\"" + text80 + "\") = " + r});
    }
    rows.push_back({"failing scan that wrote",
                    [](test::FakeDevice& f) {
                        f.scanCodes = {100, 200, 300};
                        f.scanResult = -1;
                        f.scanWritesWhenFailing = true;
                    },
                    [](Caller& c) { c.scan(7, 2, 4); },
                    "TQ560_AD_Scan(7,2,4,2,0,[100,200,300]) = -1"});
    rows.push_back({"failing scan that did not write",
                    [](test::FakeDevice& f) { f.scanResult = -1; },
                    [](Caller& c) { c.scan(7, 2, 4); }, "TQ560_AD_Scan(7,2,4,2,0,*) = -1"});
    rows.push_back({"scan of 41 channels answered 0",
                    [](test::FakeDevice& f) { f.scanCodes.fill(5); },
                    [](Caller& c) { c.scan(7, 0, 40); },
                    "TQ560_AD_Scan(7,0,40,2,0,[5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5]) = 0"});

    for (const Row& row : rows) {
        for (const bool immediate : {false, true}) {
            SCOPED_TRACE(std::string(row.what) +
                         (immediate ? ", immediate sink" : ", buffered sink"));
            test::FakeDevice fake;
            row.script(fake);
            Scratch scratch;
            std::vector<Outcome> seen;
            {
                std::string why;
                std::unique_ptr<recorder::CallSink> sink;
                if (immediate) {
                    sink = recorder::ImmediateSink::open(scratch.path("rec.txt").string(), "", why);
                } else {
                    sink = std::make_unique<recorder::RecordingSink>(
                        recorder::openForAppending(scratch.path("rec.txt"), why));
                }
                ASSERT_NE(sink, nullptr) << why;
                recorder::RecordingDevice device(fake, *sink);
                seen = play(device, row.session);
            }
            test::FakeDevice bare;
            row.script(bare);
            EXPECT_EQ(seen, play(bare, row.session)) << "the recorder changed what the caller saw";
            const std::string recording = scratch.text("rec.txt");
            const recording::Recording calls = parsed(recording);
            ASSERT_EQ(calls.calls.size(), 1u) << recording;
            std::string line;
            recording::appendCallText(line, calls.calls[0].call);
            EXPECT_EQ(line, row.recorded);
            // Replayed, the caller's buffer is as the board left it.
            Model model("");
            sim::ReplayDevice replay(calls, model.board, model.clock, false);
            EXPECT_EQ(play(replay, row.session), seen);
            EXPECT_EQ(replay.notAnswered(), 0);
        }
    }
}

}  // namespace
}  // namespace tq560::contract
