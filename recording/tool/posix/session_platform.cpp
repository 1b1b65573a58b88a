#include "session_platform.h"

#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "system_message.h"

extern char** environ;

namespace tq560::recording {

const char* const kProgramSuffix = "";

namespace {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? std::filesystem::path(entry->pw_dir) : std::filesystem::path();
}

// XDG_DOCUMENTS_DIR from user-dirs.dirs, as xdg-user-dirs writes it: a
// quoted path, absolute or starting with $HOME.
std::filesystem::path xdgDocumentsFolder(const std::filesystem::path& home) {
    std::filesystem::path config;
    if (const char* value = std::getenv("XDG_CONFIG_HOME"); value && *value == '/') {
        config = value;
    } else {
        config = home / ".config";
    }
    std::ifstream in(config / "user-dirs.dirs");
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        const auto end = line.rfind('"');
        if (end < key.size()) return {};
        std::string value = line.substr(key.size(), end - key.size());
        if (value.rfind("$HOME", 0) == 0) {
            value.erase(0, 5);
            while (!value.empty() && value.front() == '/') value.erase(0, 1);
            return value.empty() ? home : home / value;
        }
        return value.rfind('/', 0) == 0 ? std::filesystem::path(value) : std::filesystem::path();
    }
    return {};
}

// Ignores one signal for as long as it lives, then puts its action back.
class IgnoredSignal {
public:
    explicit IgnoredSignal(int signal) : signal_(signal) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(signal_, &ignore, &previous_);
    }
    ~IgnoredSignal() { sigaction(signal_, &previous_, nullptr); }
    IgnoredSignal(const IgnoredSignal&) = delete;
    IgnoredSignal& operator=(const IgnoredSignal&) = delete;

private:
    int signal_;
    struct sigaction previous_ {};
};

}  // namespace

std::filesystem::path documentsFolder() {
    const std::filesystem::path home = homeFolder();
    if (home.empty()) return {};
    const std::filesystem::path xdg = xdgDocumentsFolder(home);
    return xdg.empty() ? home / "Documents" : xdg;
}

std::optional<int> runProgram(const std::filesystem::path& program,
                              const std::vector<std::string>& arguments,
                              const std::vector<std::pair<std::string, std::string>>& environment,
                              std::string& why) {
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    // As system() does: an interrupt from the terminal is the program's to
    // act on; this process outlives it and removes its scratch folder.
    const IgnoredSignal interrupt(SIGINT);
    const IgnoredSignal quit(SIGQUIT);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t child = 0;
    const int error = posix_spawn(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        why = platform::systemMessage(static_cast<unsigned long>(error));
        return std::nullopt;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            why = platform::systemMessage(static_cast<unsigned long>(errno));
            return std::nullopt;
        }
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

void writeOutputLine(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// No such thing here: the line on standard output is what the user sees.
void showMessageBox(const std::string&) {}

}  // namespace tq560::recording
