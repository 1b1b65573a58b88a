#include "record_line.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "recording_parser.h"
#include "recording_writer.h"

namespace tq560::recording {
namespace {

CallRecord call(Function function, std::vector<std::int32_t> args, std::int32_t result) {
    CallRecord c;
    c.timeNs = 5021113625010;
    c.durationNs = 2140;
    c.thread = 2;
    c.function = function;
    c.args = std::move(args);
    c.written = shapeOf(function).pointer;
    c.result = result;
    return c;
}

// Each kind of call: its line, and the same record back from the parser.
TEST(RecordLine, EveryKindOfCallWritesItsLineAndParsesBack) {
    CallRecord scan = call(kAdScan, {0, 0, 3, 2, 0}, 0);
    scan.codes = {2048, 2051, 3072, 1024};
    CallRecord failedScan = call(kAdScan, {0, 7, 6, 3, 0}, -1);
    failedScan.written = Written::Unwritten;
    CallRecord state = call(kCntRd, {0}, 1000);
    state.state = 0;
    CallRecord nullState = call(kCntRd, {0}, -1);
    nullState.written = Written::Null;
    CallRecord info = call(kBoardInfo, {0}, 0);
    info.text = "TQ560 \"B\\\" \x01\xE9";
    CallRecord negative = call(kAd, {-1, 3, 2, 0, 10}, -1);
    negative.timeNs = 7;
    negative.durationNs = 1000000000;

    const std::vector<std::pair<CallRecord, std::string>> cases{
        {call(kOpenDevice, {0}, 0), "5021.113625010 t2 0.000002140 TQ560_OpenDevice(0) = 0"},
        {call(kOut16, {0, 6, 65535}, 0),
         "5021.113625010 t2 0.000002140 TQ560_OUT16(0,6,65535) = 0"},
        {scan, "5021.113625010 t2 0.000002140 TQ560_AD_Scan(0,0,3,2,0,[2048,2051,3072,1024]) = 0"},
        {failedScan, "5021.113625010 t2 0.000002140 TQ560_AD_Scan(0,7,6,3,0,*) = -1"},
        {state, "5021.113625010 t2 0.000002140 TQ560_CNT_RD(0,state=0) = 1000"},
        {nullState, "5021.113625010 t2 0.000002140 TQ560_CNT_RD(0,NULL) = -1"},
        {info,
         "5021.113625010 t2 0.000002140 TQ560_BoardInfo(0,\"TQ560 \\\"B\\\\\\\" \\x01\\xE9\") = 0"},
        {negative, "0.000000007 t2 1.000000000 TQ560_AD(-1,3,2,0,10) = -1"},
    };
    for (const auto& [record, text] : cases) {
        std::string line;
        appendCall(line, record);
        EXPECT_EQ(line, text);
        std::string error;
        const auto parsed = parseLine(line, error);
        ASSERT_TRUE(parsed) << text << ": " << error;
        EXPECT_EQ(parsed->kind, LineKind::Call);
        EXPECT_EQ(parsed->call, record) << text;
    }
}

TEST(RecordLine, MalformedLinesAreRefusedWithAReason) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"5.000000000 t1 0.000000100 TQ560_Reset(0) = 0", "unknown function \"TQ560_Reset\""},
        {"5.000000000 t1 0.000000100 TQ560_AD(0,1,2) = 0", "bad arguments of TQ560_AD"},
        {"5.000000000 t1 0.000000100 TQ560_DI(0,1) = 0", "bad arguments of TQ560_DI"},
        {"5.000000000 t1 0.000000100 TQ560_CNT_RD(0,7) = 0", "bad arguments of TQ560_CNT_RD"},
        {"5.000000000 t1 0.000000100 TQ560_AD_Scan(0,0,1,2,0,[1,) = 0",
         "bad arguments of TQ560_AD_Scan"},
        {"5.000000000 t1 0.000000100 TQ560_BoardInfo(0,\"open) = 0",
         "bad arguments of TQ560_BoardInfo"},
        {"5.000000000 t1 0.000000100 TQ560_DI(0) = ", "bad result"},
        {"5.000000000 t1 0.000000100 TQ560_DI(0) = 99999999999", "bad result"},
        {"5.000000000 t1 0.000000100 TQ560_DI(0) = 1 more", "unexpected text after the call"},
        {"5.0 t1 0.000000100 TQ560_DI(0) = 1",
         "not a call line: expected time, thread, duration and call"},
        {"TQ560_DI(0) = 1", "not a call line: expected time, thread, duration and call"},
        {"5.000000000 t1 TQ560_DI(0) = 1", "bad duration"},
        {"5.000000000 t1 started TQ560_CNT_RD(0,state=1)", "a started call shows no buffer"},
        {"tq560-recording 4",
         "format version 4 is newer than this reader (it reads versions 1 to 3)"},
        {"tq560-recording 1 board", "bad header"},
        {"(the line above repeated 1 more times)", "bad repeat line"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(parseLine(text, error)) << text;
        EXPECT_EQ(error, reason) << text;
    }
}

