#pragma once
// A capture aid for store pictures during development: acts only when its object
// is placed in a scene. J saves the screen, T renders the two overlay cameras
// to pictures of their own, S pauses or resumes; on start it sets the language.
#include <filesystem>
#include <string>

#include "engine/core/object.hpp"

namespace eng {
class Camera;
}

namespace plk {

class jie_tu : public eng::Component {
public:
    int shu = 3;  // language: 0 CN_S, 1 CN_T, 2 JA, anything else EN
    eng::Camera* w_ui_c = nullptr;
    eng::Camera* over_c = nullptr;
    // Where pictures go (the working folder unless set).
    std::filesystem::path folder = ".";
    // Pictures are this many times the screen, but never wider or taller than
    // kMaxSide: six times a phone screen in float colour would take hundreds of MB.
    int scale = 6;
    static constexpr int kMaxSide = 4096;

    std::string_view kind() const override { return "jie_tu"; }
    void start() override;
    void update() override;
    // Renders one camera into a picture file `i_name`.png; false if it could not.
    bool CaptureCamera(eng::Camera& camera, const std::string& i_name);
    static std::string language_code_for(int shu);
};

}  // namespace plk
