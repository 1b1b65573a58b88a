// The Win32 back end of Dialog: a real dialog from an in-memory extended
// template, with our own window class so that creation (WM_CREATE) reaches
// the dialog before its controls exist, as the panel's start-up needs.
//
// The shared headers come first: they name the platform's constants in
// namespace ui, which <windows.h>'s macros would otherwise rewrite.
#include "dialog.h"

#include "application.h"
#include "modal_observer.h"
#include "paint_context.h"
#include "resources.h"
#include "win32/utf16.h"
#include "window_text.h"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <cstdint>
#include <map>
#include <utility>

namespace ui {

using tq560::platform::toUtf16;
using tq560::platform::toUtf8;

namespace {

constexpr wchar_t kDialogClass[] = L"TQ560Dialog";
// This window property leads from a window back to its Dialog. It is set at the window's first
// message and removed at WM_NCDESTROY or in ~Dialog; without it, messages get only the default
// handling.
constexpr wchar_t kDialogProp[] = L"TQ560Dialog.this";
// Holds the procedure a colour patch had before subclassPatches replaced it, and so also marks the
// patch as done.
constexpr wchar_t kPatchProcProp[] = L"TQ560Dialog.patchProc";
// Posted by a modal dialog to itself once shown: it arrives from inside the
// modal loop, which is where the modal observer hears of the dialog.
constexpr UINT kModalShown = WM_APP + 0x560;

// The dialog whose window is being made; its first message claims it.
thread_local Dialog* creating = nullptr;

LRESULT CALLBACK dialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Everything is handled in the window procedure; the dialog procedure that
// DefDlgProc consults has nothing to add.
INT_PTR CALLBACK noDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The static's initialiser runs once, so createWindow can call this before each dialog.
void registerDialogClass() {
    static const bool registered = [] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.style = CS_DBLCLKS | CS_SAVEBITS;
        wc.lpfnWndProc = dialogWindowProc;
        // A class that passes its messages to DefDlgProc must reserve these bytes, where the
        // dialog manager keeps its state for the window.
        wc.cbWndExtra = DLGWINDOWEXTRA;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        // A system colour serves as a class brush by its index plus one, so that index 0 is not
        // taken for no brush.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_3DFACE + 1);
        wc.lpszClassName = kDialogClass;
        return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
}

// An extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX
// items), built from the shared template data.
class TemplateWriter {
public:
    // Low byte first, as Windows reads it: 0x1234 is stored as 34 12.
    void word(std::uint16_t v) {
        bytes_.push_back(static_cast<unsigned char>(v & 0xFF));
        bytes_.push_back(static_cast<unsigned char>(v >> 8));
    }
    // Low word first, so 0x12345678 becomes 78 56 34 12.
    void dword(std::uint32_t v) {
        word(static_cast<std::uint16_t>(v & 0xFFFF));
        word(static_cast<std::uint16_t>(v >> 16));
    }
    // A negative value keeps its 16-bit two's complement form: -1 is written as 0xFFFF.
    void coord(int v) { word(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))); }
    void byte(unsigned char v) { bytes_.push_back(v); }
    // An empty text is a lone zero word, which the template reader takes as none given.
    void text(std::wstring_view s) {
        for (wchar_t c : s) word(static_cast<std::uint16_t>(c));
        word(0);
    }
    // 0xFFFF where a text would begin says that a number follows: the atom of a class or the
    // number of a resource.
    void ordinal(std::uint16_t v) {
        word(0xFFFF);
        word(v);
    }
    // Counted from the template's start: after 30 bytes, two zeros bring the size to 32.
    void alignDword() {
        while (bytes_.size() % 4) bytes_.push_back(0);
    }
    // Not const, so that buildTemplate can move the bytes out instead of copying them.
    std::vector<unsigned char>& bytes() { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
};

// DS_SETFONT announces the font fields that buildTemplate writes after the caption; without it
// they would be read as the start of the first control. WS_VISIBLE has the dialog manager show the
// window once WM_INITDIALOG is done.
DWORD dialogStyle(unsigned style) {
    DWORD s = WS_POPUP | WS_VISIBLE | DS_SETFONT;
    if (style & ws::kTitleBar) s |= WS_CAPTION;
    if (style & ws::kSystemMenu) s |= WS_SYSMENU;
    if (style & ws::kMinimizeBox) s |= WS_MINIMIZEBOX;
    if (style & ws::kModalFrame) s |= DS_MODALFRAME;
    return s;
}

// How one kind of control is written to the template. The styles here come on top of those
// buildTemplate gives to each control.
struct ItemClass {
    std::uint16_t atom;  // 0: named by `name`
    const wchar_t* name;
    DWORD style;
    DWORD exStyle;
};

// The numbers by which a template names the system's own control classes. The list view comes from
// the common controls and has no such number, so it goes by name.
constexpr std::uint16_t kButton = 0x0080;
constexpr std::uint16_t kEdit = 0x0081;
constexpr std::uint16_t kStatic = 0x0082;
constexpr std::uint16_t kScrollBar = 0x0084;
constexpr std::uint16_t kComboBox = 0x0085;

// A shared style bit counts only where the case of its kind tests it: kBorder works on edit boxes
// and list views and is ignored on a button. kTabStop and kGroup are handled in buildTemplate, for
// each kind alike.
ItemClass itemClass(const ControlTemplate& c) {
    switch (c.kind) {
        case ControlKind::PushButton:
            return {kButton, nullptr,
                    static_cast<DWORD>((c.style & cs::kDefaultButton) ? BS_DEFPUSHBUTTON
                                                                      : BS_PUSHBUTTON),
                    0};
        case ControlKind::CheckBox:
            return {kButton, nullptr, BS_AUTOCHECKBOX, 0};
        case ControlKind::RadioButton:
            return {kButton, nullptr, BS_AUTORADIOBUTTON, 0};
        case ControlKind::GroupBox:
            return {kButton, nullptr, BS_GROUPBOX, 0};
        case ControlKind::StaticText:
            return {kStatic, nullptr, SS_LEFT, 0};
        case ControlKind::EditBox: {
            DWORD s = ES_AUTOHSCROLL;
            if (c.style & cs::kReadOnly) s |= ES_READONLY;
            if (c.style & cs::kCentre) s |= ES_CENTER;
            if (c.style & cs::kBorder) s |= WS_BORDER;
            return {kEdit, nullptr, s, 0};
        }
        case ControlKind::ComboBox:
            // CBS_DROPDOWN gives the box an edit field that is a child window of its own, which
            // focusedItemId has to allow for.
            return {kComboBox, nullptr, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0};
        case ControlKind::ListView:
            return {0, WC_LISTVIEWW,
                    static_cast<DWORD>(LVS_REPORT | ((c.style & cs::kBorder) ? WS_BORDER : 0)), 0};
        case ControlKind::HScrollBar:
            return {kScrollBar, nullptr, SBS_HORZ, 0};
        case ControlKind::ColourPatch:
            // The frame lies outside the client area, so the colour that patchWindowProc paints
            // does not cover it.
            return {kStatic, nullptr, SS_LEFT, WS_EX_DLGMODALFRAME};
        case ControlKind::SunkenFrame:
            return {kStatic, nullptr, SS_SUNKEN, 0};
        case ControlKind::StaticIcon:
            return {kStatic, nullptr, SS_ICON, 0};
    }
    // A kind without a case above becomes a plain static text.
    return {kStatic, nullptr, SS_LEFT, 0};
}

// Writes the header and then one record for each control. The fields carry no names, only their
// order and size, so one left out, added or swapped changes the meaning of what follows. The order
// of the controls is also their tab order.
std::vector<unsigned char> buildTemplate(const DialogTemplate& t) {
    TemplateWriter w;
    w.word(1);       // dlgVer
    w.word(0xFFFF);  // signature: extended
    w.dword(0);      // helpID
    w.dword((t.style & ws::kAppWindow) ? WS_EX_APPWINDOW : 0);
    w.dword(dialogStyle(t.style));
    // The dialog manager reads as many records as this says, so it must match the loop below.
    w.word(static_cast<std::uint16_t>(t.controls.size()));
    w.coord(0);
    w.coord(0);
    // The size is in dialog units, which scale with the font given below; another font or point
    // size changes the window's size in pixels.
    w.coord(t.cx);
    w.coord(t.cy);
    w.word(0);  // no menu
    // Naming our class here is what brings the window's messages to dialogWindowProc.
    w.text(kDialogClass);
    w.text(toUtf16(t.caption));
    w.word(static_cast<std::uint16_t>(t.fontPoints));
    w.word(FW_NORMAL);
    // Italic and charset are single bytes, which together fill one word.
    w.byte(FALSE);
    w.byte(DEFAULT_CHARSET);
    w.text(toUtf16(t.fontFace));
    for (const ControlTemplate& c : t.controls) {
        const ItemClass cls = itemClass(c);
        DWORD style = WS_CHILD | WS_VISIBLE | cls.style;
        if (c.style & cs::kTabStop) style |= WS_TABSTOP;
        if (c.style & cs::kGroup) style |= WS_GROUP;
        // Each record must start on a dword boundary. The texts before it vary in length and may
        // end halfway, so the padding comes before the record.
        w.alignDword();
        w.dword(0);  // helpID
        w.dword(cls.exStyle);
        w.dword(style);
        w.coord(c.x);
        w.coord(c.y);
        w.coord(c.cx);
        w.coord(c.cy);
        // The id takes a full dword in an extended template, not the word of the older form.
        w.dword(static_cast<std::uint32_t>(c.id));
        if (cls.atom) {
            w.ordinal(cls.atom);
        } else {
            w.text(cls.name);
        }
        if (c.kind == ControlKind::StaticIcon) {
            // The text names the icon resource by its number.
            int resource = 0;
            // Takes the text to be decimal digits only: "128" goes through 1 and 12 to 128. An
            // empty text gives 0.
            for (char ch : c.text) resource = resource * 10 + (ch - '0');
            w.ordinal(static_cast<std::uint16_t>(resource));
        } else {
            w.text(toUtf16(c.text));
        }
        w.word(0);  // no creation data
    }
    return std::move(w.bytes());
}

::COLORREF toNative(ui::COLORREF colour) { return static_cast<::COLORREF>(colour); }

}  // namespace

