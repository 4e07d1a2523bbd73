/*
 * Belly's constructor and save keep the folder and its log in step with the disk; keepRejectedLog_
 * records that the log read at start was refused and goes to every writeLog call until one write
 * succeeds.
 */
#include "belly/Belly.h"

#include <system_error>

#include "belly/FreeName.h"
#include "belly/LogFile.h"
#include "belly/PathRules.h"

namespace fs = std::filesystem;

namespace kuzo {

Belly::Belly(const Places& places)
    : dir(normalised(places.home / "Downloads" / "KuzoBelly")), ownPath_(places.ownPath) {
    std::error_code ec;
    // The error-code overload keeps a failure here from throwing; the log is read either way.
    fs::create_directories(dir, ec);
    LoadedLog loaded = readLog(logURL());
    log = std::move(loaded.records);
    keepRejectedLog_ = loaded.state == LoadedLog::State::rejected;
}

void Belly::save() {
    // The flag is cleared only after a successful write.
    if (writeLog(logURL(), log, keepRejectedLog_)) keepRejectedLog_ = false;
}

fs::path Belly::free(const fs::path& u) { return freeName(u); }

}  // namespace kuzo