SessionHeader madeWithEverything() {
    SessionHeader header;
    header.board = "TQ560 \"B\\\" \x01\xE9";
    header.program = "ORMUX";
    header.system = "Windows 10.0.19045";
    header.bits = 32;
    header.library = "TQ560.real.dll";
    header.librarySize = 51200;
    header.librarySha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    header.libraryVersion = "1.0.3.7";
    header.recorder = "2026.12";
    return header;
}

// A header names what is known, under the lowest version that holds it, and
// reads back the same.
TEST(SessionHeaderLine, WritesWhatIsKnownAndParsesBack) {
    SessionHeader boardOnly;
    boardOnly.board = "TQ560 simulated board (libtq560 sim, no hardware attached)";
    SessionHeader awkward;
    awkward.program = "\xE6\xB5\x8B\xE8\xAF\x95 \"new\" \\ copy";  // 测试, in UTF-8
    awkward.system = "Linux 6.1.0-18-amd64 x86_64";
    awkward.bits = 64;
    awkward.library = "libtq560.real.so";
    awkward.librarySize = 0;
    SessionHeader withSteps;
    withSteps.program = "ORMUX";
    withSteps.startTime = "2027-01-03T10:15:02.250+08:00";
    withSteps.startClockNs = 5021113625010;
    withSteps.steps = true;
    const std::vector<std::tuple<SessionHeader, int, std::string>> cases{
        {madeWithEverything(), 2,
         "tq560-recording 2 board \"TQ560 \\\"B\\\\\\\" \\x01\\xE9\" program \"ORMUX\" "
         "system \"Windows 10.0.19045\" bits 32 library \"TQ560.real.dll\" library-size 51200 "
         "library-sha256 \"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\" "
         "library-version \"1.0.3.7\" recorder \"2026.12\""},
        {awkward, 2,
         "tq560-recording 2 program \"\\xE6\\xB5\\x8B\\xE8\\xAF\\x95 \\\"new\\\" \\\\ copy\" "
         "system \"Linux 6.1.0-18-amd64 x86_64\" bits 64 library \"libtq560.real.so\" "
         "library-size 0"},
        {withSteps, 3,
         "tq560-recording 3 program \"ORMUX\" start-time \"2027-01-03T10:15:02.250+08:00\" "
         "start-clock 5021113625010"},
        {boardOnly, 1,
         "tq560-recording 1 board \"TQ560 simulated board (libtq560 sim, no hardware attached)\""},
        {SessionHeader{}, 1, "tq560-recording 1"},
    };
    for (const auto& [header, version, text] : cases) {
        std::string line;
        appendHeader(line, header);
        EXPECT_EQ(line, text);
        std::string error;
        const auto parsed = parseLine(line, error);
        ASSERT_TRUE(parsed) << text << ": " << error;
        EXPECT_EQ(parsed->kind, LineKind::Header);
        EXPECT_EQ(parsed->version, version) << text;
        SessionHeader read = parsed->header;
        read.steps = version == 3;
        EXPECT_EQ(read, header) << text;
    }
}

