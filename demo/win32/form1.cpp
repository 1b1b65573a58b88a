#include "form1.h"

#include <iterator>
#include <utility>

#include "form1_steps.h"
#include "steps.h"
#include "win32/utf16.h"

namespace tq560 {
namespace {

using platform::toUtf16;
using platform::toUtf8;

struct ControlRow {
    const wchar_t* className;
    const wchar_t* text;
    int id;
    int left, top, width, height;
    DWORD style;
    DWORD exStyle;
};

// The edit boxes and the memo only show results, as on the Qt form.
constexpr DWORD kButtonStyle = BS_PUSHBUTTON;
constexpr DWORD kEditStyle = ES_AUTOHSCROLL | ES_READONLY;
constexpr DWORD kMemoStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;

// In tab order: Button1 to Button8, Edit1 to Edit3, memo1. Windows tabs
// through child windows in the order they were created.
constexpr ControlRow kControls[] = {
    {L"BUTTON", L"SAM +/-5V", TForm1::kButton1Id + 0, 256, 16, 89, 25, kButtonStyle, 0},
    {L"BUTTON", L"SAMScan +/-5V", TForm1::kButton1Id + 1, 256, 40, 89, 25, kButtonStyle, 0},
    {L"BUTTON", L"DI", TForm1::kButton1Id + 2, 256, 88, 91, 25, kButtonStyle, 0},
    {L"BUTTON", L"SetDO=aa55h", TForm1::kButton1Id + 3, 256, 112, 91, 25, kButtonStyle, 0},
    {L"BUTTON", L"DA0=5V", TForm1::kButton1Id + 4, 256, 152, 91, 25, kButtonStyle, 0},
    {L"BUTTON", L"Start Count", TForm1::kButton1Id + 5, 256, 192, 91, 25, kButtonStyle, 0},
    {L"BUTTON", L"Stop Count", TForm1::kButton1Id + 6, 256, 216, 91, 25, kButtonStyle, 0},
    {L"BUTTON", L"Freq", TForm1::kButton1Id + 7, 256, 256, 91, 25, kButtonStyle, 0},
    {L"EDIT", L" ", TForm1::kEdit1Id + 0, 368, 96, 121, 21, kEditStyle, WS_EX_CLIENTEDGE},
    {L"EDIT", L" ", TForm1::kEdit1Id + 1, 368, 192, 121, 21, kEditStyle, WS_EX_CLIENTEDGE},
    {L"EDIT", L" ", TForm1::kEdit1Id + 2, 368, 256, 121, 21, kEditStyle, WS_EX_CLIENTEDGE},
    {L"EDIT", L"", TForm1::kMemo1Id, 8, 8, 225, 281, kMemoStyle, WS_EX_CLIENTEDGE},
};

// 8 points at the screen's resolution.
HFONT createFormFont() {
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"MS Sans Serif");
}

void registerClass(HINSTANCE instance, WNDPROC windowProc) {
    WNDCLASSEXW wc{};
    if (GetClassInfoExW(instance, TForm1::kClassName, &wc)) return;
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = windowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = TForm1::kClassName;
    RegisterClassExW(&wc);
}

}  // namespace

TForm1::TForm1(HINSTANCE instance, Device& device, FormHooks hooks)
    : instance_(instance), hooks_(std::move(hooks)), handlers_(device, *this, hooks_.now) {
    if (!hooks_.beep) hooks_.beep = [] { MessageBeep(MB_OK); };
    registerClass(instance_, &TForm1::windowProc);
    // The size is the whole window, frame and caption included.
    CreateWindowExW(0, kClassName, L"Form1", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 244, 147, 514,
                    326, nullptr, nullptr, instance_, this);
    if (!Form1) return;
    font_ = createFormFont();
    SendMessageW(Form1, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    createControls();
    handlers_.FormCreate();
}

TForm1::~TForm1() {
    if (Form1 && !destroyed_) DestroyWindow(Form1);
    if (font_) DeleteObject(font_);
}

void TForm1::createControls() {
    HWND* const slots[] = {&Button1, &Button2, &Button3, &Button4, &Button5, &Button6,
                           &Button7, &Button8, &Edit1,   &Edit2,   &Edit3,   &memo1};
    static_assert(std::size(slots) == std::size(kControls));
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ControlRow& c = kControls[i];
        *slots[i] = CreateWindowExW(
            c.exStyle, c.className, c.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.style, c.left,
            c.top, c.width, c.height, Form1, reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)),
            instance_, nullptr);
        SendMessageW(*slots[i], WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    }
}

void TForm1::show(int showCommand) {
    ShowWindow(Form1, showCommand);
    UpdateWindow(Form1);
    // Without a board the buttons are disabled and the focus goes to Edit1.
    if (HWND first = GetNextDlgTabItem(Form1, nullptr, FALSE)) SetFocus(first);
}

HWND TForm1::button(int number) const {
    const HWND buttons[] = {Button1, Button2, Button3, Button4, Button5, Button6, Button7, Button8};
    return buttons[number - 1];
}

HWND TForm1::edit(int number) const {
    const HWND edits[] = {Edit1, Edit2, Edit3};
    return edits[number - 1];
}

