#pragma once
// Shows and hides lists of objects as its own object is shown and hidden.
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace plk {

class sz_by_enable : public eng::Component {
public:
    std::vector<eng::Ref> objs_on_enable, objs_off_enable, objs_on_disable, objs_off_disable;
    std::string_view kind() const override { return "sz_by_enable"; }
    void on_enable() override;
    void on_disable() override;
};

}  // namespace plk
