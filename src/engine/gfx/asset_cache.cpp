/*
 * Keeps a process-wide map of type-erased assets; looking up a new key creates an empty slot for
 * the caller to fill.
 */
#include "engine/gfx/asset_cache.hpp"

#include <map>

namespace gfx {

namespace {
std::map<std::string, std::shared_ptr<void>>& assets() {
    static std::map<std::string, std::shared_ptr<void>> a;
    return a;
}
}  // namespace

std::shared_ptr<void>& asset_slot(const std::string& key) { return assets()[key]; }

void release_assets() { assets().clear(); }

}  // namespace gfx
