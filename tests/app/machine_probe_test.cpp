/*
 * Drags across the screen and back, printing the pivot's rotation beside the mouse state after
 * each frame of the return drag, to be read by eye.
 */
#include <cstdio>
#include "machine_helpers.hpp"
#include "engine/ui/event_system.hpp"
#include "platform/platform.hpp"
using namespace machine_tests;
TEST(MachineProbe, Drag) {
    // The helper's 108-pixel width would leave x = 260 off screen.
    auto c = config_for({"1*10*1*1", "", "", ""}); c.width = 270; c.height = 585;
    HeadlessApp app(c);
    auto* cam0 = app.scene().find_any("/zhou_y/zhou_x/Main Camera")->get<plk::camera_0>();
    app.drag({10, 200}, {260, 200});
    auto* y = app.scene().find_any("/zhou_y");
    // glm takes w first, so this is no rotation: the return drag starts from zero turn.
    y->local_rotation = glm::quat(1, 0, 0, 0);
    // Declared after app, so it is destroyed first and restores the hook while the runtime still
    // lives.
    FrameWatch w(app, [&] { auto& in = app.rt().platform().input(); printf("y %f %f %f %f f%ld ks %f %f move %d mouse %f %f down %d held %d up %d drag %d\n", y->local_rotation.w, y->local_rotation.x, y->local_rotation.y, y->local_rotation.z, eng::time().frame, cam0->ks_dian.x, cam0->ks_dian.y, cam0->is_move_camera, in.mouse_position().x, in.mouse_position().y, in.mouse_down(plat::MouseButton::Left), in.mouse_held(plat::MouseButton::Left), in.mouse_up(plat::MouseButton::Left), app.rt().events().is_dragging(-1)); });
    app.drag({260, 200}, {10, 200});
}
