#pragma once
// Which installed face stands for a font the drawing asks for by name.
#include <QFont>
#include <QString>

#include "platform/Canvas.h"

namespace kuzo {

// The family to use for `font.name`: the named face where installed, else a
// look-alike, else an empty string for the default sans-serif. Needs a
// QGuiApplication.
QString fontFamilyFor(const std::string& name);

// A bold QFont of that family whose size is `font.size` pixels of a device
// with `dpi` logical dots per inch, fractions kept.
QFont qtFont(const Font& font, double dpi);

}  // namespace kuzo