int systemMetric(int index) { return GetSystemMetrics(index); }

// The Win32 side of a Dialog. `hwnd` is set from the window's first message until WM_NCDESTROY and
// null otherwise, which is how the methods of Dialog tell whether there is a window to act on.
struct Dialog::Native {
    HWND hwnd = nullptr;
    bool modal = false;
    // Cleared by createWindow and set in WM_INITDIALOG, so doModal can tell a dialog that failed
    // to come up from one that ran.
    bool initialised = false;
    std::map<int, int> timers;  // id: period
    // By control id. A patch has an entry from its first fill until the window is gone; without
    // one it draws as a static.
    std::map<int, ui::COLORREF> patchColours;
    // A member, because createWindow builds the bytes and the caller uses them after it has
    // returned.
    std::vector<unsigned char> templateBytes;

    // The template must list the id with the expected kind, so that a list view message, say, is
    // not sent to a button. Null when there is no window, no such id or another kind.
    HWND control(const Dialog& dialog, int id, ControlKind kind) const {
        const ControlTemplate* c = dialog.template_.find(id);
        return hwnd && c && c->kind == kind ? GetDlgItem(hwnd, id) : nullptr;
    }
    HWND list(const Dialog& d, int id) const { return control(d, id, ControlKind::ListView); }
    HWND combo(const Dialog& d, int id) const { return control(d, id, ControlKind::ComboBox); }
    HWND bar(const Dialog& d, int id) const { return control(d, id, ControlKind::HScrollBar); }

