#pragma once
// The store can stop taking writes part way through a run (a disk that fills
// up, a lock taken by another copy); it then keeps the run's values in memory.
// This says so once, as the launch does for a store that keeps nothing from
// the start. Each frame it reads two flags the store holds in memory, never
// the store's file.
#include "engine/core/object.hpp"

namespace plk {

class store_watch : public eng::Component {
public:
    std::string_view kind() const override { return "store_watch"; }
    void update() override;
};

}  // namespace plk
