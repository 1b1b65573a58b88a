// How a window program meets the display's DPI, as its manifest declares:
// ORMUX is DPI-aware (its dialog units follow the font, which follows the
// DPI), tq560 is not (its form is in pixels; Windows scales the whole
// window, and the form keeps its geometry).
//
//   dpi_geometry <folder with the program and TQ560.dll> ORMUX|tq560 <out> [<baseline>]
//
// Writes what it measured to <out>; with <baseline> (the same program's
// measurement on a 96 DPI display) it checks the run against it. Wine (8)
// gives every program the display's DPI, whatever its manifest declares:
// there this checks the layouts (dialog units grow, pixels stay), and
// Windows itself also checks the declarations.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "win32_driver.h"

namespace {

using namespace tq560::test;
using namespace std::chrono_literals;

constexpr auto kStart = 120s;
constexpr auto kStep = 30s;

// GetDpiForWindow, of Windows 10 (and of Wine), looked up so that the
// header's target version does not matter.
using DpiForWindow = UINT(WINAPI*)(HWND);

DpiForWindow dpiForWindow() {
    // Through void(*)(): the one function type a FARPROC converts from quietly.
    return reinterpret_cast<DpiForWindow>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
}

using Measurement = std::map<std::string, std::string>;

std::string rect(const RECT& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right - r.left) + " " + std::to_string(r.bottom - r.top);
}

// A rectangle in the window program's own pixels. This process sees the
// screen's: a window of a program that is not DPI-aware is scaled from 96
// DPI by Windows, and reports 96 as its DPI. (Wine scales no window and
// reports each at the system's DPI, which gives the same answer.)
RECT ownPixels(RECT r, int windowDpi, int systemDpi) {
    r.left = MulDiv(r.left, windowDpi, systemDpi);
    r.top = MulDiv(r.top, windowDpi, systemDpi);
    r.right = MulDiv(r.right, windowDpi, systemDpi);
    r.bottom = MulDiv(r.bottom, windowDpi, systemDpi);
    return r;
}

Measurement measure(HWND window, DpiForWindow dpiOf) {
    Measurement m;
    HDC screen = GetDC(nullptr);
    const int systemDpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    const int windowDpi = static_cast<int>(dpiOf(window));
    m["system dpi"] = std::to_string(systemDpi);
    m["window dpi"] = std::to_string(windowDpi);
    RECT r;
    GetWindowRect(window, &r);
    m["window"] = rect(r);
    m["own window"] = rect(ownPixels(r, windowDpi, systemDpi));
    GetClientRect(window, &r);
    m["client"] = rect(r);
    // Each child's place in the client area, in the program's own pixels.
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        RECT c;
        GetWindowRect(child, &c);
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&c), 2);
        m["own child " + std::to_string(GetDlgCtrlID(child))] =
            rect(ownPixels(c, windowDpi, systemDpi));
    }
    return m;
}

Measurement read(const std::string& path) {
    Measurement m;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(": ");
        if (colon != std::string::npos) m[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return m;
}

int number(const Measurement& m, const std::string& key, int index = 0) {
    std::istringstream in(m.count(key) ? m.at(key) : "");
    int value = -1;
    for (int i = 0; i <= index; ++i) in >> value;
    return value;
}

bool closeTo(const std::string& a, const std::string& b, int slack) {
    std::istringstream x(a);
    std::istringstream y(b);
    int u = 0;
    int v = 0;
    int n = 0;
    while (x >> u) {
        if (!(y >> v) || std::abs(u - v) > slack) return false;
        ++n;
    }
    return n > 0 && !(y >> v);
}

std::string at(const Measurement& m, const std::string& key) {
    const auto found = m.find(key);
    return found == m.end() ? "<none>" : found->second;
}

void checkAgainst(const std::string& program, const Measurement& now, const Measurement& base) {
    const double scale = number(now, "system dpi") / 96.0;
    check(number(base, "system dpi") == 96, "the baseline was taken at 96 DPI");
    check(number(now, "system dpi") > 96, "this run is above 96 DPI: " + at(now, "system dpi"));
    if (program == "ORMUX") {
        // DPI-aware: laid out at the display's DPI in dialog units, which round
        // to the font's whole-pixel metrics, hence the tolerance.
        check(number(now, "window dpi") == number(now, "system dpi"),
              "the panel is DPI-aware: window DPI " + at(now, "window dpi"));
        for (int i = 2; i < 4; ++i) {
            const double expected = number(base, "client", i) * scale;
            const int got = number(now, "client", i);
            check(std::fabs(got - expected) <= expected * 0.1,
                  std::string(i == 2 ? "width " : "height ") + std::to_string(got) +
                      " grew with the DPI from " + std::to_string(number(base, "client", i)));
        }
    } else {
        // Not DPI-aware: in its own pixels the form and each control keep
        // their place and size (one pixel of rounding).
        check(closeTo(at(now, "own window"), at(base, "own window"), 1),
              "the form keeps its size: " + at(now, "own window") + ", at 96 DPI " +
                  at(base, "own window"));
        int children = 0;
        for (const auto& [key, value] : base) {
            if (key.rfind("own child ", 0) != 0) continue;
            ++children;
            check(closeTo(at(now, key), value, 1),
                  key + " keeps its place and size " + value + ", got " + at(now, key));
        }
        check(children > 0, "the form's controls were measured");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc >= 4 ? argv[2] : "";
    if (program != "ORMUX" && program != "tq560") {
        std::fputs("usage: dpi_geometry <folder> ORMUX|tq560 <out> [<baseline>]\n", stderr);
        return 64;
    }
    // This process sees physical pixels, as a system-aware one does.
    SetProcessDPIAware();
    const DpiForWindow dpiOf = dpiForWindow();
    if (!dpiOf) {
        std::fputs("dpi_geometry: this system has no per-window DPI\n", stderr);
        return 1;
    }
    wchar_t full[MAX_PATH * 4];
    const DWORD n = GetFullPathNameW(widen(argv[1]).c_str(), MAX_PATH * 4, full, nullptr);
    const std::wstring folder(full, n);
    const Program app = Program::start(folder + L"\\" + widen(program) + L".exe", folder,
                                       {{L"TQ560SIM_SCENARIO", L""}, {L"TQ560SIM_TRACE", L""}});
    check(app.valid(), program + ".exe starts");
    if (!app.valid()) return 1;

    HWND window = nullptr;
    if (program == "ORMUX") {
        HWND selection = app.waitWindow(
            L"TQ560Dialog", [](HWND h) { return GetDlgItem(h, 1080) != nullptr; }, kStart);
        check(selection != nullptr && click(GetDlgItem(selection, IDOK)),
              "OK on the board selection");
        window = app.waitWindow(
            L"TQ560Dialog", [](HWND h) { return GetDlgItem(h, 1000) != nullptr; }, kStep);
    } else {
        window = app.waitWindow(L"TForm1", {}, kStart);
    }
    check(window != nullptr, "the window shows");
    if (!window) return 1;

    const Measurement now = measure(window, dpiOf);
    std::ofstream out(argv[3]);
    for (const auto& [key, value] : now) {
        out << key << ": " << value << "\n";
        std::printf("%s: %s\n", key.c_str(), value.c_str());
    }
    out.close();
    if (argc >= 5) checkAgainst(program, now, read(argv[4]));

    // Whatever still runs is ended with `app`.
    PostMessageW(window, WM_CLOSE, 0, 0);
    app.waitExit(kStep);
    std::printf("%s: %s\n", program.c_str(), failedChecks() ? "FAILED" : "passed");
    return failedChecks() ? 1 : 0;
}
