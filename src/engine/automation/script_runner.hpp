#pragma once
// Runs an automation script, one command a line ("#" starts a comment), a step
// per frame, through the same input events a user makes:
//   wait_frames N | wait_state NAME [SECONDS] | press NAME_OR_PATH | tap X Y |
//   drag X1 Y1 X2 Y2 [FRAMES] | key [MOD+]NAME | type TEXT | compose [TEXT] |
//   set_pref KEY VALUE | drop FILE | screenshot FILE | dump_scene FILE
// key takes modifiers as in "ctrl+V" or "shift+Left"; compose sets the IME's
// uncommitted text (empty ends it), type commits text; drop drops a file on
// the window.
// Coordinates are window pixels from the top-left. A failing or timed-out
// command ends the run with status 2 and a message naming its line.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class Runtime;
class GameObject;

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    std::string rest;  // everything after the command word (for `type`)
};

// Parses a script; on a syntax error returns false with a message naming the line.
bool parse_script(const std::string& text, std::vector<ScriptCommand>& out, std::string& error);

class ScriptRunner {
public:
    explicit ScriptRunner(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

    // The machine state's name, supplied by the app for wait_state.
    std::function<std::string()> state_name;

    // Called once after every frame; issues input for the next one.
    void on_frame(Runtime& rt);
    bool finished() const { return finished_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // The object `press` would use: an absolute path, or a name unique among
    // active objects. Empty with a reason when there is none or several.
    static GameObject* resolve(Runtime& rt, const std::string& what, std::string& why);
    // Where a user would touch that control, in window pixels (top-left origin);
    // empty with a reason when it cannot be found or is not on screen.
    static std::optional<glm::vec2> touch_point(Runtime& rt, const std::string& what, std::string& why);

private:
    std::vector<ScriptCommand> commands_;
    std::size_t pc_ = 0;
    bool finished_ = false;
    std::string error_;
    // State of the command under way.
    bool started_ = false;
    long frames_left_ = 0;
    double seconds_left_ = 0.0;
    int step_ = 0;
    glm::vec2 from_{0.0f}, to_{0.0f};

    bool step(Runtime& rt, const ScriptCommand& c);  // true when the command is done
    void fail(const ScriptCommand& c, const std::string& why);
};

}  // namespace eng
