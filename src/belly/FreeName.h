#pragma once
// Picks a name that nothing uses yet: report.pdf, report (2).pdf, ...
#include <filesystem>

namespace kuzo {

// The given location when nothing is there, otherwise the first numbered
// variant of its name in the same folder that is not taken. Only the last
// extension is split off (archive.tar.gz gives archive.tar (2).gz); a leading
// dot starts no extension (.profile gives .profile (2)), nor does a trailing one.
std::filesystem::path freeName(const std::filesystem::path& u);

}  // namespace kuzo
