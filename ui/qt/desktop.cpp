#include "desktop.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace ui {
namespace {

struct Startup {
    std::string line;
    // What the toolkit said on the way; passed on once it has started.
    std::vector<QString> held;
};

Startup* gStartup = nullptr;

void holdOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        gStartup->held.push_back(qFormatLogMessage(type, context, message));
        return;
    }
    // The platform could not start: its own lines and an abort tell a user less.
    std::fputs(gStartup->line.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(kNoDesktopExitCode);
}

}  // namespace

std::unique_ptr<QApplication> applicationOrExit(int& argc, char** argv, const std::string& program,
                                                const std::string& consoleProgram) {
    Startup startup;
    startup.line = program + ": needs a desktop to show its window, and none can be reached (" +
                   consoleProgram + " works without one)\n";
    gStartup = &startup;
    const QtMessageHandler previous = qInstallMessageHandler(holdOrGiveUp);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    gStartup = nullptr;
    for (const QString& message : startup.held)
        std::fprintf(stderr, "%s\n", qUtf8Printable(message));
    return app;
}

}  // namespace ui