// Each kind of step: its line, and the same step back from the parser.
TEST(StepLine, EveryStepWritesItsLineAndParsesBack) {
    const auto step = [](const char* kind, std::int32_t window, std::int32_t control,
                         std::int32_t a, std::int32_t b, const char* text) {
        StepRecord s;
        s.timeNs = 5021200000000;
        s.thread = 1;
        s.kind = kind;
        s.window = window;
        s.control = control;
        s.a = a;
        s.b = b;
        s.text = text;
        return s;
    };
    const std::vector<std::pair<StepRecord, std::string>> cases{
        {step("click", 102, 1005, 0, 0,
              "\xE5\x90\xAF\xE5\x8A\xA8"
              "AD"),
         "5021.200000000 t1 step click 102 1005 0 0 \"\\xE5\\x90\\xAF\\xE5\\x8A\\xA8AD\""},
        {step("scroll", 102, 1011, 5, 120, ""),
         "5021.200000000 t1 step scroll 102 1011 5 120 \"\""},
        {step("key", 0, 27, -1, 0, "Esc \"x\""),
         "5021.200000000 t1 step key 0 27 -1 0 \"Esc \\\"x\\\"\""},
    };
    for (const auto& [record, text] : cases) {
        std::string line;
        appendStep(line, record);
        EXPECT_EQ(line, text);
        std::string error;
        const auto parsed = parseLine(line, error);
        ASSERT_TRUE(parsed) << text << ": " << error;
        EXPECT_EQ(parsed->kind, LineKind::Step);
        EXPECT_EQ(parsed->step, record) << text;
    }
    for (const char* bad : {"1.000000000 t1 step click 102 1005 0 \"x\"",
                            "1.000000000 t1 step Click 102 1005 0 0 \"x\"",
                            "1.000000000 t1 step click 102 1005 0 0 \"x\" more",
                            "1.000000000 t1 step click 102 1005 0 0 x"}) {
        std::string error;
        EXPECT_FALSE(parseLine(bad, error)) << bad;
        EXPECT_EQ(error, "bad step line") << bad;
    }
}

// Keys come in any order; a key this reader does not know is skipped with
// its value, as later writers may add keys.
TEST(SessionHeaderLine, ReadsKeysInAnyOrderAndSkipsTheUnknown) {
    SessionHeader expected;
    expected.board = "b";
    expected.bits = 64;
    expected.recorder = "2027.1";
    std::string error;
    const auto parsed = parseLine(
        "tq560-recording 2 colour \"blue \\\"x\\\"\" recorder \"2027.1\" weight-2 12 bits 64 "
        "board \"b\"\r",
        error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->header, expected);
}

TEST(SessionHeaderLine, BadHeadersAreRefusedWithAReason) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"tq560-recording 4 board \"x\"",
         "format version 4 is newer than this reader (it reads versions 1 to 3)"},
        {"tq560-recording 3 start-clock \"5\"", "bad header: \"start-clock\" takes a number"},
        {"tq560-recording 3 start-time 5", "bad header: \"start-time\" takes a text"},
        {"tq560-recording 3 start-clock 9999999999999999999", "bad header"},
        {"tq560-recording 0", "format version 0 does not exist"},
        {"tq560-recording 2 bits 32 bits 64", "bad header: \"bits\" given twice"},
        {"tq560-recording 2 bits \"32\"", "bad header: \"bits\" takes a number"},
        {"tq560-recording 2 program 5", "bad header: \"program\" takes a text"},
        {"tq560-recording 2 colour blue", "bad header"},
        {"tq560-recording 2 Board \"x\"", "bad header"},
        {"tq560-recording 2 board \"x\"  bits 32", "bad header"},
        {"tq560-recording 2 library-size -1", "bad header"},
        {"tq560-recording 2 board \"open", "bad header"},
        {"tq560-recording 2 bits 99999999999", "bad header"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(parseLine(text, error)) << text;
        EXPECT_EQ(error, reason) << text;
    }
}

TEST(RecordingWriter, RepeatsOfACallDifferingOnlyInTimeAreCompressedWhenAsked) {
    CallRecord poll = call(kCntRd, {0}, 0);
    poll.state = 1;
    CallRecord other = poll;
    other.thread = 3;
    for (bool compress : {true, false}) {
        RecordingWriter writer(compress);
        writer.header("TQ560 \"x\"");
        for (int i = 0; i < 3; ++i) {
            poll.timeNs += 1000;
            writer.call(poll);
        }
        writer.closeRepeats();  // as at a flush: a later repeat gets its own line
        writer.call(poll);
        writer.call(other);
        writer.closeRepeats();

        std::istringstream in(writer.buffer());
        auto parsed = parseRecording(in);
        ASSERT_TRUE(std::holds_alternative<Recording>(parsed));
        const Recording& recording = std::get<Recording>(parsed);
        EXPECT_EQ(recording.board, "TQ560 \"x\"");
        std::int64_t polls = 0;
        for (const RecordedCall& c : recording.calls) {
            if (c.call.thread == 2) polls += c.count;
        }
        EXPECT_EQ(polls, 4);
        if (compress) {
            EXPECT_EQ(writer.buffer(),
                      "tq560-recording 1 board \"TQ560 \\\"x\\\"\"\n"
                      "5021.113626010 t2 0.000002140 TQ560_CNT_RD(0,state=1) = 0\n"
                      "(the line above repeated 2 more times)\n"
                      "(the line above repeated once more)\n"
                      "5021.113625010 t3 0.000002140 TQ560_CNT_RD(0,state=1) = 0\n");
        } else {
            EXPECT_EQ(recording.calls.size(), 5u);
        }
    }
}

