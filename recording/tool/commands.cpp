/*
 * Runs the tool's commands over recordings and returns their exit codes, with complaints going to
 * standard error. The report and the CSV share streamCommand, which writes straight to standard
 * output or a device, but builds a regular file under a partial name first. The summary and the
 * comparison make their whole text in memory, so a bad recording prints nothing to standard
 * output. A cut last line is only noted, after the command's output is done, and leaves the exit
 * code as it is.
 */
#include "commands.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "csv_export.h"
#include "recording_diff.h"
#include "recording_reader.h"
#include "report.h"
#include "standard_error.h"
#include "summary.h"
#include "system_message.h"
#include "tool_files.h"
#include "utf8_path.h"

namespace tq560::recording {

void complain(const std::string& text) { platform::writeErrorLine("tq560-recording: " + text); }

void complainAboutLine(const std::string& path, std::int64_t line, const std::string& message) {
    complain(path + ": line " + std::to_string(line) + ": " + message);
}

// Zero from cutLineAtEnd means there is nothing to note.
void noteCutLine(const std::string& path, std::istream& in) {
    if (const std::int64_t cut = cutLineAtEnd(in)) complain(path + ": " + cutLineNotice(cut));
}

namespace {

// Writes the whole output into `out`, which is the user's own (standard
// output, a device, a pipe): what it got cannot be taken back.
int streamInto(const std::string& input, std::istream& in, std::ostream& out,
               const std::string& outputName, const StreamWriter& write) {
    ParseError error;
    const bool ok = write(in, out, error);
    // Flushed before the stream is tested, so that a write failing only when the buffer empties is
    // still noticed. A bad input line is named ahead of a failed write.
    out.flush();
    if (!ok) {
        complainAboutLine(input, error.lineNumber, error.message);
        return kFileError;
    }
    if (!out) {
        complain("cannot write " + outputName);
        return kFileError;
    }
    noteCutLine(input, in);
    return 0;
}

// A device or a pipe (-o /dev/null, a FIFO) already exists and is no file:
// renaming a finished output over it would put a plain file in its place.
bool isExistingNonFile(const std::filesystem::path& path) {
    // A path whose status cannot be read counts as no device and takes the partial-file route. So
    // does a directory, where the rename then fails and is reported.
    std::error_code unknown;
    const std::filesystem::file_status status = std::filesystem::status(path, unknown);
    return !unknown && std::filesystem::exists(status) &&
           !std::filesystem::is_regular_file(status) && !std::filesystem::is_directory(status);
}

}  // namespace

int streamCommand(const std::string& input, const std::string& output, const StreamWriter& write) {
    std::ifstream in = openInput(input);
    if (!in) {
        complain("cannot read " + input);
        return kFileError;
    }
    if (output.empty()) return streamInto(input, in, std::cout, "the output", write);
    if (isExistingNonFile(platform::pathFromUtf8(output))) {
        std::ofstream device = openOutput(output);
        if (!device) {
            complain("cannot write " + output);
            return kFileError;
        }
        return streamInto(input, in, device, output, write);
    }
    ParseError error;
    const std::filesystem::path whole = platform::pathFromUtf8(output);
    std::filesystem::path partial = whole;
    // In the same folder as the output, so that the rename stays on one volume. Until that rename
    // an earlier output keeps its content, whatever goes wrong.
    partial += ".partial";
    const std::string partialName = output + ".partial";
    std::error_code ignored;
    bool ok = false;
    {
        std::ofstream file = openOutput(partialName);
        if (!file) {
            complain("cannot write " + partialName);
            return kFileError;
        }
        ok = write(in, file, error);
        // Closing writes out what is still buffered, so the stream is tested after it: a full disk
        // may show only here. The file must also be closed before it is removed or renamed, which
        // Windows can refuse for an open one.
        file.close();
        if (ok && !file) {
            complain("cannot write " + partialName);
            std::filesystem::remove(partial, ignored);
            return kFileError;
        }
    }
    if (!ok) {
        std::filesystem::remove(partial, ignored);
        complainAboutLine(input, error.lineNumber, error.message);
        return kFileError;
    }
    std::error_code renamed;
    // Replaces an existing output with the finished one; if that fails, the partial file is
    // removed as well.
    std::filesystem::rename(partial, whole, renamed);
    if (renamed) {
        complain("cannot write " + output + ": " + platform::errorMessage(renamed));
        std::filesystem::remove(partial, ignored);
        return kFileError;
    }
    noteCutLine(input, in);
    return 0;
}

// A writer of the kind that gives the first bad line, if any, as streamCommand takes it.
template <class Write>
StreamWriter reportingLine(Write write) {
    // Turns the result round: the writer returns nothing on success and the bad line on failure,
    // while streamCommand expects true on success and the line in `error`.
    return [write](std::istream& in, std::ostream& out, ParseError& error) {
        const std::optional<ParseError> bad = write(in, out);
        if (bad) error = *bad;
        return !bad;
    };
}

int reportCommand(const FileAndOutput& files) {
    // The page names the file alone.
    const std::string name = platform::utf8Of(platform::pathFromUtf8(files.input).filename());
    return streamCommand(files.input, files.output,
                         reportingLine([name](std::istream& in, std::ostream& out) {
                             return writeReport(in, name, out);
                         }));
}

int csvCommand(const FileAndOutput& files) {
    return streamCommand(files.input, files.output, reportingLine(writeReadingsCsv));
}

int summaryCommand(const std::string& file) {
    std::ifstream in = openInput(file);
    if (!in) {
        complain("cannot read " + file);
        return kFileError;
    }
    ParseError error;
    // The text is complete before any of it is printed; no text means a line that could not be
    // parsed.
    const auto text = summarize(in, error);
    if (!text) {
        complainAboutLine(file, error.lineNumber, error.message);
        return kFileError;
    }
    std::fputs(text->c_str(), stdout);
    std::fflush(stdout);
    noteCutLine(file, in);
    return 0;
}

// Returns 0 when the recordings hold the same calls, 1 when they differ and kFileError when either
// cannot be read or parsed.
int diffCommand(const std::string& aFile, const std::string& bFile) {
    const std::string args[] = {aFile, bFile};
    std::ifstream a = openInput(args[0]);
    if (!a) {
        complain("cannot read " + args[0]);
        return kFileError;
    }
    std::ifstream b = openInput(args[1]);
    ParseError error;
    bool inB = false;
    if (!b) {
        // a's own fault, if it has one, is named first.
        std::istringstream none;
        // Comparing with an empty stream still reads a, so a bad line in it is reported; otherwise
        // the complaint is that b cannot be read.
        if (!differences(a, none, error, inB)) {
            complainAboutLine(args[0], error.lineNumber, error.message);
        } else {
            complain("cannot read " + args[1]);
        }
        return kFileError;
    }
    const auto text = differences(a, b, error, inB);
    if (!text) {
        // inB tells which of the two recordings the bad line is in, and so whose name goes with
        // its number.
        complainAboutLine(args[inB ? 1 : 0], error.lineNumber, error.message);
        return kFileError;
    }
    // Empty text is a result, no differences, unlike the missing text handled above.
    std::fputs(text->empty() ? "the recordings hold the same calls\n" : text->c_str(), stdout);
    std::fflush(stdout);
    noteCutLine(args[0], a);
    noteCutLine(args[1], b);
    return text->empty() ? 0 : 1;
}

}  // namespace tq560::recording
