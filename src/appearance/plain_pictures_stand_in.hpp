#pragma once
// In the loading scene: fills the picture holder with the plain ball pictures
// while the loading text shows, so the play scene starts without making them.
// Serves until pictures are rendered in the stored colours.
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace plk {

class plain_pictures_stand_in : public eng::Component {
public:
    int per_frame = 12;
    std::string_view kind() const override { return "plain_pictures_stand_in"; }
    void start() override;

private:
    eng::Routine make_all();
};

}  // namespace plk