    void subclassPatches(const Dialog& dialog);
    static LRESULT handle(Dialog& dialog, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
};

namespace {

// A colour patch paints its inside with the colour last filled, also when it
// is uncovered; before the first fill it is a plain static.
LRESULT CALLBACK patchWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(GetPropW(hwnd, kPatchProcProp));
    // Null once ~Dialog has taken the property off the parent; the patch then behaves as a static
    // while it is being destroyed.
    Dialog* dialog = Dialog::fromWindow(GetParent(hwnd));
    if (dialog && (msg == WM_PAINT || msg == WM_ERASEBKGND)) {
        const auto& colours = dialog->native().patchColours;
        const auto it = colours.find(GetDlgCtrlID(hwnd));
        if (it != colours.end()) {
            // Claims the background as erased: WM_PAINT covers the whole client area, and erasing
            // first would only flicker.
            if (msg == WM_ERASEBKGND) return 1;
            PAINTSTRUCT ps;
            // BeginPaint validates the update region; without it Windows would go on sending
            // WM_PAINT.
            HDC dc = BeginPaint(hwnd, &ps);
            RECT client;
            GetClientRect(hwnd, &client);
            // FillSolidRect: the background colour and an opaque empty text.
            SetBkColor(dc, toNative(it->second));
            ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
            EndPaint(hwnd, &ps);
            return 0;
        }
    }
    // The last message the patch gets. `previous` was read before the property goes, so it still
    // serves the call below.
    if (msg == WM_NCDESTROY) {
        RemovePropW(hwnd, kPatchProcProp);
        SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    }
    return previous ? CallWindowProcW(previous, hwnd, msg, wParam, lParam)
                    : DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK dialogWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* dialog = static_cast<Dialog*>(GetPropW(hwnd, kDialogProp));
    if (!dialog && creating) {
        // The first message arrives while the creating call is still running, before anyone has
        // the handle. Emptying `creating` keeps the next new window of this class from claiming
        // the same dialog.
        dialog = std::exchange(creating, nullptr);
        SetPropW(hwnd, kDialogProp, dialog);
        // Set here and not from the result of the creating call, so that OnCreate and OnInitDialog
        // already find the window.
        dialog->native().hwnd = hwnd;
    }
    if (!dialog) return DefDlgProcW(hwnd, msg, wParam, lParam);
    return Dialog::Native::handle(*dialog, hwnd, msg, wParam, lParam);
}

}  // namespace

