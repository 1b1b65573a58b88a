// Icons from .ico bytes: each image of the file is what an icon resource
// holds, so the platform makes the icon from it directly.
#include <cstdlib>

#include "ico_file.h"
#include "resources.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace ui {

Icon Icon::adopt(HICON__* handle) {
    Icon icon;
    if (handle) icon.handle_.reset(handle, [](HICON__* h) { DestroyIcon(h); });
    return icon;
}

Icon iconFromIcoFile(std::span<const unsigned char> icoFile) {
    // The image nearest the system's icon size, as the platform would pick.
    const int want = GetSystemMetrics(SM_CXICON);
    const IcoImage* best = nullptr;
    const auto images = icoImages(icoFile);
    for (const IcoImage& image : images) {
        if (!best || std::abs(image.width - want) < std::abs(best->width - want)) best = &image;
    }
    if (!best) return {};
    HICON icon = CreateIconFromResourceEx(const_cast<PBYTE>(best->data.data()),
                                          static_cast<DWORD>(best->data.size()), TRUE, 0x00030000,
                                          best->width, best->height, LR_DEFAULTCOLOR);
    return Icon::adopt(icon);
}

}  // namespace ui