TEST(RecordingParser, NamesTheLineOfTheFirstFault) {
    const std::vector<std::pair<std::string, ParseError>> cases{
        {"tq560-recording 1\n# a comment\n\n5.000000000 t1 0.000000100 TQ560_DI(0) = x\n",
         {4, "bad result"}},
        {"tq560-recording 1\r\n(the line above repeated once more)\r\n",
         {2, "a repeat line without a call above it"}},
    };
    for (const auto& [text, expected] : cases) {
        std::istringstream in(text);
        auto parsed = parseRecording(in);
        ASSERT_TRUE(std::holds_alternative<ParseError>(parsed)) << text;
        EXPECT_EQ(std::get<ParseError>(parsed).lineNumber, expected.lineNumber);
        EXPECT_EQ(std::get<ParseError>(parsed).message, expected.message);
    }
}

TEST(RecordingParser, AStartedCallThatNeverReturnedIsUnfinishedAndTheBoardComesFromBoardInfo) {
    std::istringstream in(
        "tq560-recording 1\n"
        "1.000000000 t1 0.000000100 TQ560_BoardInfo(0,\"real board\") = 0\n"
        "2.000000000 t1 started TQ560_CNT_RD(0,*)\n"
        "2.000000000 t1 0.500000000 TQ560_CNT_RD(0,state=0) = 5\n"
        "3.000000000 t2 started TQ560_AD(0,1,2,0,10)\n");
    auto parsed = parseRecording(in);
    ASSERT_TRUE(std::holds_alternative<Recording>(parsed));
    const Recording& recording = std::get<Recording>(parsed);
    EXPECT_EQ(recording.board, "real board");
    EXPECT_EQ(recording.calls.size(), 2u);
    ASSERT_EQ(recording.unfinished.size(), 1u);
    EXPECT_EQ(recording.unfinished[0].call.function, kAd);
    EXPECT_EQ(recording.unfinished[0].lineNumber, 5);
}

// A file that sessions of several writers appended to: each session's
// header, its line and its version.
TEST(RecordingParser, KeepsEachSessionsHeader) {
    std::string text = "tq560-recording 1\n5.000000000 t1 0.000000100 TQ560_DI(0) = 1\n";
    appendHeader(text, madeWithEverything());
    text += "\n6.000000000 t1 0.000000100 TQ560_DI(0) = 2\n";
    std::istringstream in(text);
    auto parsed = parseRecording(in);
    ASSERT_TRUE(std::holds_alternative<Recording>(parsed));
    const Recording& recording = std::get<Recording>(parsed);
    ASSERT_EQ(recording.sessions.size(), 2u);
    EXPECT_EQ(recording.sessions[0].version, 1);
    EXPECT_EQ(recording.sessions[0].lineNumber, 1);
    EXPECT_EQ(recording.sessions[0].header, SessionHeader{});
    EXPECT_EQ(recording.sessions[1].version, 2);
    EXPECT_EQ(recording.sessions[1].lineNumber, 3);
    EXPECT_EQ(recording.sessions[1].header, madeWithEverything());
    EXPECT_EQ(recording.board, madeWithEverything().board);
    EXPECT_EQ(recording.calls.size(), 2u);

    std::istringstream newer(text + "tq560-recording 4 board \"x\"\n");
    parsed = parseRecording(newer);
    ASSERT_TRUE(std::holds_alternative<ParseError>(parsed));
    EXPECT_EQ(std::get<ParseError>(parsed).lineNumber, 5);
    EXPECT_EQ(std::get<ParseError>(parsed).message,
              "format version 4 is newer than this reader (it reads versions 1 to 3)");
}

}  // namespace
}  // namespace tq560::recording
