#pragma once
// A launch that opens a draw someone shared is someone watching it, not a use
// of the app: it counts no start towards the rating question and asks none,
// so watching stores nothing unless the user changes something.
namespace plk {

struct launch_kind {
    static inline bool opens_shared_draw = false;
};

}  // namespace plk
