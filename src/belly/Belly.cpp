// Placeholder until the belly lands: it keeps the build whole.
#include "belly/Belly.h"

namespace kuzo {

Belly::Belly(const Places& places) : dir(places.home / "Downloads" / "KuzoBelly"), ownPath_(places.ownPath) {}
void Belly::save() {}
std::filesystem::path Belly::free(const std::filesystem::path& u) { return u; }
bool Belly::eat(const std::filesystem::path&) { return false; }
bool Belly::burp() { return false; }

}  // namespace kuzo
