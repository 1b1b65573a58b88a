// End-to-end tests of tq560.exe: start it beside a scripted board library,
// find its window, read its controls and click its buttons the way a user's
// tool would, and compare the board calls it made.
//
//   tq560_e2e.exe <case>
//
// tq560.exe and the scripted TQ560.dll are expected in "stage" beside this
// program, tq560.exe and the simulated board's TQ560.dll in "stage-sim".
// Each case starts a fresh tq560.exe in its own working folder, so
// the library is found beside the program and never in the current folder.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "win32_driver.h"

namespace {

using namespace tq560::test;
using namespace std::chrono_literals;
using Strings = std::vector<std::string>;

std::string join(const Strings& lines) {
    std::string out;
    for (const auto& l : lines) out += "    " + l + "\n";
    return out;
}

// A failed check of the driver's, with the line that made it.
void fail(int line, const std::string& what) {
    check(false, "tq560_e2e.cpp:" + std::to_string(line) + ": " + what);
}

template <class T>
std::string show(const T& v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
std::string show(const Strings& v) { return '\n' + join(v); }
std::string show(bool v) { return v ? "true" : "false"; }

#define CHECK(cond) ((cond) ? true : (fail(__LINE__, "expected " #cond), false))
#define CHECK_EQ(actual, expected)                                                             \
    do {                                                                                       \
        const auto a_ = (actual);                                                              \
        const auto e_ = (expected);                                                            \
        if (!(a_ == e_)) {                                                                     \
            fail(__LINE__, std::string(#actual " is ") + show(a_) + ", expected " + show(e_)); \
        }                                                                                      \
    } while (0)

std::wstring folderOf(const std::wstring& file) {
    return file.substr(0, file.find_last_of(L"\\/"));
}

std::wstring ownFolder() {
    wchar_t buf[MAX_PATH * 4];
    const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH * 4);
    return folderOf(std::wstring(buf, n));
}

Strings splitLines(const std::string& s, const std::string& separator) {
    Strings out;
    if (s.empty()) return out;
    std::size_t from = 0;
    for (;;) {
        const auto at = s.find(separator, from);
        out.push_back(s.substr(from, at - from));
        if (at == std::string::npos) break;
        from = at + separator.size();
    }
    return out;
}

class Tq560 {
public:
    // Starts tq560.exe with the board script; waits for its form.
    explicit Tq560(const std::string& script) : Tq560(L"stage", script, {}) {}

    // Starts the tq560.exe of a stage folder, with extra environment.
    Tq560(const std::wstring& stage, const std::string& script,
          const std::vector<std::pair<std::wstring, std::wstring>>& environment) {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        work_ = std::wstring(temp) + L"tq560-e2e-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(work_.c_str(), nullptr);
        scriptFile_ = work_ + L"\\script.txt";
        traceFile_ = work_ + L"\\trace.txt";
        DeleteFileW(traceFile_.c_str());
        std::ofstream(scriptFile_.c_str()) << script;
        SetEnvironmentVariableW(L"TQ560TEST_SCRIPT", scriptFile_.c_str());
        SetEnvironmentVariableW(L"TQ560TEST_TRACE", traceFile_.c_str());
        // The simulated board's trace goes to the same file.
        SetEnvironmentVariableW(L"TQ560SIM_TRACE", traceFile_.c_str());
        for (const auto& [name, value] : environment) {
            SetEnvironmentVariableW(name.c_str(), value.c_str());
        }

        const std::wstring exe = ownFolder() + L"\\" + stage + L"\\tq560.exe";
        program_ = Program::start(exe, work_);
        if (!program_.valid()) {
            fail(__LINE__, "cannot start " + narrow(exe));
            return;
        }
        form = program_.waitWindow(L"TForm1", {}, 60s);
        if (!form) fail(__LINE__, "no visible TForm1 window from tq560.exe");
    }

    ~Tq560() {
        // The program ends before its folder goes.
        program_ = Program();
        DeleteFileW(scriptFile_.c_str());
        DeleteFileW(traceFile_.c_str());
        RemoveDirectoryW(work_.c_str());
    }

    bool started() const { return form != nullptr; }

    HWND control(int id) const { return GetDlgItem(form, id); }
    HWND button(int n) const { return control(100 + n); }
    HWND edit(int n) const { return control(200 + n); }
    HWND memo() const { return control(301); }

    // Clicks as the button itself does on a mouse click; returns once the
    // handler has run.
    void click(HWND button) const {
        if (!tq560::test::click(button)) fail(__LINE__, "click not answered");
    }
    // Queues the click and returns at once, for a handler that takes long.
    void postClick(HWND button) const { tq560::test::postClick(button); }

    // The calls; the simulated board's lines without their time, thread and
    // duration, and without its header.
    Strings trace() const { return tq560::test::traceCalls(traceFile_); }
    // The calls since the last call of this function.
    Strings newCalls() {
        Strings all = trace();
        Strings fresh(all.begin() + static_cast<long>(std::min(seen_, all.size())), all.end());
        seen_ = all.size();
        return fresh;
    }

    // Closes the form as its close box does; the exit code, or -1 if the
    // program did not end.
    int close() {
        PostMessageW(form, WM_CLOSE, 0, 0);
        if (!program_.waitExit(30s)) return -1;
        return static_cast<int>(program_.exitCode());
    }

    HWND form = nullptr;

private:
    std::wstring work_;
    std::wstring scriptFile_;
    std::wstring traceFile_;
    Program program_;
    std::size_t seen_ = 0;
};

const char* const kOkCaption = "TQ560 Testing Program TQ Lab 2026     Device Open OK!";

// Closes the program and checks that the board was closed once, last.
void closeAndExpectClose(Tq560& app, const std::string& closeCall) {
    CHECK_EQ(app.close(), 0);
    const Strings all = app.trace();
    int closes = 0;
    for (const auto& l : all) closes += l.rfind("TQ560_CloseDevice", 0) == 0;
    CHECK_EQ(closes, 1);
    CHECK(!all.empty() && all.back() == closeCall);
}

struct Placed {
    int id;
    const char* className;
    const char* text;
    RECT rect;  // left, top, right, bottom in the form's client area
    DWORD styleBits;
};

void layout() {
    Tq560 app("");
    if (!app.started()) return;
    RECT outer{};
    GetWindowRect(app.form, &outer);
    CHECK_EQ(outer.left, 244L);
    CHECK_EQ(outer.top, 147L);
    CHECK_EQ(outer.right - outer.left, 514L);
    CHECK_EQ(outer.bottom - outer.top, 326L);
    CHECK_EQ(text(app.form), std::string(kOkCaption));
    CHECK(GetWindowLongW(app.form, GWL_STYLE) & WS_CAPTION);

    const Placed controls[] = {
        {101, "Button", "SAM +/-5V", {256, 16, 345, 41}, BS_PUSHBUTTON},
        {102, "Button", "SAMScan +/-5V", {256, 40, 345, 65}, BS_PUSHBUTTON},
        {103, "Button", "DI", {256, 88, 347, 113}, BS_PUSHBUTTON},
        {104, "Button", "SetDO=aa55h", {256, 112, 347, 137}, BS_PUSHBUTTON},
        {105, "Button", "DA0=5V", {256, 152, 347, 177}, BS_PUSHBUTTON},
        {106, "Button", "Start Count", {256, 192, 347, 217}, BS_PUSHBUTTON},
        {107, "Button", "Stop Count", {256, 216, 347, 241}, BS_PUSHBUTTON},
        {108, "Button", "Freq", {256, 256, 347, 281}, BS_PUSHBUTTON},
        {201, "Edit", " ", {368, 96, 489, 117}, ES_READONLY},
        {202, "Edit", " ", {368, 192, 489, 213}, ES_READONLY},
        {203, "Edit", " ", {368, 256, 489, 277}, ES_READONLY},
        {301, "Edit", "", {8, 8, 233, 289}, ES_READONLY | ES_MULTILINE},
    };
    // Tab order is the order of the child windows.
    HWND child = GetWindow(app.form, GW_CHILD);
    for (const Placed& c : controls) {
        const std::string name = "control " + std::to_string(c.id);
        HWND w = app.control(c.id);
        if (!CHECK(w != nullptr)) continue;
        CHECK_EQ(child == w, true);
        child = child ? GetWindow(child, GW_HWNDNEXT) : nullptr;
        wchar_t cls[64] = {};
        GetClassNameW(w, cls, 64);
        CHECK_EQ(narrow(cls) + " " + name, std::string(c.className) + " " + name);
        CHECK_EQ(text(w) + "|" + name, std::string(c.text) + "|" + name);
        RECT r{};
        GetWindowRect(w, &r);
        MapWindowPoints(nullptr, app.form, reinterpret_cast<POINT*>(&r), 2);
        CHECK_EQ(show(r.left) + "," + show(r.top) + "," + show(r.right) + "," + show(r.bottom) +
                     " " + name,
                 show(c.rect.left) + "," + show(c.rect.top) + "," + show(c.rect.right) + "," +
                     show(c.rect.bottom) + " " + name);
        const LONG style = GetWindowLongW(w, GWL_STYLE);
        CHECK_EQ(((style & c.styleBits) == c.styleBits) && (style & WS_TABSTOP) &&
                     IsWindowEnabled(w) && IsWindowVisible(w),
                 true);
    }
    CHECK_EQ(app.newCalls(), Strings{"TQ560_OpenDevice(0)"});
    closeAndExpectClose(app, "TQ560_CloseDevice(7)");
}

void noBoard() {
    const int bellsBefore = bellCount();
    Tq560 app("open -1\n");
    if (!app.started()) return;
    CHECK_EQ(text(app.form), std::string("Device Open Eorror!"));
    // The test desktop logs the bells; without its log the beep goes unseen.
    if (CHECK(bellsBefore >= 0)) {
        CHECK(waitUntil([&] { return bellCount() == bellsBefore + 1; }, 10s));
    }
    for (int n = 1; n <= 8; ++n) {
        CHECK_EQ(IsWindowEnabled(app.button(n)) ? "enabled" : "disabled", std::string("disabled"));
        app.click(app.button(n));
    }
    for (int n = 1; n <= 3; ++n) CHECK(IsWindowEnabled(app.edit(n)));
    CHECK(IsWindowEnabled(app.memo()));
    for (int n = 1; n <= 3; ++n) CHECK_EQ(text(app.edit(n)), std::string(" "));
    CHECK_EQ(text(app.memo()), std::string(""));
    CHECK_EQ(app.trace(), Strings{"TQ560_OpenDevice(0)"});
    closeAndExpectClose(app, "TQ560_CloseDevice(-1)");
    CHECK_EQ(app.trace(), (Strings{"TQ560_OpenDevice(0)", "TQ560_CloseDevice(-1)"}));
    // One beep, and none from the clicks on the disabled buttons.
    if (bellsBefore >= 0) CHECK_EQ(bellCount(), bellsBefore + 1);
}

std::string memoLine(int c, int code, const char* mv) {
    return "ch" + std::to_string(c) + "      data:" + std::to_string(code) + "      v:" + mv + "mv";
}

void sampling() {
    // Codes at the edges of the -5..+5 V range and of rounding halves.
    const struct {
        int code;
        const char* mv;
    } single[16] = {{0, "-5000"},   {4095, "4998"}, {2047, "-2"},  {2049, "2"},
                    {2176, "313"},  {1920, "-313"}, {2048, "0"},   {1024, "-2500"},
                    {3072, "2500"}, {2457, "999"},  {1, "-4998"},  {4094, "4995"},
                    {2058, "24"},   {2038, "-24"},  {2112, "156"}, {1984, "-156"}},
      scanned[16] = {{1920, "-313"}, {2176, "313"}, {2048, "0"},  {0, "-5000"},
                     {4095, "4998"}, {2049, "2"},   {2047, "-2"}, {1, "-4998"},
                     {2, "-4995"},   {3, "-4993"},  {4, "-4990"}, {5, "-4988"},
                     {6, "-4985"},   {7, "-4983"},  {8, "-4980"}, {9, "-4978"}};
    std::string script = "ad";
    for (const auto& s : single) script += ' ' + std::to_string(s.code);
    script += "\nscan 0";
    for (const auto& s : scanned) script += ' ' + std::to_string(s.code);
    Tq560 app(script + "\n");
    if (!app.started()) return;
    app.newCalls();

    Strings expectedCalls, expectedLines;
    for (int c = 0; c < 16; ++c) {
        expectedCalls.push_back("TQ560_AD(7," + std::to_string(c) + ",2,0,10)");
        expectedLines.push_back(memoLine(c, single[c].code, single[c].mv));
    }
    app.click(app.button(1));
    CHECK_EQ(app.newCalls(), expectedCalls);
    CHECK_EQ(splitLines(text(app.memo()), "\r\n"), expectedLines);

    // The scan replaces the lines rather than adding to them.
    expectedLines.clear();
    for (int c = 0; c < 16; ++c)
        expectedLines.push_back(memoLine(c, scanned[c].code, scanned[c].mv));
    app.click(app.button(2));
    CHECK_EQ(app.newCalls(), Strings{"TQ560_AD_Scan(7,0,15,2,0,*)"});
    CHECK_EQ(splitLines(text(app.memo()), "\r\n"), expectedLines);
    closeAndExpectClose(app, "TQ560_CloseDevice(7)");
}

void digitalAndAnalogOut() {
    Tq560 app("di 291\n");
    if (!app.started()) return;
    app.newCalls();
    app.click(app.button(3));
    CHECK_EQ(app.newCalls(), Strings{"TQ560_DI(7)"});
    CHECK_EQ(text(app.edit(1)), std::string("DI=123H"));
    app.click(app.button(4));
    CHECK_EQ(app.newCalls(), Strings{"TQ560_DO(7,43605)"});
    app.click(app.button(5));
    CHECK_EQ(app.newCalls(), (Strings{"TQ560_DA_Mode(7,0,0)", "TQ560_DA_Data(7,0,2047)"}));
    CHECK_EQ(text(app.edit(2)) + text(app.edit(3)) + text(app.memo()), std::string("  "));
    closeAndExpectClose(app, "TQ560_CloseDevice(7)");
}

void counting() {
    // The count goes up by one on every read, so the text tells the ticks.
    std::string script = "cnt";
    for (int i = 1; i <= 1000; ++i) script += ' ' + std::to_string(i) + ":0";
    Tq560 app(script + "\n");
    if (!app.started()) return;
    app.newCalls();

    app.click(app.button(6));
    CHECK_EQ(app.newCalls(), Strings{"TQ560_CNT_RUN(7,0)"});
    // A dozen ticks, however the machine spaces them.
    CHECK(waitUntil([&] { return std::atoi(text(app.edit(2)).c_str()) >= 12; }, 10s));

    app.click(app.button(7));
    const std::string last = text(app.edit(2));
    const std::size_t reads = app.trace().size();
    // Stopped: four periods pass with no tick.
    std::this_thread::sleep_for(400ms);
    CHECK_EQ(text(app.edit(2)), last);
    CHECK_EQ(app.trace().size(), reads);
    // Every tick read the counter once and showed what it read, up to the
    // last one before the stop.
    const Strings counted = app.newCalls();
    for (const auto& call : counted) CHECK_EQ(call, std::string("TQ560_CNT_RD(7,*)"));
    CHECK_EQ(last, std::to_string(counted.size()));

    app.click(app.button(6));
    CHECK_EQ(app.newCalls().at(0), std::string("TQ560_CNT_RUN(7,0)"));
    CHECK(waitUntil([&] { return text(app.edit(2)) != last; }, 10s));
    closeAndExpectClose(app, "TQ560_CloseDevice(7)");
}

void frequency() {
    Tq560 app("cnt 5:1 7:2 1000:0 -1:0 0:0\n");
    if (!app.started()) return;
    app.newCalls();
    const struct {
        int reads;
        const char* shown;
    } rows[] = {{3, "1000Hz"}, {1, "verflow!"}, {1, "0Hz"}};
    for (const auto& row : rows) {
        app.click(app.button(8));
        Strings expected{"TQ560_CNT_RUN(7,1)"};
        for (int i = 0; i < row.reads; ++i) expected.push_back("TQ560_CNT_RD(7,*)");
        CHECK_EQ(app.newCalls(), expected);
        CHECK_EQ(text(app.edit(3)), std::string(row.shown));
    }
    closeAndExpectClose(app, "TQ560_CloseDevice(7)");
}

void frequencyTimeout() {
    // A measurement that never ends; each read takes 10 ms.
    Tq560 app("cnt_default 123:1\ncnt_delay_ms 10\n");
    if (!app.started()) return;
    app.newCalls();
    const auto start = Clock::now();
    app.postClick(app.button(8));
    CHECK(waitUntil([&] { return text(app.edit(3)) == "Timeout!"; }, 30s));
    // Not before its 5 seconds, which begin after the click was posted (how
    // much later it ends is the machine's, not the program's).
    CHECK(Clock::now() - start >= 4900ms);
    const Strings calls = app.newCalls();
    CHECK(calls.size() >= 2);
    if (!calls.empty()) CHECK_EQ(calls.front(), std::string("TQ560_CNT_RUN(7,1)"));
    for (std::size_t i = 1; i < calls.size(); ++i) {
        CHECK_EQ(calls[i], std::string("TQ560_CNT_RD(7,*)"));
    }
    // The form answers again and reads no more.
    CHECK_EQ(text(app.edit(2)), std::string(" "));
    CHECK_EQ(app.newCalls(), Strings{});
    closeAndExpectClose(app, "TQ560_CloseDevice(7)");
}

// With the simulated board itself, bound by name as the maker's library
// would be: it opens, and its measurement that never ends is given up.
void simulatedBoardFreqHang() {
    Tq560 app(L"stage-sim", "", {{L"TQ560SIM_SCENARIO", L"freqhang"}});
    if (!app.started()) return;
    CHECK_EQ(text(app.form), std::string(kOkCaption));
    app.postClick(app.button(8));
    CHECK(waitUntil([&] { return text(app.edit(3)) == "Timeout!"; }, 30s));
    CHECK_EQ(app.close(), 0);
    const Strings calls = app.trace();
    int closes = 0;
    for (const auto& l : calls) closes += l.rfind("TQ560_CloseDevice(", 0) == 0;
    CHECK_EQ(closes, 1);
    CHECK(!calls.empty() && calls.front().rfind("TQ560_OpenDevice(0)", 0) == 0);
    CHECK(!calls.empty() && calls.back().rfind("TQ560_CloseDevice(", 0) == 0);
}

// The window that has the keyboard focus in the form's thread.
HWND focusOf(HWND form) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(form, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

// Presses Tab (with Shift when asked) as the keyboard does: the keys go
// through the program's message loop to the focused control.
void pressTab(bool shift) {
    std::vector<INPUT> keys;
    const auto key = [&](WORD vk, bool up) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(in);
    };
    if (shift) key(VK_SHIFT, false);
    key(VK_TAB, false);
    key(VK_TAB, true);
    if (shift) key(VK_SHIFT, true);
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

// The memo, last in the tab order, passes the focus on: Tab to Button1,
// Shift+Tab to Edit3.
void memoTabOrder() {
    Tq560 app("");
    if (!app.started()) return;
    SetForegroundWindow(app.form);
    if (!CHECK(waitUntil([&] { return focusOf(app.form) == app.button(1); }, 10s))) return;
    const struct {
        bool shift;
        HWND from;
        HWND to;
        const char* what;
    } steps[] = {
        {true, app.button(1), app.memo(), "Shift+Tab on Button1 wraps to memo1"},
        {false, app.memo(), app.button(1), "Tab on memo1 goes to Button1"},
        {true, app.button(1), app.memo(), "back to memo1"},
        {true, app.memo(), app.edit(3), "Shift+Tab on memo1 goes to Edit3"},
        {false, app.edit(3), app.memo(), "Tab on Edit3 goes to memo1"},
    };
    for (const auto& step : steps) {
        if (focusOf(app.form) != step.from) {
            fail(__LINE__, std::string("not where the step starts: ") + step.what);
            break;
        }
        pressTab(step.shift);
        if (!waitUntil([&] { return focusOf(app.form) == step.to; }, 5s)) {
            fail(__LINE__, step.what);
            break;
        }
    }
    closeAndExpectClose(app, "TQ560_CloseDevice(7)");
}

// The message boxes of a process, by their text, and their titles.
struct Box {
    HWND window;
    std::string title;
    std::string text;
};

struct BoxSearch {
    DWORD pid;
    std::vector<Box> boxes;
};

BOOL CALLBACK collectBox(HWND w, LPARAM p) {
    auto* s = reinterpret_cast<BoxSearch*>(p);
    DWORD pid = 0;
    GetWindowThreadProcessId(w, &pid);
    wchar_t cls[64] = {};
    GetClassNameW(w, cls, 64);
    if (pid == s->pid && std::wstring(cls) == L"#32770" && IsWindowVisible(w)) {
        // A message box's text is its static control 0xFFFF.
        s->boxes.push_back({w, text(w), text(GetDlgItem(w, 0xFFFF))});
    }
    return TRUE;
}

std::vector<Box> messageBoxesOf(HWND form) {
    BoxSearch search{0, {}};
    GetWindowThreadProcessId(form, &search.pid);
    EnumWindows(collectBox, reinterpret_cast<LPARAM>(&search));
    return search.boxes;
}

// A window program has no standard error to read: the simulated board's
// word on its bad settings shows in a box, one line each, and the board
// works as the normal one.
void simulatedBoardBadSettings() {
    const std::wstring unwritable = L"C:\\no-such-folder-tq560\\trace.txt";
    Tq560 app(L"stage-sim", "",
              {{L"TQ560SIM_SCENARIO", L"freq=fast"}, {L"TQ560SIM_TRACE", unwritable}});
    if (!app.started()) return;
    CHECK_EQ(text(app.form), std::string(kOkCaption));
    const struct {
        const char* starts;
        const char* ends;
    } lines[] = {
        {"TQ560SIM_SCENARIO: bad item \"freq=fast\"; accepted: ", "; using the normal board"},
        {"TQ560SIM_TRACE: cannot open C:\\no-such-folder-tq560\\trace.txt for appending (",
         "); no trace is written"},
    };
    for (const auto& line : lines) {
        std::vector<Box> boxes;
        if (!CHECK(waitUntil([&] { return !(boxes = messageBoxesOf(app.form)).empty(); }, 20s))) {
            break;
        }
        CHECK_EQ(boxes.size(), std::size_t{1});
        const Box& box = boxes.front();
        CHECK_EQ(box.title, std::string("tq560"));
        if (!box.text.starts_with(line.starts) || !box.text.ends_with(line.ends)) {
            fail(__LINE__, "box says \"" + box.text + "\", expected \"" + line.starts + "..." +
                               line.ends + "\"");
        }
        PostMessageW(box.window, WM_COMMAND, IDOK, 0);
        CHECK(waitUntil([&] { return !IsWindow(box.window); }, 10s));
    }
    CHECK_EQ(app.close(), 0);
}

}  // namespace

int main(int argc, char** argv) {
    const struct {
        const char* name;
        void (*run)();
    } cases[] = {
        {"layout", layout},
        {"noboard", noBoard},
        {"sampling", sampling},
        {"digital_and_analog_out", digitalAndAnalogOut},
        {"counting", counting},
        {"frequency", frequency},
        {"frequency_timeout", frequencyTimeout},
        {"simulated_board_freqhang", simulatedBoardFreqHang},
        {"simulated_board_bad_settings", simulatedBoardBadSettings},
        {"memo_tab_order", memoTabOrder},
    };
    const std::string wanted = argc > 1 ? argv[1] : "";
    for (const auto& c : cases) {
        if (wanted != c.name) continue;
        c.run();
        std::printf("%s: %s\n", c.name, failedChecks() ? "FAILED" : "passed");
        return failedChecks() ? 1 : 0;
    }
    std::printf("usage: tq560_e2e <case>; cases:");
    for (const auto& c : cases) std::printf(" %s", c.name);
    std::printf("\n");
    return 2;
}