LRESULT CALLBACK TForm1::windowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->Form1 = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!form) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return form->onMessage(msg, wParam, lParam);
}

LRESULT TForm1::onMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
            return 0;
        case WM_CTLCOLORSTATIC: {
            // Read-only edit boxes and the memo keep the white of an edit
            // box the user can type in, as on the Qt form; grey would read
            // as disabled.
            const HWND control = reinterpret_cast<HWND>(lParam);
            if (control != Edit1 && control != Edit2 && control != Edit3 && control != memo1) {
                break;
            }
            const HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        case WM_NEXTDLGCTL: {
            // What a dialog's own procedure does: the memo, which takes every
            // key, asks for this on Tab and Shift+Tab. wParam is the control
            // itself when lParam says so, else whether to go backwards.
            HWND next = LOWORD(lParam)
                            ? reinterpret_cast<HWND>(wParam)
                            : GetNextDlgTabItem(Form1, GetFocus(), wParam != 0 ? TRUE : FALSE);
            if (next) SetFocus(next);
            return 0;
        }
        case WM_TIMER:
            // A tick already queued when the timer was stopped is dropped;
            // while a replay plays the recorded ticks, its own are held.
            if (wParam == kTimer1Id && timer1Enabled_ && !ui::steps::timersHeld()) Timer1Timer();
            return 0;
        case WM_SYSCOMMAND:
            // The close box, Alt+F4 and the system menu's Close.
            if ((wParam & 0xFFF0) == SC_CLOSE) noteClose();
            break;
        case WM_DESTROY:
            setTimer1Enabled(false);
            destroyed_ = true;
            handlers_.Formdestroy();
            PostQuitMessage(0);
            return 0;
        case WM_NCDESTROY:
            SetWindowLongPtrW(Form1, GWLP_USERDATA, 0);
            return DefWindowProcW(Form1, msg, wParam, lParam);
        default:
            break;
    }
    return DefWindowProcW(Form1, msg, wParam, lParam);
}

void TForm1::onCommand(int id, int code, HWND control) {
    if (code != BN_CLICKED || !control) return;
    const int button = id - kButton1Id + 1;
    if (button < 1 || button > 8 || control != this->button(button)) return;
    // A click message sent to a disabled button does not run its handler.
    if (!IsWindowEnabled(control)) return;
    wchar_t caption[64] = {};
    GetWindowTextW(control, caption, 64);
    noteClick(button, toUtf8(caption));
    switch (button) {
        case 1:
            handlers_.Button1Click();
            break;
        case 2:
            handlers_.Button2Click();
            break;
        case 3:
            handlers_.Button3Click();
            break;
        case 4:
            handlers_.Button4Click();
            break;
        case 5:
            handlers_.Button5Click();
            break;
        case 6:
            handlers_.Button6Click();
            break;
        case 7:
            handlers_.Button7Click();
            break;
        case 8:
            handlers_.Button8Click();
            break;
    }
}

void TForm1::Timer1Timer() {
    noteTimer1Tick();
    handlers_.Timer1Timer();
}

namespace {

std::string windowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return toUtf8(text);
}

}  // namespace

ui::NativeWindow TForm1::formWindow() const { return Form1; }
ui::NativeWindow TForm1::buttonWindow(int number) const { return button(number); }
bool TForm1::isButtonEnabled(int number) const { return IsWindowEnabled(button(number)) != FALSE; }
bool TForm1::isTimer1Running() const { return timer1Enabled_; }

void TForm1::tickTimer1() {
    if (timer1Enabled_) Timer1Timer();
}

std::string TForm1::captionText() const { return windowText(Form1); }
std::string TForm1::editText(int number) const { return windowText(edit(number)); }

// The memo's CR LF between lines as line feeds.
std::string TForm1::memoText() const {
    std::string text;
    for (const char c : windowText(memo1)) {
        if (c != '\r') text += c;
    }
    if (!text.empty()) text += '\n';
    return text;
}

void TForm1::setCaption(const std::string& text) { SetWindowTextW(Form1, toUtf16(text).c_str()); }

void TForm1::setEditText(int edit, const std::string& text) {
    SetWindowTextW(this->edit(edit), toUtf16(text).c_str());
}

void TForm1::setButtonEnabled(int button, bool enabled) {
    EnableWindow(this->button(button), enabled ? TRUE : FALSE);
}

void TForm1::setTimer1Enabled(bool enabled) {
    if (enabled) {
        // Restarting replaces the running timer, so ticks never double up.
        SetTimer(Form1, kTimer1Id, kTimer1PeriodMs, nullptr);
    } else if (timer1Enabled_) {
        KillTimer(Form1, kTimer1Id);
    }
    timer1Enabled_ = enabled;
}

void TForm1::clearMemo() { SetWindowTextW(memo1, L""); }

// Lines are separated by CR LF, the multi-line edit's line break.
void TForm1::appendMemoLine(const std::string& line) {
    const LRESULT length = GetWindowTextLengthW(memo1);
    std::wstring text = length > 0 ? L"\r\n" : L"";
    text += toUtf16(line);
    SendMessageW(memo1, EM_SETSEL, static_cast<WPARAM>(length), length);
    SendMessageW(memo1, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TForm1::beep() { hooks_.beep(); }

}  // namespace tq560
