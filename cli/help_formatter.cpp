/*
 * Shapes CLI11's help, usage and version output for the command line programs. useSuiteHelp
 * installs a HelpFormatter in the app, and CLI11 then calls its make_ methods when help is asked
 * for. These look up texts in usages and details by the app's address, fall back to CLI11's own,
 * and pass long text through wrapped. answerTo turns the exception that ends a parse into the text
 * and exit code to give.
 */
#include "help_formatter.h"

#include <algorithm>
#include <sstream>

#include "standard_options.h"

namespace tq560::cli {
namespace {

constexpr const char* kHelpAbout = "print this help and exit";

void wrapLine(std::string_view line, std::size_t columns, std::size_t hangingIndent,
              std::string& text) {
    const auto trimmedEnd = [](std::string_view part) {
        // For a part of blanks alone, npos + 1 wraps to 0 and the result is empty.
        return part.substr(0, part.find_last_not_of(' ') + 1);
    };
    // The sizes are unsigned: without the test, an indent wider than the line would wrap to a huge
    // width.
    const std::size_t continued = columns > hangingIndent ? columns - hangingIndent : 1;
    while (line.size() > columns) {
        // The search includes the index just past the width, so a part may fill it exactly: with
        // 10 columns, "alpha beta gamma" breaks at index 10, after "alpha beta".
        std::size_t space = line.rfind(' ', columns);
        // The line's own indent is no place to break; a word longer than
        // the line stays whole.
        if (space == std::string_view::npos || space < line.find_first_not_of(' ')) {
            space = line.find(' ', columns);
        }
        if (space == std::string_view::npos) break;
        // With only blanks left, min turns npos into the remaining length; substr then gives an
        // empty rest instead of throwing.
        const std::string_view rest = line.substr(space).substr(
            std::min(line.substr(space).find_first_not_of(' '), line.size() - space));
        if (rest.empty()) break;
        text += trimmedEnd(line.substr(0, space));
        text += '\n';
        text.append(hangingIndent, ' ');
        line = rest;
        columns = continued;
    }
    text += trimmedEnd(line);
}

}  // namespace

std::string wrapped(std::string_view text, std::size_t columns, std::size_t hangingIndent) {
    std::string result;
    // The test is <= so that a text ending in a line feed still passes its empty last line and
    // leaves through the break below.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        wrapLine(text.substr(start, end - start), columns, hangingIndent, result);
        if (end == text.size()) break;
        result += '\n';
        start = end + 1;
    }
    return result;
}

HelpFormatter::HelpFormatter() {
    column_width(24);
    label("Positionals", "Arguments");
    label("SUBCOMMAND", "COMMAND");
    // The usage says what is required.
    label("REQUIRED", "");
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
    const auto own = usages.find(app);
    return own != usages.end() ? own->second : CLI::Formatter::make_usage(app, name);
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
    if (mode == CLI::AppFormatMode::Sub) return CLI::Formatter::make_help(app, name, mode);
    const auto own = details.find(app);
    // An entry in details must end in its own line feed; only the app's description has one added.
    std::string text = make_usage(app, name) + "\n" +
                       wrapped(own != details.end() ? own->second : app->get_description() + "\n");
    text += make_positionals(app) + make_groups(app, mode) + make_subcommands(app, mode);
    const std::string footer = make_footer(app);
    return footer.empty() ? text : text + "\n" + footer;
}

// CLI11 puts each line of a description in the second column.
std::string HelpFormatter::inColumn(const std::string& text) const {
    // At least one column is left, since the unsigned difference would otherwise wrap.
    const std::size_t column = get_column_width();
    return wrapped(text, kHelpColumns > column ? kHelpColumns - column : 1);
}

std::string HelpFormatter::make_option_desc(const CLI::Option* option) const {
    return inColumn(CLI::Formatter::make_option_desc(option));
}

std::string HelpFormatter::make_subcommand(const CLI::App* sub) const {
    std::ostringstream out;
    CLI::detail::format_help(out, sub->get_display_name(true), inColumn(sub->get_description()),
                             get_column_width());
    return out.str();
}

// The caller gets the same object the app holds, so entries added to it afterwards still reach the
// help.
std::shared_ptr<HelpFormatter> useSuiteHelp(CLI::App& app, std::string_view program) {
    auto formatter = std::make_shared<HelpFormatter>();
    app.formatter(formatter);
    // The options are GNU's on every system: on Windows too a leading slash
    // begins a path (Wine's and MSYS's), never an option.
    app.allow_windows_style_options(false);
    setHelpFlag(app);
    std::string version = versionText(program);
    // This relies on versionText ending in a line feed; answerTo prints the text with it.
    version.pop_back();  // CLI11 ends the line itself
    app.set_version_flag("--version", version, "print the name and version and exit");
    return formatter;
}

// Replaces CLI11's default flag, so -h is not accepted beside --help.
void setHelpFlag(CLI::App& app) { app.set_help_flag("--help", kHelpAbout); }

Printed answerTo(const CLI::ParseError& e, const CLI::App& app, std::string_view program,
                 std::string_view command) {
    // Requests for help and version also arrive as ParseErrors, so they are picked out before the
    // rest becomes a usage error.
    if (dynamic_cast<const CLI::CallForHelp*>(&e)) return {0, app.help(), ""};
    if (dynamic_cast<const CLI::CallForVersion*>(&e)) return {0, versionText(program), ""};
    return usageError(program, command, e.what());
}

}  // namespace tq560::cli
