#pragma once
// Whether the screen may dim and lock while the app is in front. SDL keeps it
// awake by default; System hands the choice back to the device.
namespace plat {

enum class SleepMode { System, Never };

class ScreenSleep {
public:
    void set(SleepMode mode);
    void set_never_sleep(bool never) { set(never ? SleepMode::Never : SleepMode::System); }
    // Read back from SDL, so it reflects what is actually in force.
    SleepMode mode() const;
};

}  // namespace plat
