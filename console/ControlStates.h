#pragma once

namespace console {

// Enabled states the music player's operations set: each row says, per control,
// switch on, switch off or leave as it is.
enum class Switch : unsigned char { Keep, On, Off };

struct ControlRow {
    Switch play;        // N_SpeBgm1
    Switch pause;       // N_SpeBgm2
    Switch stop;        // N_SpeBgm3
    Switch tracks;      // N_SpeBgm4, N_SpeBgm5
    Switch cdRadio;     // N_RaBBgm1
    Switch midiRadio;   // N_RaBBgm2
    Switch autoRepeat;  // N_ChePlay1
    Switch popSource;   // N_PopBgm1, N_PopBgm2
    Switch popPlay;     // N_PopBgm3
    Switch popStop;     // N_PopBgm4
    Switch popPause;    // N_PopBgm5
    Switch popCheck;    // N_PopBgm6
    Switch fileBox;     // N_EdiBgm1, N_ButOpen1
    Switch trackList;   // N_ComBgm1
    Switch monitor;     // N_TimCheck1 (started or stopped)
};

namespace rows {

constexpr Switch K = Switch::Keep, I = Switch::On, O = Switch::Off;

//                               play pause stop tracks cdRad midiRad auto popSrc popPlay popStop popPause popChk file list monitor
constexpr ControlRow kPlayMidi   {O,  I,    I,   K,     O,    O,      O,   O,     O,      I,      I,       K,     K,   K,   K};
constexpr ControlRow kPlayCd     {O,  O,    I,   K,     O,    O,      O,   O,     O,      I,      O,       K,     K,   K,   I};
constexpr ControlRow kStop       {I,  O,    O,   K,     K,    I,      K,   O,     I,      O,      O,       K,     K,   K,   K};
constexpr ControlRow kEndOfPlay  {I,  O,    O,   K,     K,    I,      K,   I,     I,      O,      O,       K,     K,   K,   K};
constexpr ControlRow kCdSource   {I,  K,    K,   I,     K,    K,      K,   K,     O,      O,      O,       I,     O,   K,   K};
constexpr ControlRow kMidiSource {I,  K,    K,   O,     K,    K,      K,   K,     I,      O,      O,       O,     I,   O,   O};
constexpr ControlRow kDrop       {O,  O,    O,   O,     O,    O,      O,   O,     O,      O,      O,       K,     K,   K,   O};
constexpr ControlRow kDropMidi   {O,  I,    I,   K,     O,    O,      O,   O,     O,      I,      I,       K,     K,   K,   K};
constexpr ControlRow kPlayFile   {O,  I,    I,   K,     O,    O,      K,   K,     K,      K,      K,       K,     K,   K,   K};
// A successful CD check.
constexpr ControlRow kCdChecked  {K,  K,    K,   K,     K,    K,      K,   K,     I,      O,      O,       O,     K,   K,   K};

} // namespace rows

} // namespace console
