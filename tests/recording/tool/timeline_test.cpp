/*
 * Turns small recordings into trace-event JSON and compares the whole text, so the order of
 * events, the spacing and the number of decimals are all fixed here. Sessions become processes and
 * threads become tracks, each named by an "M" event ahead of its first slice. Finished calls are
 * written as they are read, while a call that never returned has to wait until its session's end
 * is known. Times are in microseconds from the recording's first call and carry on across
 * sessions.
 */
#include "timeline.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tq560::recording {
namespace {

std::string timelineOf(const std::string& recording) {
    std::istringstream in(recording);
    std::ostringstream out;
    ParseError error;
    EXPECT_TRUE(writeTimeline(in, out, error)) << error.message;
    return out.str();
}

TEST(Timeline, EachCallASliceOnItsThreadsTrackInItsSession) {
    EXPECT_EQ(
        timelineOf("tq560-recording 1 board \"b\\\"\\xE5\\x9B\\xBD\\xFF\"\n"
                   "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
                   "10.000020000 t2 started TQ560_CNT_RD(0,*)\n"
                   "10.000020500 t1 0.000002250 TQ560_BoardInfo(0,\"x\\\"y\") = -1\n"
                   "10.000030000 t1 0.000000400 TQ560_DI(0) = 7\n"
                   "(the line above repeated 9 more times)\n"
                   "10.000100000 t1 started TQ560_DI(0)\n"
                   "10.000100000 t1 0.000001000 TQ560_DI(0) = 8\n"
                   "tq560-recording 1\n"
                   "20.000000000 t1 0.000001000 TQ560_DI(0) = 9\n"),
        "{\"traceEvents\":[\n"
        "{\"ph\":\"M\",\"pid\":1,\"tid\":0,\"name\":\"process_name\",\"args\":{\"name\":"
        "\"session 1: b\\\"\xE5\x9B\xBD\\u00ff\"}},\n"
        "{\"ph\":\"M\",\"pid\":1,\"tid\":1,\"name\":\"thread_name\",\"args\":{\"name\":\"t1\"}},\n"
        "{\"ph\":\"X\",\"pid\":1,\"tid\":1,\"name\":\"TQ560_OpenDevice\",\"cat\":\"call\","
        "\"ts\":0.000,\"dur\":10.000,\"args\":{\"call\":\"TQ560_OpenDevice(0) = 0\","
        "\"result\":0,\"line\":2}},\n"
        "{\"ph\":\"M\",\"pid\":1,\"tid\":2,\"name\":\"thread_name\",\"args\":{\"name\":\"t2\"}},\n"
        "{\"ph\":\"X\",\"pid\":1,\"tid\":1,\"name\":\"TQ560_BoardInfo\",\"cat\":\"failed\","
        "\"ts\":20.500,\"dur\":2.250,\"cname\":\"terrible\",\"args\":{\"call\":"
        "\"TQ560_BoardInfo(0,\\\"x\\\\\\\"y\\\") = -1\",\"result\":-1,\"line\":4}},\n"
        "{\"ph\":\"X\",\"pid\":1,\"tid\":1,\"name\":\"TQ560_DI\",\"cat\":\"call,repeated\","
        "\"ts\":30.000,\"dur\":0.400,\"args\":{\"call\":\"TQ560_DI(0) = 7\",\"result\":7,"
        "\"line\":5,\"count\":10}},\n"
        "{\"ph\":\"X\",\"pid\":1,\"tid\":1,\"name\":\"TQ560_DI\",\"cat\":\"call\","
        "\"ts\":100.000,\"dur\":1.000,\"args\":{\"call\":\"TQ560_DI(0) = 8\",\"result\":8,"
        "\"line\":8}},\n"
        // Its session's last moment: the end of the call at 100 µs.
        "{\"ph\":\"X\",\"pid\":1,\"tid\":2,\"name\":\"TQ560_CNT_RD\",\"cat\":\"never returned\","
        "\"ts\":20.000,\"dur\":81.000,\"cname\":\"bad\",\"args\":{\"call\":"
        "\"10.000020000 t2 started TQ560_CNT_RD(0,*)\",\"line\":3,\"returned\":false}},\n"
        "{\"ph\":\"M\",\"pid\":2,\"tid\":0,\"name\":\"process_name\",\"args\":{\"name\":"
        "\"session 2\"}},\n"
        "{\"ph\":\"M\",\"pid\":2,\"tid\":1,\"name\":\"thread_name\",\"args\":{\"name\":\"t1\"}},\n"
        "{\"ph\":\"X\",\"pid\":2,\"tid\":1,\"name\":\"TQ560_DI\",\"cat\":\"call\","
        "\"ts\":10000000.000,\"dur\":1.000,\"args\":{\"call\":\"TQ560_DI(0) = 9\",\"result\":9,"
        "\"line\":10}}\n"
        "]}\n");
}

TEST(Timeline, AnEmptyRecordingIsAnEmptyTraceAndABadLineIsNamed) {
    // Events are joined by a comma and a line break, with a break after the opening bracket and
    // another before the closing one. With no events those two breaks meet, which leaves the blank
    // line.
    EXPECT_EQ(timelineOf(""), "{\"traceEvents\":[\n\n]}\n");
    std::istringstream in("1.000000000 t1 0.000001000 TQ560_DI(0) = 5\nnonsense\n");
    std::ostringstream out;
    ParseError error;
    EXPECT_FALSE(writeTimeline(in, out, error));
    EXPECT_EQ(error.lineNumber, 2);
}

}  // namespace
}  // namespace tq560::recording
