/*
 * Hands the folder to QDesktopServices as a local file URL and discards whether opening succeeded.
 */
#include "platform/x11/DesktopWorkspace.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace kuzo {

void DesktopWorkspace::openFolder(const std::filesystem::path& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}

}  // namespace kuzo
