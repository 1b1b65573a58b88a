#include "export_commands.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "csv_export.h"
#include "report.h"

namespace tq560::recording {
namespace {

constexpr int kError = 2;

struct Arguments {
    std::string input;
    std::optional<std::string> output;
};

std::optional<Arguments> parse(int argc, char** argv) {
    Arguments a;
    for (int i = 0; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "-o" && i + 1 < argc && !a.output) {
            a.output = argv[++i];
        } else if (a.input.empty() && !word.empty() && word != "-o") {
            a.input = word;
        } else {
            return std::nullopt;
        }
    }
    if (a.input.empty()) return std::nullopt;
    return a;
}

using Writer = std::function<std::optional<ParseError>(std::istream&, std::ostream&)>;

int run(int argc, char** argv, const char* usage, const Writer& write) {
    const auto args = parse(argc, argv);
    if (!args) {
        std::fprintf(stderr, "usage: %s\n", usage);
        return kError;
    }
    std::ifstream in(args->input, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tq560-recording: cannot read %s\n", args->input.c_str());
        return kError;
    }
    std::optional<ParseError> error;
    if (args->output) {
        // Written next to its place and renamed, so that a failed run leaves
        // no half page under the name asked for.
        const std::string partial = *args->output + ".partial";
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            if (!out) {
                std::fprintf(stderr, "tq560-recording: cannot write %s\n", partial.c_str());
                return kError;
            }
            error = write(in, out);
            out.close();
            if (!error && !out) {
                std::fprintf(stderr, "tq560-recording: cannot write %s\n", partial.c_str());
                std::filesystem::remove(partial);
                return kError;
            }
        }
        std::error_code ec;
        if (error) {
            std::filesystem::remove(partial, ec);
        } else {
            std::filesystem::rename(partial, *args->output, ec);
            if (ec) {
                std::fprintf(stderr, "tq560-recording: cannot write %s: %s\n",
                             args->output->c_str(), ec.message().c_str());
                std::filesystem::remove(partial, ec);
                return kError;
            }
        }
    } else {
        error = write(in, std::cout);
        std::cout.flush();
    }
    if (error) {
        std::fprintf(stderr, "tq560-recording: %s: line %lld: %s\n", args->input.c_str(),
                     static_cast<long long>(error->lineNumber), error->message.c_str());
        return kError;
    }
    return 0;
}

}  // namespace

int runReport(int argc, char** argv) {
    return run(argc, argv, "tq560-recording report <file> [-o <page.html>]",
               [&](std::istream& in, std::ostream& out) {
                   std::string name;
                   for (int i = 0; i < argc; ++i) {
                       if (std::string(argv[i]) == "-o") {
                           ++i;
                       } else {
                           name = std::filesystem::path(argv[i]).filename().string();
                       }
                   }
                   return writeReport(in, name, out);
               });
}

int runCsv(int argc, char** argv) {
    return run(argc, argv, "tq560-recording csv <file> [-o <readings.csv>]",
               [](std::istream& in, std::ostream& out) { return writeReadingsCsv(in, out); });
}

}  // namespace tq560::recording
