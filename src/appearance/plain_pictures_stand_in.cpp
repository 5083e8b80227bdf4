#include "appearance/plain_pictures_stand_in.hpp"

#include "appearance/plain_ball_pictures.hpp"
#include "appearance/qiu_jie_tu_ti.hpp"
#include "core/ball_numbers.hpp"
#include "engine/core/time.hpp"

namespace plk {

void plain_pictures_stand_in::start() { start_routine(make_all()); }

eng::Routine plain_pictures_stand_in::make_all() {
    auto* holder = game_object().get<qiu_jie_tu_ti>();
    if (!holder) co_return;
    // Like the picture renderer: game time stands still until the pictures are done
    // (the loading scene waits for that), and a few are made each frame so the
    // loading screen keeps drawing.
    eng::time().time_scale = 0.0f;
    holder->jie_tu_ti.clear();
    holder->zi_mu_ti.clear();
    int made = 0;
    for (int n : all_ball_numbers()) {
        auto pic = plain_ball_texture(n);
        if (n >= 0) {
            if (holder->jie_tu_ti.size() <= static_cast<std::size_t>(n)) holder->jie_tu_ti.resize(static_cast<std::size_t>(n) + 1);
            holder->jie_tu_ti[static_cast<std::size_t>(n)] = pic;
        } else {
            if (holder->zi_mu_ti.size() <= static_cast<std::size_t>(-n - 1)) holder->zi_mu_ti.resize(static_cast<std::size_t>(-n));
            holder->zi_mu_ti[static_cast<std::size_t>(-n - 1)] = pic;
        }
        if (++made % per_frame == 0) co_await eng::next_frame();
    }
    eng::time().time_scale = 1.0f;
}

}  // namespace plk
