#pragma once
// Weak handle to a component, for references between components that must not
// dangle when the other object is destroyed.
#include <memory>

#include "engine/core/object.hpp"

namespace ui {

template <class T>
std::weak_ptr<T> weak_of(T& c) {
    for (auto& p : c.game_object().components())
        if (p.get() == static_cast<eng::Component*>(&c)) return std::static_pointer_cast<T>(p);
    return {};
}

}  // namespace ui
