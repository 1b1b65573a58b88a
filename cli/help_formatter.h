// The command lines read with CLI11 (tq560-recording, tq560-selftest): their
// help laid out as GNU programs lay theirs out and help2man reads it, and
// their errors in one form.
#pragma once

#include <CLI/CLI.hpp>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "printed.h"

namespace tq560::cli {

// The width of a help's lines, as a terminal of 80 columns shows them
// without a line of its own for the last character.
inline constexpr std::size_t kHelpColumns = 79;

// `text` with each of its lines longer than `columns` broken at its spaces,
// the lines that makes indented by `hangingIndent` spaces. Line feeds
// already in it stay; a word longer than a line stays whole.
std::string wrapped(std::string_view text, std::size_t columns = kHelpColumns,
                    std::size_t hangingIndent = 0);

// The usage first, where help2man looks for it; then what the program or
// command does, its arguments, its options and its commands in two columns
// wrapped to kHelpColumns, and the footer (its exit status). Set with
// useSuiteHelp.
class HelpFormatter : public CLI::Formatter {
public:
    HelpFormatter();

    // A usage of our own (GNU's "Usage:" and "  or:" lines), where CLI11's
    // would say less.
    std::map<const CLI::App*, std::string> usages;
    // What a command does, in its own help, in place of its line in the
    // program's list of commands.
    std::map<const CLI::App*, std::string> details;

    std::string make_usage(const CLI::App* app, std::string name) const override;
    std::string make_help(const CLI::App* app, std::string name,
                          CLI::AppFormatMode mode) const override;
    std::string make_option_desc(const CLI::Option* option) const override;
    std::string make_subcommand(const CLI::App* sub) const override;

private:
    std::string inColumn(const std::string& text) const;
};

// --help (alone, no -h) and --version as every program of the suite answers
// them, options GNU's alone (no /X on Windows), and the help laid out by the
// formatter returned. Before any other option, so that the two come first in
// the list.
std::shared_ptr<HelpFormatter> useSuiteHelp(CLI::App& app, std::string_view program);

// --help alone for a command (CLI11 also gives it -h).
void setHelpFlag(CLI::App& app);

// What a parse that ended in `e` prints: the help or the version on standard
// output (exit code 0), else the error, naming `command` when it is one.
Printed answerTo(const CLI::ParseError& e, const CLI::App& app, std::string_view program,
                 std::string_view command = {});

}  // namespace tq560::cli
