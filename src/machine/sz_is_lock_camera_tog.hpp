#pragma once
// The camera lock button: shows the stored lock and flips it on click.
#include <glm/glm.hpp>

#include "engine/core/object.hpp"

namespace ui {
class Image;
}

namespace plk {

class sz_is_lock_camera_tog : public eng::Component {
public:
    ui::Image* tog_tu = nullptr;
    glm::vec4 on_c{1.0f, 0.62f, 0.2f, 1.0f};
    glm::vec4 off_c{1.0f, 1.0f, 1.0f, 0.85f};
    std::string_view kind() const override { return "sz_is_lock_camera_tog"; }
    void on_enable() override;
    void sz_tog_date();
};

}  // namespace plk
