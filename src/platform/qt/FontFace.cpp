#include "platform/qt/FontFace.h"

#include <map>
#include <mutex>
#include <vector>

#include <QFontDatabase>
#include <QStringList>

namespace kuzo {
namespace {

// The pet's hand-lettered face and a free look-alike for systems without it.
std::vector<QString> candidates(const std::string& name) {
    if (name == "ChalkboardSE-Bold") return {"Chalkboard SE", "Comic Neue"};
    return {QString::fromStdString(name)};
}

QString resolve(const std::string& name) {
    for (const QString& family : candidates(name))
        if (QFontDatabase::hasFamily(family)) return family;
    return {};
}

}  // namespace

QString fontFamilyFor(const std::string& name) {
    // Installed fonts do not change while the program runs; asking the font
    // database on every frame would only cost time.
    static std::mutex lock;
    static std::map<std::string, QString> known;
    std::lock_guard<std::mutex> hold(lock);
    auto it = known.find(name);
    if (it == known.end()) it = known.emplace(name, resolve(name)).first;
    return it->second;
}

QFont qtFont(const Font& font, double dpi) {
    QFont f;
    QString family = fontFamilyFor(font.name);
    if (family.isEmpty()) {
        f.setFamilies(QStringList{QStringLiteral("sans-serif")});
        f.setStyleHint(QFont::SansSerif);
    } else {
        f.setFamilies(QStringList{family});
    }
    f.setBold(true);
    // A point is 1/72 inch; asking for size × 72 / dpi points gives `size`
    // device-independent pixels, which is one canvas unit each.
    f.setPointSizeF(font.size * 72.0 / (dpi > 0 ? dpi : 72.0));
    return f;
}

}  // namespace kuzo
