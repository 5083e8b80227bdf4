#pragma once
// Development aids for the ball pictures. They act only when placed in a scene.
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace gfx {
class Texture;
}
namespace ui {
class Text;
}

namespace plk {

// Each time it is shown: puts the holder's number pictures on the 3D balls of
// its object and children (each renderer's object named "0".."99"), then
// stops game time so they can be looked at.
class sz_jt_bal : public eng::Component {
public:
    std::vector<std::shared_ptr<gfx::Texture>> tu_all;
    eng::Ref i_obj;  // the holder's object, once found
    std::string_view kind() const override { return "sz_jt_bal"; }
    void on_enable() override;
};

// The same for one ball: its own renderer shows number ball `qiu_hao`.
class sz_over_jt_ball : public eng::Component {
public:
    std::vector<std::shared_ptr<gfx::Texture>> tu_all;
    eng::Ref i_obj;
    int qiu_hao = 0;
    std::string_view kind() const override { return "sz_over_jt_ball"; }
    void on_enable() override;
};

// Steps `shu_txt` through every ball label and saves one screen capture per
// ball, named by its ball number ("0.png" .. "99.png", "-1.png" .. "-52.png").
class jie_tu_ball_tu : public eng::Component {
public:
    ui::Text* shu_txt = nullptr;
    std::filesystem::path folder = "ball_captures";
    std::string_view kind() const override { return "jie_tu_ball_tu"; }
    void start() override;

private:
    eng::Routine capture_all();
};

}  // namespace plk
