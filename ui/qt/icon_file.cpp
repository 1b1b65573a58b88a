// Icons from .ico bytes for Qt: PNG images as they are, 32-bit bitmaps with
// their alpha channel. Other bitmap depths are not used by our programs.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdint>

#include "ico_file.h"
#include "resources.h"

namespace ui {
namespace {

QImage decodeBitmap(const IcoImage& image) {
    const auto data = image.data;
    constexpr std::size_t kInfoHeader = 40;
    if (data.size() < kInfoHeader || littleEndian(data, 0, 4) < kInfoHeader ||
        littleEndian(data, 14, 2) != 32) {
        return {};
    }
    const std::size_t headerSize = littleEndian(data, 0, 4);
    const int width = image.width;
    const int height = image.height;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    if (data.size() < headerSize || data.size() - headerSize < pixels * 4) return {};
    QImage result(width, height, QImage::Format_ARGB32);
    // Rows are stored bottom up, each pixel as blue, green, red, alpha.
    for (int y = 0; y < height; ++y) {
        const std::size_t row = headerSize + static_cast<std::size_t>(height - 1 - y) *
                                                 static_cast<std::size_t>(width) * 4;
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::size_t p = row + static_cast<std::size_t>(x) * 4;
            line[x] = qRgba(data[p + 2], data[p + 1], data[p], data[p + 3]);
        }
    }
    return result;
}

}  // namespace

Icon iconFromIcoFile(std::span<const unsigned char> icoFile) {
    QIcon icon;
    for (const IcoImage& image : icoImages(icoFile)) {
        static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G'};
        QImage picture;
        if (image.data.size() >= 4 && std::equal(kPng, kPng + 4, image.data.begin())) {
            picture.loadFromData(image.data.data(), static_cast<int>(image.data.size()), "PNG");
        } else {
            picture = decodeBitmap(image);
        }
        if (!picture.isNull()) icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

}  // namespace ui
