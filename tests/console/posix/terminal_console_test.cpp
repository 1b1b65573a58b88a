/*
 * Runs TerminalConsole on real descriptors, pipes for redirected input and output and a
 * pseudo-terminal for interactive use. The test holds the other end of each: it writes keys into
 * one, reads text or the bell from another, and reads the terminal's attributes through the slave
 * side. The console changes the terminal and a signal handler while it lives, so the last test
 * records both before creating it and compares them after its scope ends.
 */
#include "terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "key_decoder.h"

namespace tq560 {
namespace {

// Both ends of a pipe, closed on scope exit.
struct Pipe {
    Pipe() { EXPECT_EQ(pipe(fds), 0); }
    ~Pipe() {
        closeWrite();
        if (fds[0] >= 0) close(fds[0]);
    }
    void closeWrite() {
        if (fds[1] >= 0) close(fds[1]);
        // Marks the end as closed, so that the destructor does not close the same number again
        // after a test has called this.
        fds[1] = -1;
    }
    void write(const std::string& bytes) {
        ASSERT_EQ(::write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    // What is in the pipe right now, without waiting for more.
    std::string drain() {
        std::string got;
        pollfd p{fds[0], POLLIN, 0};
        char buf[256];
        // A timeout of 0 makes poll return at once, so an empty pipe ends the loop instead of
        // blocking in read.
        while (poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) {
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
        return got;
    }
    int readEnd() const { return fds[0]; }
    int writeEnd() const { return fds[1]; }
    int fds[2] = {-1, -1};
};

struct Pty {
    Pty() { EXPECT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0); }
    ~Pty() {
        close(master);
        close(slave);
    }
    void type(const std::string& bytes) const {
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    termios attributes() const {
        termios t{};
        EXPECT_EQ(tcgetattr(slave, &t), 0);
        return t;
    }
    int master = -1;
    int slave = -1;
};

// Compared field by field, since a memcmp of the whole structure would also compare any padding
// bytes.
bool sameAttributes(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

void (*handlerOf(int signalNumber))(int) {
    struct sigaction current {};
    // A null new action only asks for the current one and leaves the handler in place.
    sigaction(signalNumber, nullptr, &current);
    return current.sa_handler;
}

TEST(TerminalConsoleTest, PipedInputIsOneKeyPerByteAndAnswersEscOnceEnded) {
    Pipe in;
    Pipe out;
    in.write("\x1b[Az");
    // Closed before reading, so the console meets the end of input after the fourth byte instead
    // of waiting for more.
    in.closeWrite();
    TerminalConsole console(in.readEnd(), out.writeEnd());

    EXPECT_FALSE(console.readsTerminal());
    std::vector<int> keys;
    // Six reads for four bytes: the arrow's bytes arrive singly as 27, '[' and 'A', then 'z', and
    // the last two reads answer Esc because the input has ended.
    for (int i = 0; i < 6; ++i) keys.push_back(console.readKey());
    EXPECT_EQ(keys, (std::vector<int>{27, '[', 'A', 'z', 27, 27}));
}

TEST(TerminalConsoleTest, TextIsWrittenAtOnceAlsoWithoutLineFeed) {
    Pipe in;
    Pipe out;
    TerminalConsole console(in.readEnd(), out.writeEnd());

    console.print("Open Device Tq560........");
    // Drained between the two prints, so text held back until the line feed would be missing here.
    EXPECT_EQ(out.drain(), "Open Device Tq560........");
    console.print("error\n\a");
    EXPECT_EQ(out.drain(), "error\n\a");
}

TEST(TerminalConsoleTest, ToneOffAConsoleLastsItsLengthAndPutsNoBellIntoAPipe) {
    Pipe in;
    Pipe out;
    TerminalConsole console(in.readEnd(), out.writeEnd());

    const auto start = std::chrono::steady_clock::now();
    console.tone(1000, 40);
    // Only the lower bound is checked, as a busy machine may make the tone last longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
    EXPECT_EQ(out.drain(), "");
}

TEST(TerminalConsoleTest, ToneOffAConsoleRingsTheBellOnATerminalOutput) {
    Pipe in;
    Pty pty;
    // Only the output is a terminal here, so the bell must depend on the output and not on the
    // input.
    TerminalConsole console(in.readEnd(), pty.slave);

    console.tone(1000, 1);
    char got = 0;
    pollfd p{pty.master, POLLIN, 0};
    // Waits up to 5 s for the bell, so a missing one fails the test instead of blocking in read.
    ASSERT_EQ(poll(&p, 1, 5000), 1);
    ASSERT_EQ(read(pty.master, &got, 1), 1);
    EXPECT_EQ(got, '\a');
}

TEST(TerminalConsoleTest, TerminalReadsKeysRawAndIsRestoredAfterwards) {
    Pty pty;
    const termios before = pty.attributes();
    const auto termHandlerBefore = handlerOf(SIGTERM);
    {
        TerminalConsole console(pty.slave, pty.slave);
        ASSERT_TRUE(console.readsTerminal());

        const termios during = pty.attributes();
        // Both bits must be off: ICANON would hold keys back until a line is complete, and ECHO
        // would show them on the screen.
        EXPECT_EQ(during.c_lflag & (ICANON | ECHO), 0u);
        EXPECT_NE(during.c_lflag & ISIG, 0u) << "Ctrl+C must still end the program";
        EXPECT_NE(handlerOf(SIGTERM), termHandlerBefore);

        // The arrow's remaining bytes answer no later wait; a key typed right
        // after Esc is a key of its own.
        pty.type("\x1b[Ax");
        EXPECT_EQ(console.readKey(), kExtendedKey);
        EXPECT_EQ(console.readKey(), 'x');
        pty.type("\x1bk");
        EXPECT_EQ(console.readKey(), 27);
        EXPECT_EQ(console.readKey(), 'k');
        // Nothing follows this Esc and the input stays open, so the console has to answer without
        // receiving another byte.
        pty.type("\x1b");
        EXPECT_EQ(console.readKey(), 27);
    }
    // The console was destroyed at the end of the scope above, so its destructor must have
    // restored both by now.
    EXPECT_TRUE(sameAttributes(pty.attributes(), before));
    EXPECT_EQ(handlerOf(SIGTERM), termHandlerBefore);
}

}  // namespace
}  // namespace tq560
