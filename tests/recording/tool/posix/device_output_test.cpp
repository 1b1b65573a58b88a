// An output that is a pipe or a device (-o /dev/null, a FIFO a script reads)
// is written into as it is, never replaced by a finished file renamed over it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "commands.h"

namespace tq560::recording {
namespace {

namespace fs = std::filesystem;

TEST(AnOutputThatIsAPipe, IsWrittenIntoAndStaysAPipe) {
    const fs::path dir = fs::temp_directory_path() / ("tq560-fifo-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "r.txt", std::ios::binary)
        << "tq560-recording 2 program \"ts_tq560\" bits 64\n"
           "10.000000000 t1 0.000010000 TQ560_OpenDevice(0) = 0\n"
           "10.000030000 t1 0.000002000 TQ560_AD(0,0,2,0,10) = 2048\n";
    const fs::path fifo = dir / "out";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    // The test holds the pipe open for writing too, so that its reading end
    // opens at once and sees the end only once the command is done, whatever
    // the command did.
    const int held = open(fifo.c_str(), O_RDWR);
    ASSERT_GE(held, 0);
    const int reading = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reading, 0);
    fcntl(reading, F_SETFL, fcntl(reading, F_GETFL) & ~O_NONBLOCK);
    std::future<std::string> read = std::async(std::launch::async, [reading] {
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(reading, buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        close(reading);
        return text;
    });
    const FileAndOutput files{(dir / "r.txt").string(), fifo.string()};
    const int commandResult = timelineCommand(files);
    close(held);
    const std::string got = read.get();

    EXPECT_EQ(commandResult, 0);
    EXPECT_NE(got.find("TQ560_AD(0,0,2,0,10)"), std::string::npos) << got;
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(fs::exists(dir / "out.partial"));
    fs::remove_all(dir);
}

}  // namespace
}  // namespace tq560::recording
