/*
 * Checks how words are quoted for a Windows command line, one by one and then joined, against the
 * text expected for each.
 */
#include "win32/argument_quoting.h"

#include <gtest/gtest.h>

namespace tq560::recording {
namespace {

// Backslashes count only before a quote: the word a\"b has one, which is doubled, and one more
// escapes the quote, making three. A closing quote doubles those before it too.
struct Quoting {
    const char* word;
    const char* quoted;
};

// The cases that part the rules of CommandLineToArgvW from naive quoting.
constexpr Quoting kQuotings[] = {
    {"ts_tq560.exe", "ts_tq560.exe"},
    {"", "\"\""},
    {"C:\\Program Files\\TQ560 Suite\\ORMUX.exe", "\"C:\\Program Files\\TQ560 Suite\\ORMUX.exe\""},
    {"C:\\no\\blank\\", "C:\\no\\blank\\"},
    {"C:\\a folder\\", "\"C:\\a folder\\\\\""},
    {"say \"hi\"", "\"say \\\"hi\\\"\""},
    {"a\\\"b", "\"a\\\\\\\"b\""},
    {"tab\there", "\"tab\there\""},
    {"bänk 字", "\"bänk 字\""},
};

TEST(ArgumentQuoting, EachWordAsCommandLineToArgvWReadsItBack) {
    for (const Quoting& q : kQuotings) EXPECT_EQ(quoteArgument(q.word), q.quoted) << q.word;
}

TEST(ArgumentQuoting, WordsJoinedByOneBlank) {
    EXPECT_EQ(commandLine({"p.exe", "-o", "C:\\my file.txt", ""}),
              "p.exe -o \"C:\\my file.txt\" \"\"");
}

}  // namespace
}  // namespace tq560::recording