void Dialog::Native::subclassPatches(const Dialog& dialog) {
    for (const ControlTemplate& c : dialog.template_.controls) {
        if (c.kind != ControlKind::ColourPatch) continue;
        HWND patch = GetDlgItem(hwnd, c.id);
        // A patch already done is skipped: a second pass would store patchWindowProc as its own
        // predecessor, and it would then call itself without end.
        if (!patch || GetPropW(patch, kPatchProcProp)) continue;
        const LONG_PTR previous =
            SetWindowLongPtrW(patch, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(patchWindowProc));
        SetPropW(patch, kPatchProcProp, reinterpret_cast<HANDLE>(previous));
    }
}

LRESULT Dialog::Native::handle(Dialog& d, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Native& n = *d.native_;
    switch (msg) {
        case WM_CREATE: {
            if (DefDlgProcW(hwnd, msg, wParam, lParam) == -1) return -1;
            if (d.template_.style & ws::kSystemMenu) {
                d.systemMenu_ = std::make_unique<SystemMenu>();
                d.systemMenu_->setAppendHook([hwnd](const SystemMenu::Item& entry) {
                    HMENU menu = GetSystemMenu(hwnd, FALSE);
                    if (!menu) return;
                    if (entry.separator) {
                        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                    } else {
                        AppendMenuW(menu, MF_STRING, entry.id, toUtf16(entry.text).c_str());
                    }
                });
            }
            if (d.OnCreate() == -1) {
                d.systemMenu_.reset();
                return -1;
            }
            d.created_ = true;
            return 0;
        }
        case WM_INITDIALOG: {
            RECT units{0, 0, 4, 8};
            MapDialogRect(hwnd, &units);
            d.baseUnits_ = BaseUnits{static_cast<int>(units.right), static_cast<int>(units.bottom)};
            n.initialised = true;
            n.subclassPatches(d);
            if (n.modal && hasModalObserver()) PostMessageW(hwnd, kModalShown, 0, 0);
            if (!d.OnInitDialog()) return FALSE;
            // The default focus given the way the dialog manager gives it
            // on a tab: a push button that gets it becomes the default one,
            // so that Enter clicks it. Wine's own default focus skips that.
            if (HWND first = GetNextDlgTabItem(hwnd, nullptr, FALSE)) {
                SendMessageW(hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
            }
            return FALSE;
        }
        case WM_COMMAND:
            d.sendCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_SYSCOMMAND:
            d.sendSysCommand(static_cast<unsigned>(wParam), static_cast<long>(lParam));
            return 0;
        case WM_TIMER:
            d.clockTick(static_cast<int>(wParam));
            return 0;
        case WM_HSCROLL:
            if (lParam) {
                d.sendHScroll(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam),
                              HIWORD(wParam));
                return 0;
            }
            break;
        case WM_PAINT:
            // OnPaint paints (PaintContext) or hands over to the default, which
            // does. No ValidateRect here: it would also validate the controls.
            d.OnPaint();
            return 0;
        case kModalShown:
            if (n.modal && !d.ended_ && IsWindowVisible(hwnd)) notifyModalShown(hwnd);
            return 0;
        case WM_QUERYDRAGICON:
            return reinterpret_cast<LRESULT>(d.OnQueryDragIcon().handle());
        case WM_DESTROY:
            if (d.created_) d.OnDestroy();
            d.created_ = false;
            for (const auto& entry : n.timers) KillTimer(hwnd, static_cast<UINT_PTR>(entry.first));
            n.timers.clear();
            break;
        case WM_NCDESTROY: {
            const LRESULT result = DefDlgProcW(hwnd, msg, wParam, lParam);
            RemovePropW(hwnd, kDialogProp);
            n.hwnd = nullptr;
            n.patchColours.clear();
            d.systemMenu_.reset();
            return result;
        }
        default:
            break;
    }
    return DefDlgProcW(hwnd, msg, wParam, lParam);
}

