#pragma once
// GL assets (meshes, textures) made in code once and shared by every user, kept
// until the GL context goes (release_assets). Keys name the kind: "mesh:ball".
#include <memory>
#include <string>

namespace gfx {

std::shared_ptr<void>& asset_slot(const std::string& key);
void release_assets();

// The asset under key, made by make() (returning a T or a shared_ptr<T>) on first use.
template <class T, class F>
std::shared_ptr<T> cached_asset(const std::string& key, F make) {
    auto& slot = asset_slot(key);
    if (!slot) {
        if constexpr (std::is_convertible_v<decltype(make()), std::shared_ptr<T>>) {
            slot = std::shared_ptr<T>(make());
        } else {
            slot = std::make_shared<T>(make());
        }
    }
    return std::static_pointer_cast<T>(slot);
}

}  // namespace gfx
