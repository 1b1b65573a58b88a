/*
 * Cuts recordings down to a time window and compares the text that comes out. A line belongs to
 * the window by its start time, with both ends included. Ahead of it come the session's header and
 * those earlier calls or steps whose effect still holds, at their original times, so that the cut
 * begins from the same state. The window's ends are read first, by parseSeconds or by
 * parseTrimTime, which also takes times from the start, and then passed to writeTrimmed.
 */
#include "trim.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tq560::recording {
namespace {

std::string trimmed(const std::string& recording, const char* from, const char* to) {
    std::istringstream in(recording);
    std::ostringstream out;
    ParseError error;
    // Both times are dereferenced unchecked, so callers must pass text that parseSeconds accepts.
    EXPECT_TRUE(writeTrimmed(in, out, *parseSeconds(from), *parseSeconds(to), error))
        << error.message;
    return out.str();
}

// Has to be defined ahead of kRecording, which is built from it: objects at namespace scope in one
// file are initialised in the order they are defined. Its TQ560_OpenDevice returns 9 and not 0, so
// a line carried over from the wrong session would show.
const std::string kFirstSession =
    "tq560-recording 1 board \"first\"\n"
    "1.000000000 t1 0.000001000 TQ560_OpenDevice(0) = 9\n"
    "1.100000000 t1 0.000001000 TQ560_DA_Mode(0,0,0) = 0\n";

// Two sessions: the second sets everything up, twice over, and the window
// falls in the middle of a run of readings.
const std::string kRecording =
    kFirstSession +
    "tq560-recording 1 board \"TQ560 bench board\"\n"
    "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
    "10.000020000 t1 0.000002000 TQ560_BoardInfo(0,\"TQ560 bench board\") = 0\n"
    "10.000030000 t1 0.000001000 TQ560_DA_Mode(0,0,0) = 0\n"
    "10.000040000 t1 0.000001000 TQ560_DA_Data(0,0,4095) = 0\n"
    "10.000050000 t1 0.000001000 TQ560_DA_Data(0,1,100) = 0\n"
    "10.000060000 t1 0.000001000 TQ560_DO(0,43605) = 0\n"
    "10.000070000 t1 0.000001000 TQ560_CNT_RUN(0,1) = 0\n"
    "10.000080000 t1 0.000001000 TQ560_DA_Mode(0,1,1) = 0\n"
    "(the line above repeated once more)\n"
    "10.000090000 t1 0.000001000 TQ560_DA_Data(0,0,2048) = 0\n"
    "10.000100000 t1 0.000001000 TQ560_DO(0,0) = 0\n"
    "10.000110000 t1 0.000001000 TQ560_CNT_RUN(0,0) = 0\n"
    "10.000120000 t1 0.000001000 TQ560_AD(0,3,2,0,10) = 2731\n"
    "(the line above repeated 5 more times)\n"
    "11.000000000 t1 0.000001000 TQ560_AD(0,3,2,0,10) = 2732\n"
    "11.500000000 t2 started TQ560_CNT_RD(0,*)\n"
    "12.000000000 t1 0.000001000 TQ560_DA_Data(0,1,7) = 0\n"
    "13.000000000 t1 0.000001000 TQ560_AD(0,3,2,0,10) = 2733\n";

TEST(Trim, CarriesTheSetUpInForceAheadOfTheWindow) {
    // Of the earlier calls only the last of each setting is carried: TQ560_DA_Mode(0,1,1) replaces
    // (0,0,0), and once only although it was repeated. TQ560_DA_Data is kept per second argument,
    // so (0,1,100) stays beside (0,0,2048), while (0,0,4095) goes. Readings set nothing, so the
    // 2731 ones are left out, as is the first session, which has no call in the window. The calls
    // at exactly 11 and 12 s are both in.
    EXPECT_EQ(trimmed(kRecording, "11", "12.0"),
              "tq560-recording 1 board \"TQ560 bench board\"\n"
              "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
              "10.000020000 t1 0.000002000 TQ560_BoardInfo(0,\"TQ560 bench board\") = 0\n"
              "10.000050000 t1 0.000001000 TQ560_DA_Data(0,1,100) = 0\n"
              "10.000080000 t1 0.000001000 TQ560_DA_Mode(0,1,1) = 0\n"
              "10.000090000 t1 0.000001000 TQ560_DA_Data(0,0,2048) = 0\n"
              "10.000100000 t1 0.000001000 TQ560_DO(0,0) = 0\n"
              "10.000110000 t1 0.000001000 TQ560_CNT_RUN(0,0) = 0\n"
              "11.000000000 t1 0.000001000 TQ560_AD(0,3,2,0,10) = 2732\n"
              "11.500000000 t2 started TQ560_CNT_RD(0,*)\n"
              "12.000000000 t1 0.000001000 TQ560_DA_Data(0,1,7) = 0\n");
}

TEST(Trim, KeepsRepeatsAndEachSessionsHeaderWithinTheWindow) {
    // The window opens between the first session's two calls, so TQ560_OpenDevice is carried and
    // TQ560_DA_Mode is there in its own right. The second session has its first three calls
    // inside, the last one exactly at the window's end.
    EXPECT_EQ(trimmed(kRecording, "1.05", "10.000030000"),
              "tq560-recording 1 board \"first\"\n"
              "1.000000000 t1 0.000001000 TQ560_OpenDevice(0) = 9\n"
              "1.100000000 t1 0.000001000 TQ560_DA_Mode(0,0,0) = 0\n"
              "tq560-recording 1 board \"TQ560 bench board\"\n"
              "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
              "10.000020000 t1 0.000002000 TQ560_BoardInfo(0,\"TQ560 bench board\") = 0\n"
              "10.000030000 t1 0.000001000 TQ560_DA_Mode(0,0,0) = 0\n");
    // The window starts exactly at the reading that is repeated, so its repeat line must come
    // along; without it, five of the six calls would be lost.
    EXPECT_EQ(trimmed(kRecording, "10.00012", "10.5"),
              "tq560-recording 1 board \"TQ560 bench board\"\n"
              "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
              "10.000020000 t1 0.000002000 TQ560_BoardInfo(0,\"TQ560 bench board\") = 0\n"
              "10.000050000 t1 0.000001000 TQ560_DA_Data(0,1,100) = 0\n"
              "10.000080000 t1 0.000001000 TQ560_DA_Mode(0,1,1) = 0\n"
              "10.000090000 t1 0.000001000 TQ560_DA_Data(0,0,2048) = 0\n"
              "10.000100000 t1 0.000001000 TQ560_DO(0,0) = 0\n"
              "10.000110000 t1 0.000001000 TQ560_CNT_RUN(0,0) = 0\n"
              "10.000120000 t1 0.000001000 TQ560_AD(0,3,2,0,10) = 2731\n"
              "(the line above repeated 5 more times)\n");
    // A window with no calls is an empty recording.
    EXPECT_EQ(trimmed(kRecording, "14", "15"), "");
}

TEST(Trim, TimesAsTheLinesShowThem) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> ns;
    };
    // The fraction is filled up to nine digits, so 5021.1 means 100000000 ns past the second. A
    // tenth digit is refused, not rounded, and a sign, an exponent, a unit or a missing digit on
    // either side of the point gives no value.
    const Case cases[] = {
        {"5021.113625010", 5021113625010},
        {"5021.1", 5021100000000},
        {"5021", 5021000000000},
        {"0.000000001", 1},
        {"5021.", std::nullopt},
        {".5", std::nullopt},
        {"-1", std::nullopt},
        {"1.0000000001", std::nullopt},
        {"1e3", std::nullopt},
        {"1.5s", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseSeconds(c.text), c.ns) << c.text;
}

}  // namespace
}  // namespace tq560::recording

