// The file that receives one line per device call. A run of identical lines
// (a program polling a measurement without pause makes millions) is written
// once, followed by a line saying how often it repeated.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace tq560::sim {

class TraceLog {
public:
    // Opens `path` for appending; nullptr and a one-line `error` when it
    // cannot be opened.
    static std::unique_ptr<TraceLog> open(const std::string& path, std::string& error);

    ~TraceLog();
    TraceLog(const TraceLog&) = delete;
    TraceLog& operator=(const TraceLog&) = delete;

    void write(const std::string& line);

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    explicit TraceLog(std::FILE* file);
    void writeRepeats();

    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string last_;
    std::int64_t repeats_ = 0;
};

}  // namespace tq560::sim