PaintContext::PaintContext(Dialog& dialog)
    : window_(dialog.window()), paint_(std::make_unique<PAINTSTRUCT>()) {
    // BeginPaint validates the update region, so making a PaintContext in OnPaint is what ends the
    // run of WM_PAINT messages. The destructor makes the matching EndPaint call.
    if (window_) hdc_ = BeginPaint(window_, paint_.get());
}

PaintContext::~PaintContext() {
    if (window_ && hdc_) EndPaint(window_, paint_.get());
}

void PaintContext::drawIcon(int x, int y, const Icon& icon) {
    if (hdc_ && icon.handle()) DrawIcon(hdc_, x, y, icon.handle());
}

Dialog::Dialog(const DialogTemplate& dialogTemplate)
    : template_(dialogTemplate), native_(std::make_unique<Native>()) {
    enlist();
}

Dialog::~Dialog() {
    delist();
    // The derived dialog is gone: its window may hear nothing more of it.
    if (HWND hwnd = native_->hwnd) {
        RemovePropW(hwnd, kDialogProp);
        created_ = false;
        DestroyWindow(hwnd);
    }
}

NativeWindow Dialog::window() const { return native_->hwnd; }

NativeWindow Dialog::item(int id) const {
    if (id == kNoId || !native_->hwnd || !template_.find(id)) return nullptr;
    return GetDlgItem(native_->hwnd, id);
}

Dialog* Dialog::fromWindow(NativeWindow window) {
    // Null for a window of another class, and for a dialog's window once the property has been
    // removed.
    return window ? static_cast<Dialog*>(GetPropW(window, kDialogProp)) : nullptr;
}

// Makes no window itself: it clears what an earlier run left, builds the template and sets
// `creating`. The caller must make the window next, on the same thread, and then clear `creating`.
bool Dialog::createWindow() {
    registerDialogClass();
    ended_ = false;
    result_ = 0;
    native_->initialised = false;
    native_->templateBytes = buildTemplate(template_);
    creating = this;
    return true;
}

int Dialog::doModal() {
    createWindow();
    native_->modal = true;
    const auto* bytes = reinterpret_cast<LPCDLGTEMPLATEW>(native_->templateBytes.data());
    const INT_PTR result =
        DialogBoxIndirectParamW(GetModuleHandleW(nullptr), bytes, nullptr, noDialogProc, 0);
    // If creation failed before the first message, nobody has claimed `creating`, and the thread's
    // next window of this class would take this dialog for its own.
    creating = nullptr;
    native_->modal = false;
    // After a failed creation result_ is still the 0 from createWindow, so the failure has to be
    // returned here. Once WM_INITDIALOG has come, result_ holds what endDialog stored, or 0 if it
    // was not called.
    if (result == -1 && !native_->initialised) return -1;
    return result_;
}

// Returns once the window is set up, without a message loop of its own; the caller's loop has to
// serve the dialog.
bool Dialog::create() {
    createWindow();
    native_->modal = false;
    const auto* bytes = reinterpret_cast<LPCDLGTEMPLATEW>(native_->templateBytes.data());
    HWND hwnd =
        CreateDialogIndirectParamW(GetModuleHandleW(nullptr), bytes, nullptr, noDialogProc, 0);
    creating = nullptr;
    return hwnd != nullptr;
}

void Dialog::destroyWindow() {
    if (native_->hwnd) destroy();
}

// Takes a live window for granted; destroyWindow checks for one first. WM_DESTROY and WM_NCDESTROY
// are handled before this returns, so `hwnd` is null afterwards.
void Dialog::destroy() { DestroyWindow(native_->hwnd); }

void Dialog::endDialog(int result) {
    // Stored before the window is touched, because doModal returns this value and not the one
    // given to EndDialog.
    result_ = result;
    ended_ = true;
    if (!native_->hwnd) return;
    if (native_->modal) {
        EndDialog(native_->hwnd, result);
    } else {
        // A modeless dialog is only hidden; its window lives until destroyWindow or ~Dialog.
        ShowWindow(native_->hwnd, SW_HIDE);
    }
}

void Dialog::OnSysCommand(unsigned id, long lParam) {
    if (native_->hwnd) DefDlgProcW(native_->hwnd, WM_SYSCOMMAND, id, lParam);
}

