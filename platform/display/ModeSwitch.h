#pragma once

#include <memory>
#include <vector>

namespace platform::display {

// A rectangle on the X screen.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// What an output showed before a switch, in the server's own ids: any
// connection can put it back with this.
struct Saved {
    unsigned long crtc = 0;
    int x = 0, y = 0;
    unsigned long mode = 0;
    unsigned rotation = 1;
    std::vector<unsigned long> outputs;
};

// Switches one output of the X server to 640×480 through XRandR and puts back
// exactly the mode, position and rotation it had. Holds its own connection to
// the server for as long as a switch lasts: a mode it added lives only as long
// as that connection.
class ModeSwitch {
public:
    ModeSwitch();
    ~ModeSwitch();
    ModeSwitch(const ModeSwitch&) = delete;
    ModeSwitch& operator=(const ModeSwitch&) = delete;

    // Switches the output that shows most of `window`; returns the output's
    // area after the switch, or an empty area when no switch was possible.
    Area enter(const Area& window);
    // Gives the output its saved configuration back; nothing when none is saved.
    void restore();
    // Puts back a configuration another connection saved and can no longer
    // restore itself.
    void restore(const Saved& saved);
    bool switched() const;
    // The configuration a switch saved; meaningful while switched().
    Saved saved() const;

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace platform::display
