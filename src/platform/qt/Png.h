#pragma once
// Images for the snapshot and writing them out as PNG files.
#include <optional>
#include <string>

#include <QImage>

namespace kuzo {

// A fully transparent image of the given pixel size, ready for a painter.
QImage transparentImage(int width, int height);

// Writes the image as a PNG file at `path`, replacing any file there. A
// failure leaves an existing file as it was. Returns why it failed, or
// nothing when the file was written.
std::optional<std::string> writePng(const QImage& image, const std::string& path);

}  // namespace kuzo
