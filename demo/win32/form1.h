// Form1 built from Win32 controls: the same handlers as the Qt form, on a
// top-level window of class "TForm1" with standard child controls.
#pragma once

#include <windows.h>

#include <string>

#include "device.h"
#include "form1_handlers.h"
#include "form1_window.h"
#include "form_hooks.h"

namespace tq560 {

class TForm1 : public Form1Window, private Form1Controls {
public:
    // Control ids, clear of IDOK and IDCANCEL, which the dialog keys send.
    enum ControlId : int {
        kButton1Id = 101,  // Button1..Button8: 101..108
        kEdit1Id = 201,    // Edit1..Edit3: 201..203
        kMemo1Id = 301,
    };
    static constexpr UINT_PTR kTimer1Id = 1;
    static constexpr const wchar_t* kClassName = L"TForm1";

    // Creates the window and its controls, then opens the board (FormCreate).
    // The window is not shown yet; destroying it closes the board.
    TForm1(HINSTANCE instance, Device& device, FormHooks hooks = {});
    ~TForm1();

    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    // Shows the form and puts the focus on its first enabled control.
    void show(int showCommand);

    // The form's window (null if it could not be created) and its controls.
    HWND Form1 = nullptr;
    HWND memo1 = nullptr;
    HWND Button1 = nullptr;
    HWND Button2 = nullptr;
    HWND Button3 = nullptr;
    HWND Edit1 = nullptr;
    HWND Button4 = nullptr;
    HWND Button5 = nullptr;
    HWND Button6 = nullptr;
    HWND Edit2 = nullptr;
    HWND Button7 = nullptr;
    HWND Button8 = nullptr;
    HWND Edit3 = nullptr;

    ui::NativeWindow formWindow() const override;
    ui::NativeWindow buttonWindow(int button) const override;
    bool isButtonEnabled(int button) const override;
    bool isTimer1Running() const override;
    void tickTimer1() override;
    std::string captionText() const override;
    std::string editText(int edit) const override;
    std::string memoText() const override;

private:
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT onMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void createControls();
    void onCommand(int id, int code, HWND control);
    void Timer1Timer();
    HWND button(int number) const;
    HWND edit(int number) const;

    void setCaption(const std::string& text) override;
    void setEditText(int edit, const std::string& text) override;
    void setButtonEnabled(int button, bool enabled) override;
    void setTimer1Enabled(bool enabled) override;
    void clearMemo() override;
    void appendMemoLine(const std::string& line) override;
    void beep() override;

    HINSTANCE instance_;
    FormHooks hooks_;
    Form1Handlers handlers_;
    HFONT font_ = nullptr;
    bool timer1Enabled_ = false;
    bool destroyed_ = false;
};

}  // namespace tq560
