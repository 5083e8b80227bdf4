#pragma once
// The spoken result: each drawn ball as it leaves the machine, and the whole
// result once when the board opens, in the app's language. Only asks; the
// speech queue synthesizes off the frame and plays when ready, and says
// nothing while speech or sound is off.
#include <string_view>
#include <vector>

namespace eng {
class Scene;
class GameObject;
}  // namespace eng

namespace plk {

void speak_drawn_ball(int ball);
void speak_result(std::string_view drawn, const std::vector<int>& glass_numbers = {});
// A stopped draw has nothing left to announce.
void stop_speaking();

// "speech" under the scene's roots: plays what is asked, frame by frame.
eng::GameObject& build_speech_player(eng::Scene& s);

}  // namespace plk
