#pragma once
// Keeps a world-space canvas on a plane in front of its camera, filling the
// camera's view, so it behaves like a screen-space canvas drawn by that camera.
#include "engine/core/object.hpp"

namespace eng {

class CameraCanvas : public Component {
public:
    float distance = 10.0f;             // in front of the camera
    float reference_height = 2340.0f;   // canvas units over the view's height
    // When the view is wider than tall, this many units over its height instead,
    // so a portrait layout keeps its type size in landscape.
    float landscape_reference_height = 1080.0f;
    // Instead: the units of the app's screen canvases (so a panel drawn here
    // keeps the type and touch sizes of the panels over it on every screen).
    bool screen_units = false;
    std::string_view kind() const override { return "CameraCanvas"; }
    void awake() override { place(); }
    void late_update() override { place(); }
    void place();
};

}  // namespace eng