namespace tq560::recording {
namespace {

// The user's steps: those in the window stay in place; of those before it,
// the board selection and the settings left set come ahead, in their order.
// The window is given from the session's start.
TEST(TrimSteps, KeepsTheWindowsStepsAndTheSettingsEarlierStepsLeft) {
    const std::string recording =
        "tq560-recording 3 program \"ORMUX\" start-clock 10000000000\n"
        "10.100000000 t1 step select 132 1080 1 0 \"TQ560L\"\n"
        "10.200000000 t1 step select 132 1080 0 0 \"TQ560\"\n"
        "10.300000000 t1 step click 132 1 0 0 \"OK\"\n"
        "10.400000000 t1 0.000001000 TQ560_OpenDevice(0) = 0\n"
        "11.000000000 t1 step click 102 1072 1 0 \"-5 ~ +5V\"\n"
        "11.100000000 t1 step click 102 1040 1 0 \"Check1\"\n"
        "11.200000000 t1 step click 102 1040 0 0 \"Check1\"\n"
        "11.300000000 t1 step click 102 1005 0 0 \"start\"\n"
        "11.400000000 t1 step select 102 1052 3 0 \"3\"\n"
        "12.000000000 t1 step timer 102 1 0 0 \"\"\n"
        "12.000000100 t1 0.000001000 TQ560_AD(0,0,2,0,10) = 2048\n"
        "12.500000000 t1 step click 102 1006 0 0 \"pause\"\n"
        "13.000000000 t1 step click 102 1081 0 0 \"ADScan\"\n";
    std::istringstream in(recording);
    std::ostringstream out;
    ParseError error;
    // +2 and +2.6 count from the header's start-clock of 10 s, giving 12.0 to 12.6 s. Counted from
    // the first step at 10.1 s instead, the window would open at 12.1 s and lose both lines at
    // 12.0 s.
    ASSERT_TRUE(writeTrimmed(in, out, *parseTrimTime("+2"), *parseTrimTime("+2.6"), error))
        << error.message;
    // The later select on 1080 replaces the earlier one. The two clicks on 1040 go from 1 back to
    // 0 and leave nothing set, so neither is carried. The click on "start" is no setting and is
    // dropped, and the click at 13 s lies past the end.
    EXPECT_EQ(out.str(),
              "tq560-recording 3 program \"ORMUX\" start-clock 10000000000\n"
              "10.200000000 t1 step select 132 1080 0 0 \"TQ560\"\n"
              "10.300000000 t1 step click 132 1 0 0 \"OK\"\n"
              "10.400000000 t1 0.000001000 TQ560_OpenDevice(0) = 0\n"
              "11.000000000 t1 step click 102 1072 1 0 \"-5 ~ +5V\"\n"
              "11.400000000 t1 step select 102 1052 3 0 \"3\"\n"
              "12.000000000 t1 step timer 102 1 0 0 \"\"\n"
              "12.000000100 t1 0.000001000 TQ560_AD(0,0,2,0,10) = 2048\n"
              "12.500000000 t1 step click 102 1006 0 0 \"pause\"\n");
}

TEST(TrimSteps, TakesTimesOnTheRecordingsClockOrFromTheStart) {
    EXPECT_EQ(parseTrimTime("5021.25")->ns, 5021250000000);
    EXPECT_FALSE(parseTrimTime("5021.25")->fromTheStart);
    EXPECT_EQ(parseTrimTime("+12.5")->ns, 12500000000);
    EXPECT_TRUE(parseTrimTime("+12.5")->fromTheStart);
    // After a single leading plus the rest must be a time in the plain form, so a lone plus, a
    // second plus or a bare trailing point all fail.
    for (const char* bad : {"+", "++1", "-1", "+1.", "1e3"})
        EXPECT_FALSE(parseTrimTime(bad)) << bad;
}

}  // namespace
}  // namespace tq560::recording
