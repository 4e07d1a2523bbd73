#include "platform/qt/Png.h"

#include <QFile>
#include <QSaveFile>

namespace kuzo {

QImage transparentImage(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

std::optional<std::string> writePng(const QImage& image, const std::string& path) {
    // Written aside and renamed into place, so a full disk never leaves half
    // a picture under the real name.
    QSaveFile file(QFile::decodeName(path.c_str()));
    // Where only the file itself is writable, not its folder, write in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString().toStdString();
    if (!image.save(&file, "PNG")) {
        std::string why = file.error() != QFileDevice::NoError ? file.errorString().toStdString()
                                                              : std::string("the PNG encoder failed");
        file.cancelWriting();
        return why;
    }
    if (!file.commit()) return file.errorString().toStdString();
    return std::nullopt;
}

}  // namespace kuzo
