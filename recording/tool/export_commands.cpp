#include "export_commands.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "csv_export.h"
#include "report.h"
#include "standard_error.h"
#include "system_message.h"
#include "utf8_path.h"

namespace tq560::recording {
namespace {

namespace fs = std::filesystem;

constexpr int kError = 2;

struct Arguments {
    std::string input;
    std::optional<std::string> output;
};

std::optional<Arguments> parse(const std::vector<std::string>& args) {
    Arguments a;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "-o" && i + 1 < args.size() && !a.output) {
            a.output = args[++i];
        } else if (a.input.empty() && !word.empty() && word != "-o") {
            a.input = word;
        } else {
            return std::nullopt;
        }
    }
    if (a.input.empty()) return std::nullopt;
    return a;
}

using Writer =
    std::function<std::optional<ParseError>(std::istream&, std::ostream&, const std::string& name)>;

void fail(const std::string& line) { platform::writeErrorLine("tq560-recording: " + line); }

int run(const std::vector<std::string>& words, const char* usage, const Writer& write) {
    const auto args = parse(words);
    if (!args) {
        platform::writeErrorLine(std::string("usage: ") + usage);
        return kError;
    }
    const fs::path input = platform::pathFromUtf8(args->input);
    const std::u8string file = input.filename().u8string();
    const std::string name(file.begin(), file.end());
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        fail("cannot read " + args->input);
        return kError;
    }
    std::optional<ParseError> error;
    if (args->output) {
        // Written next to its place and renamed, so that a failed run leaves
        // no half page under the name asked for.
        const fs::path output = platform::pathFromUtf8(*args->output);
        fs::path partial = output;
        partial += ".partial";
        std::error_code ec;
        {
            std::ofstream out(partial, std::ios::binary | std::ios::trunc);
            if (!out) {
                fail("cannot write " + *args->output + ".partial");
                return kError;
            }
            error = write(in, out, name);
            out.close();
            if (!error && !out) {
                fail("cannot write " + *args->output + ".partial");
                fs::remove(partial, ec);
                return kError;
            }
        }
        if (error) {
            fs::remove(partial, ec);
        } else {
            fs::rename(partial, output, ec);
            if (ec) {
                fail("cannot write " + *args->output + ": " + platform::errorMessage(ec));
                fs::remove(partial, ec);
                return kError;
            }
        }
    } else {
        error = write(in, std::cout, name);
        std::cout.flush();
    }
    if (error) {
        fail(args->input + ": line " + std::to_string(error->lineNumber) + ": " + error->message);
        return kError;
    }
    return 0;
}

}  // namespace

int runReport(const std::vector<std::string>& args) {
    return run(args, "tq560-recording report <file> [-o <page.html>]",
               [](std::istream& in, std::ostream& out, const std::string& name) {
                   return writeReport(in, name, out);
               });
}

int runCsv(const std::vector<std::string>& args) {
    return run(args, "tq560-recording csv <file> [-o <readings.csv>]",
               [](std::istream& in, std::ostream& out, const std::string&) {
                   return writeReadingsCsv(in, out);
               });
}

}  // namespace tq560::recording
