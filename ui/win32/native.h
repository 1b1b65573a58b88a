// What the shared dialog layer calls the Win32 back end's own types. No
// <windows.h> here: the panel's code names the platform's constants itself
// (ui::IDOK, ui::SB_LINELEFT, ...), which the header's macros would clobber.
#pragma once

#include <memory>

struct HWND__;
struct HICON__;

namespace ui {

using NativeWindow = HWND__*;

// An icon handle; one the program made is destroyed with its last copy.
class Icon {
public:
    Icon() = default;
    // Takes ownership of `handle`.
    static Icon adopt(HICON__* handle);
    HICON__* handle() const { return handle_.get(); }
    bool isNull() const { return !handle_; }
    friend bool operator==(const Icon& a, const Icon& b) { return a.handle() == b.handle(); }

private:
    std::shared_ptr<HICON__> handle_;
};

}  // namespace ui
