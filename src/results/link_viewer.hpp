#pragma once
// Watching a draw someone shared. The app opened with a replay link (the
// command line, the page's address) or given one (pasted into the history
// sheet) replays it ball for ball as soon as the machine is free, with the
// link's plan, balls, names and colours, under a mark naming it a shared
// draw and its date; the board then shows the recorded result and whether
// the replay drew it. The viewer's own plan, names, colours and history stay
// as they were: the replay records nothing, and only the board's save button
// keeps the result (one transaction). A link that cannot be trusted is said
// so in a notice (the kit's modal), and nothing of it is shown.
#include <optional>
#include <string>

#include "engine/core/component.hpp"
#include "results/replay_link.hpp"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace plk {

class link_viewer : public eng::Component {
public:
    enum class phase {
        none,     // no link given
        waiting,  // given, for the machine to be free
        refused,  // it could not be trusted: said so, nothing replayed
        playing,  // the replay runs
        board,    // its board shows
        ended,    // the board closed, or the replay was stopped
    };

    // Watch the draw of the first link in `text` once the machine is free;
    // another link waiting is dropped.
    static void open(std::string text);
    static phase now() { return phase_; }
    static const char* phase_name(phase p);
    // While the shared draw replays or its board shows.
    static bool watching() { return phase_ == phase::playing || phase_ == phase::board; }
    // The link last read (refused or watched).
    static const link_reading& reading() { return reading_; }
    // The board's balls are the ones the link recorded.
    static bool same() { return same_; }
    // The machine's last result is the one the watched link recorded.
    static bool drew_record();
    // Keeps the watched result in the viewer's history as a record of their
    // own (its names and colours the link's, when it had them); one
    // transaction. The removal code, as li_shi_records::save_li_shi gives it,
    // or nothing when there is nothing to keep or the store refused. Once a link.
    static std::optional<int> save_to_history();
    static bool saved() { return saved_; }
    // Forgets every link (a new play scene starts with none).
    static void reset();

    std::string_view kind() const override { return "link_viewer"; }
    void update() override;

private:
    static inline phase phase_ = phase::none;
    static inline std::string pending_;
    static inline link_reading reading_;
    static inline bool same_ = false;
    static inline bool saved_ = false;

    void watch();
    void refuse();
};

// The viewer on the play scene's canvas, with the mark shown while a shared
// draw replays (over the draw controls, where the replay mark goes).
eng::GameObject& build_link_viewer(eng::Scene& s, eng::GameObject& canvas);

// The board of a watched draw: its title names it a shared draw (or says the
// replay drew other balls), its note whether the replay drew the recorded
// ones, and its save button takes the share button's place. `root` is the
// board's root ("UI_S_over(Clone)").
void dress_shared_board(eng::GameObject& root);

// A paste (Ctrl+V, or Cmd+V) while `panel` is active opens the link the
// clipboard holds; what is no link is said so.
void open_pasted_links(eng::GameObject& panel);

}  // namespace plk