void Dialog::OnPaint() {
    // The default begins and ends the painting itself. An override that neither calls this nor
    // makes a PaintContext leaves the region invalid, and WM_PAINT keeps coming.
    if (native_->hwnd) DefDlgProcW(native_->hwnd, WM_PAINT, 0, 0);
}

void Dialog::OnIconEraseBkgnd(PaintContext& dc) {
    if (native_->hwnd) {
        DefDlgProcW(native_->hwnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.hdc()), 0);
    }
}

// --- Controls by id ---

void Dialog::setItemText(int id, std::string_view text) {
    HWND h = item(id);
    if (!h) return;
    const std::wstring value = toUtf16(text);
    // The same text again would only repaint the control.
    if (windowText(h) == value) return;
    SetWindowTextW(h, value.c_str());
}

std::string Dialog::itemText(int id) const {
    HWND h = item(id);
    return h ? toUtf8(windowText(h)) : std::string();
}

void Dialog::setCaption(std::string_view text) {
    if (native_->hwnd) SetWindowTextW(native_->hwnd, toUtf16(text).c_str());
}

std::string Dialog::caption() const {
    return native_->hwnd ? toUtf8(windowText(native_->hwnd)) : std::string();
}

void Dialog::enableItem(int id, bool enable) {
    if (HWND h = item(id)) EnableWindow(h, enable);
}

bool Dialog::isItemEnabled(int id) const {
    HWND h = item(id);
    return h && IsWindowEnabled(h);
}

void Dialog::checkRadioButton(int first, int last, int checkId) {
    // Clears the buttons with ids from `first` to `last` and checks `checkId`, so the ids of a
    // group must form one run without other groups' buttons in it.
    if (native_->hwnd) CheckRadioButton(native_->hwnd, first, last, checkId);
}

void Dialog::checkButton(int id, int state) {
    // Changes the mark only: no click is reported, so sendCommand is not called for it.
    if (item(id)) CheckDlgButton(native_->hwnd, id, static_cast<UINT>(state));
}

int Dialog::isButtonChecked(int id) const {
    return item(id) ? static_cast<int>(IsDlgButtonChecked(native_->hwnd, id)) : BST_UNCHECKED;
}

int Dialog::comboSetCurSel(int id, int pos) {
    HWND h = native_->combo(*this, id);
    if (!h) return CB_ERR;
    // A position outside the entries clears the selection and the field;
    // Wine's combo box would keep the old one, so -1 says it plainly.
    if (pos < 0 || pos >= static_cast<int>(SendMessageW(h, CB_GETCOUNT, 0, 0))) {
        SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        return CB_ERR;
    }
    // A selection made by message sends no notification, so the dialog's command handler does not
    // run.
    return static_cast<int>(SendMessageW(h, CB_SETCURSEL, static_cast<WPARAM>(pos), 0));
}

int Dialog::comboGetCurSel(int id) const {
    HWND h = native_->combo(*this, id);
    // CB_ERR stands both for no such combo box and for no entry selected.
    return h ? static_cast<int>(SendMessageW(h, CB_GETCURSEL, 0, 0)) : CB_ERR;
}

void Dialog::comboResetContent(int id) {
    if (HWND h = native_->combo(*this, id)) SendMessageW(h, CB_RESETCONTENT, 0, 0);
}

int Dialog::comboAddString(int id, std::string_view text) {
    HWND h = native_->combo(*this, id);
    if (!h) return CB_ERR;
    const std::wstring value = toUtf16(text);
    // The result is the new entry's index. itemClass sets no sorting style, so entries stay in the
    // order they were added.
    return static_cast<int>(
        SendMessageW(h, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(value.c_str())));
}

int Dialog::comboCount(int id) const {
    HWND h = native_->combo(*this, id);
    return h ? static_cast<int>(SendMessageW(h, CB_GETCOUNT, 0, 0)) : 0;
}

