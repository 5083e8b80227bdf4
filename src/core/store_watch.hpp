#pragma once
// The store can stop taking writes part way through a run (a disk that fills
// up); it then keeps the run's values in memory. This says so once, as the
// launch does for a store that keeps nothing from the start. It only reads the
// store's mode, which changes in memory, never the store itself.
#include "engine/core/object.hpp"

namespace plk {

class store_watch : public eng::Component {
public:
    std::string_view kind() const override { return "store_watch"; }
    void awake() override;
    void update() override;

private:
    bool told_ = false;
};

}  // namespace plk
