// A dialog as data: size and font, caption, window style, and one row per
// control, positions and sizes in dialog units. Template order is tab order.
#pragma once

#include <string_view>
#include <vector>

namespace ui {

enum class ControlKind {
    PushButton,
    GroupBox,
    StaticText,
    EditBox,
    CheckBox,     // automatic: toggles itself before the click is reported
    RadioButton,  // automatic: moves the mark within its group first
    ComboBox,     // drop-down with an edit field, unsorted
    ListView,     // report view, unsorted, bordered
    HScrollBar,
    ColourPatch,  // text-less static with a raised double border
    SunkenFrame,  // text-less static with a sunken edge
    StaticIcon,   // shows an icon resource named by its number
};

// Control style bits.
namespace cs {
constexpr unsigned kTabStop = 1u << 0;
constexpr unsigned kGroup = 1u << 1;          // starts a radio group
constexpr unsigned kDefaultButton = 1u << 2;  // Enter's target
constexpr unsigned kReadOnly = 1u << 3;
constexpr unsigned kCentre = 1u << 4;
constexpr unsigned kBorder = 1u << 5;
}  // namespace cs

// Window style bits.
namespace ws {
constexpr unsigned kTitleBar = 1u << 0;
constexpr unsigned kSystemMenu = 1u << 1;  // and with it the close box
constexpr unsigned kMinimizeBox = 1u << 2;
constexpr unsigned kModalFrame = 1u << 3;  // fixed size
constexpr unsigned kAppWindow = 1u << 4;   // its own task bar entry
}  // namespace ws

// Alignment of a report list's column.
enum class ColumnAlign { Left, Right, Centre };

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view text;
    int x, y, cx, cy;
    unsigned style = 0;
    // Entries a combo box gets from the default initialisation, in order.
    std::vector<std::string_view> initData = {};
};

struct DialogTemplate {
    int id;
    int cx, cy;
    std::string_view fontFace;
    int fontPoints;
    std::string_view caption;
    unsigned style;
    std::vector<ControlTemplate> controls;

    const ControlTemplate* find(int controlId) const;
};

}  // namespace ui