std::string Dialog::comboEntry(int id, int pos) const {
    HWND h = native_->combo(*this, id);
    if (!h || pos < 0) return {};
    // The length leaves out the terminating zero, but CB_GETLBTEXT writes it. For "abc" the length
    // is 3, the buffer takes 4 characters, and the resize cuts it back to 3. A position past the
    // end gives CB_ERR.
    const LRESULT length = SendMessageW(h, CB_GETLBTEXTLEN, static_cast<WPARAM>(pos), 0);
    if (length == CB_ERR) return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(h, CB_GETLBTEXT, static_cast<WPARAM>(pos), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return toUtf8(text);
}

namespace {

// The list view has no message for its number of columns, so its header control is asked; without
// a header the count is 0.
int columnCount(HWND list) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

std::wstring listText(HWND list, int row, int col) {
    std::wstring buffer(256, L'\0');
    for (;;) {
        LVITEMW item{};
        item.iSubItem = col;
        item.pszText = buffer.data();
        item.cchTextMax = static_cast<int>(buffer.size());
        const auto n = static_cast<std::size_t>(SendMessageW(
            list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)));
        // The message returns the number of characters copied, not the full length, so a full
        // buffer may mean a cut text. 255 characters in a buffer of 256 are fetched again with
        // 512, where 256 < 512 ends the loop.
        if (n + 1 < buffer.size()) {
            buffer.resize(n);
            return buffer;
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

int Dialog::listInsertColumn(int id, int col, std::string_view heading, ColumnAlign align,
                             int width) {
    HWND h = native_->list(*this, id);
    if (!h || col < 0) return -1;
    // Not const, because LVCOLUMNW takes a writable pointer.
    std::wstring text = toUtf16(heading);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = align == ColumnAlign::Centre  ? LVCFMT_CENTER
                 : align == ColumnAlign::Right ? LVCFMT_RIGHT
                                               : LVCFMT_LEFT;
    column.cx = width;
    column.pszText = text.data();
    column.iSubItem = col;
    return static_cast<int>(SendMessageW(h, LVM_INSERTCOLUMNW, static_cast<WPARAM>(col),
                                         reinterpret_cast<LPARAM>(&column)));
}

int Dialog::listInsertItem(int id, int pos, std::string_view text) {
    HWND h = native_->list(*this, id);
    if (!h || pos < 0) return -1;
    std::wstring value = toUtf16(text);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    // A position past the end appends: with 2 rows, position 9 makes row 2, and that index is
    // returned.
    item.iItem = pos;
    item.pszText = value.data();
    return static_cast<int>(SendMessageW(h, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
}

bool Dialog::listSetItemText(int id, int row, int col, std::string_view text) {
    HWND h = native_->list(*this, id);
    if (!h || row < 0 || col < 0) return false;
    // Checked before the comparison below: listText gives an empty text for a missing cell, so
    // setting "" there would otherwise count as done.
    if (row >= static_cast<int>(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0))) return false;
    if (col >= columnCount(h)) return false;
    std::wstring value = toUtf16(text);
    // The same text again would only repaint the row.
    if (listText(h, row, col) == value) return true;
    LVITEMW item{};
    item.iSubItem = col;
    item.pszText = value.data();
    return SendMessageW(h, LVM_SETITEMTEXTW, static_cast<WPARAM>(row),
                        reinterpret_cast<LPARAM>(&item)) != FALSE;
}

void Dialog::listDeleteAllItems(int id) {
    if (HWND h = native_->list(*this, id)) SendMessageW(h, LVM_DELETEALLITEMS, 0, 0);
}

int Dialog::listItemCount(int id) const {
    HWND h = native_->list(*this, id);
    return h ? static_cast<int>(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0)) : 0;
}

std::string Dialog::listItemText(int id, int row, int col) const {
    HWND h = native_->list(*this, id);
    if (!h || row < 0 || col < 0 || col >= columnCount(h)) return {};
    if (row >= static_cast<int>(SendMessageW(h, LVM_GETITEMCOUNT, 0, 0))) return {};
    return toUtf8(listText(h, row, col));
}

void Dialog::setScrollRange(int id, int min, int max) {
    HWND h = native_->bar(*this, id);
    if (!h) return;
    // The platform enables a scroll bar control whose range it sets; a bar
    // the program disabled stays disabled.
    const bool enabled = IsWindowEnabled(h);
    SetScrollRange(h, SB_CTL, min, max, TRUE);
    if (!enabled) EnableWindow(h, FALSE);
}

int Dialog::setScrollPos(int id, int pos) {
    HWND h = native_->bar(*this, id);
    // Returns the position before the change, not the new one. The bar sends no WM_HSCROLL for it.
    return h ? SetScrollPos(h, SB_CTL, pos, TRUE) : 0;
}

int Dialog::scrollPos(int id) const {
    HWND h = native_->bar(*this, id);
    return h ? GetScrollPos(h, SB_CTL) : 0;
}

std::pair<int, int> Dialog::scrollRange(int id) const {
    HWND h = native_->bar(*this, id);
    int min = 0;
    int max = 0;
    if (h) GetScrollRange(h, SB_CTL, &min, &max);
    return {min, max};
}

void Dialog::fillSolid(int id, ui::COLORREF colour) {
    HWND h = native_->control(*this, id, ControlKind::ColourPatch);
    if (!h) return;
    // try_emplace leaves an existing entry as it was, so `it` still holds the old colour for the
    // comparison. A first fill is always painted.
    auto [it, inserted] = native_->patchColours.try_emplace(id, colour);
    // The colour the patch already shows: nothing to paint.
    if (!inserted && it->second == colour) return;
    it->second = colour;
    // Only marks the patch for painting, without an erase, as patchWindowProc covers the whole
    // client area.
    InvalidateRect(h, nullptr, FALSE);
}

// Reads the middle pixel back from the screen instead of the stored colour, so it tells what the
// patch really shows.
std::optional<ui::COLORREF> Dialog::patchColour(int id) const {
    HWND h = native_->control(*this, id, ControlKind::ColourPatch);
    if (!h || !native_->patchColours.count(id)) return std::nullopt;
    // Paints a pending fill now; otherwise the pixel could still have the former colour.
    UpdateWindow(h);
    RECT client;
    GetClientRect(h, &client);
    HDC dc = GetDC(h);
    const ::COLORREF pixel = GetPixel(dc, client.right / 2, client.bottom / 2);
    ReleaseDC(h, dc);
    // No pixel can be read where the point is clipped, as in a hidden window.
    if (pixel == CLR_INVALID) return std::nullopt;
    return static_cast<ui::COLORREF>(pixel);
}

// --- Timers ---

void Dialog::setTimer(int id, int periodMs) {
    if (!native_->hwnd) return;
    // Without a callback the timer arrives as WM_TIMER and reaches OnTimer. Setting an id that is
    // running replaces its period, in Windows and in the map alike.
    if (SetTimer(native_->hwnd, static_cast<UINT_PTR>(id), static_cast<UINT>(periodMs), nullptr)) {
        native_->timers[id] = periodMs;
    }
}

bool Dialog::killTimer(int id) {
    // The map decides: an id that is not running returns false. KillTimer does not take back a
    // WM_TIMER already in the queue, so OnTimer may still be called after this.
    if (!native_->timers.erase(id)) return false;
    if (native_->hwnd) KillTimer(native_->hwnd, static_cast<UINT_PTR>(id));
    return true;
}

bool Dialog::isTimerRunning(int id) const { return native_->timers.count(id) != 0; }

std::optional<int> Dialog::timerPeriod(int id) const {
    const auto it = native_->timers.find(id);
    return it == native_->timers.end() ? std::nullopt : std::optional<int>(it->second);
}

std::vector<int> Dialog::runningTimers() const {
    std::vector<int> ids;
    // The ids come out in ascending order, as the map keeps them.
    for (const auto& entry : native_->timers) ids.push_back(entry.first);
    return ids;
}

// --- Focus, icon, system menu ---

std::optional<int> Dialog::focusedItemId() const {
    HWND top = native_->hwnd;
    HWND focus = GetFocus();
    // IsChild accepts nested children too. It also guards the loop below, which climbs to the
    // direct child of `top` and would miss it when starting from a window elsewhere.
    if (!top || !focus || !IsChild(top, focus)) return std::nullopt;
    // A combo box's edit field is the combo box's child.
    while (GetParent(focus) != top) focus = GetParent(focus);
    return GetDlgCtrlID(focus);
}

// Goes through the dialog manager and not SetFocus, so that the default button changes along with
// the focus.
void Dialog::setItemFocus(int id) {
    if (HWND h = item(id))
        SendMessageW(native_->hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(h), TRUE);
}

void Dialog::setIcon(const Icon& icon, bool big) {
    (big ? bigIcon_ : smallIcon_) = icon;
    if (native_->hwnd) {
        // The window goes on using the handle without owning it, so the icon must stay valid as
        // long as it is set.
        SendMessageW(native_->hwnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL,
                     reinterpret_cast<LPARAM>(icon.handle()));
    }
}

bool Dialog::isIconic() const { return native_->hwnd && IsIconic(native_->hwnd); }

Rect Dialog::clientRect() const {
    RECT r{};
    if (native_->hwnd) GetClientRect(native_->hwnd, &r);
    // Win32 gives edges, Rect takes a corner and a size. Without a window all four are 0.
    return Rect{static_cast<int>(r.left), static_cast<int>(r.top),
                static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top)};
}

}  // namespace ui
