/*
 * Assembles a help text from pieces in a fixed order: usage, the program's own description, the
 * library's places, options, exit status, environment. boardProgramHelp takes the library part
 * from boardLibraryText, which can also be called alone. Nothing is wrapped here, so the line
 * breaks in the literals are the final ones.
 */
#include "board_program_help.h"

#include "device_library.h"

namespace tq560::cli {

std::string boardLibraryText() {
    // An empty install folder selects the wording with one place. The names must fit the fixed
    // breaks to keep 79 characters a line: in the first wording 60 characters surround the file
    // name, which leaves it 19, and 46 follow the folder, which leaves it 33.
    return *kInstallLibraryFolder != '\0'
               ? "It loads the board library, " + std::string(kLibraryFileName) +
                     ", from its own folder, then from\n" + kInstallLibraryFolder +
                     " from there (the installed layout), never from\n"
                     "the current folder: the board maker's library, or the suite's simulated\n"
                     "board.\n"
               : "It loads the board library, " + std::string(kLibraryFileName) +
                     ", from its own folder only: the\n"
                     "board maker's library, or the suite's simulated board.\n";
}

std::string boardProgramHelp(const BoardProgram& program) {
    std::string text = "Usage: " + std::string(program.name) + " [--help | --version]\n\n";
    // The description brings its own last line feed; the one added after it makes the blank line.
    text += program.about;
    text += "\n";
    text += boardLibraryText();
    text += program.window
                ? "It takes no arguments but the two options below; any other is ignored\n"
                  "(on Linux, Qt reads its own, such as -platform).\n"
                : "It takes no arguments but the two options below; any other is ignored.\n";
    text +=
        "\n"
        "Options:\n"
        "  --help             print this help and exit\n"
        "  --version          print the name and version and exit\n"
        "\n"
        "Exit status:\n";
    // The codes are only described here, so a program that changes its own needs this text changed
    // too.
    text += program.window ? "  0  the window was closed\n"
                             "  2  the board library, or one of its functions, is missing, or no\n"
                             "     desktop can be reached\n"
                           : "  0  the walk-through ended (also when no board opened)\n"
                             "  2  the board library, or one of its functions, is missing\n";
    text +=
        "\n"
        "Environment:\n"
        "  TQ560SIM_SCENARIO  what goes wrong on the simulated board, a comma-separated\n"
        "                     list (a later item overrides an earlier one): noboard,\n"
        "                     scanfail, overflow=N, freq=HZ, nosignal, freqhang, dead=N,\n"
        "                     latency=MS, boardinfo=N, replay=FILE (with timing)\n"
        "  TQ560SIM_TRACE     a file to which the simulated board appends one line per\n"
        "                     call\n";
    return text;
}

}  // namespace tq560::cli
