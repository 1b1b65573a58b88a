/*
 * Settles both output paths from one decision, the report's. A path given on the command line is
 * taken as it is, with neither its folder checked nor made. Otherwise the documents folder must be
 * found and the subfolder made, and either step failing ends the call with a line in `error`.
 */
#include "output_files.h"

#include <system_error>

#include "session_platform.h"
#include "system_message.h"
#include "utf8_path.h"

namespace tq560::selftest {

namespace fs = std::filesystem;

std::optional<OutputFiles> outputFiles(const std::string& reportOption, const std::string& stamp,
                                       std::string& error) {
    fs::path report;
    if (!reportOption.empty()) {
        report = platform::pathFromUtf8(reportOption);
    } else {
        // The documents folder as tq560-recording finds it.
        const fs::path documents = recording::documentsFolder();
        if (documents.empty()) {
            error = "cannot tell your documents folder; name the report with --report";
            return std::nullopt;
        }
        const fs::path folder = documents / "TQ560 self-tests";
        std::error_code ec;
        // An existing folder is no error here, so the second run passes like the first.
        fs::create_directories(folder, ec);
        if (ec) {
            error = "cannot make " + platform::utf8Of(folder) + ": " + platform::errorMessage(ec);
            return std::nullopt;
        }
        report = folder / platform::pathFromUtf8("selftest-" + stamp + ".html");
    }
    fs::path recordingFile = report;
    // Swaps only the last extension: "selftest-20250102-030405.html" gives
    // "selftest-20250102-030405.recording.txt". A report named without an extension has this one
    // added.
    recordingFile.replace_extension(platform::pathFromUtf8(".recording.txt"));
    return OutputFiles{report, recordingFile};
}

}  // namespace tq560::selftest
