#pragma once
// The "please wait" overlay flag; the engine draws it while it is up.
namespace plat {

class BusyOverlay {
public:
    void show();
    void hide();
    bool visible() const;

private:
    bool visible_ = false;
};

}  // namespace plat
