// The sound, synthesizer and CD libraries, opened when the game first uses
// them instead of when the program starts: with their forty-odd dependencies
// they cost a fifth of the start-up before the splash appears. Each function
// the stand-ins call is defined here under its own name and forwards to the
// library; a set of libraries is opened, and all its functions found, on the
// first call into it, so threads started later never meet a missing one.

#include "platform/core/AppError.h"

#include <QCoreApplication>
#include <SDL.h>
#include <SDL_mixer.h>
#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <fluidsynth.h>

#include <dlfcn.h>

#include <vector>

namespace {

// name, return type, parameters, arguments
#define TAVRELON_SOUND_FUNCTIONS(F)                                                                         \
    F(SDL_SetHint, SDL_bool, (const char* n, const char* v), (n, v))                                       \
    F(SDL_SetHintWithPriority, SDL_bool, (const char* n, const char* v, SDL_HintPriority p), (n, v, p))     \
    F(SDL_InitSubSystem, int, (Uint32 f), (f))                                                             \
    F(SDL_QuitSubSystem, void, (Uint32 f), (f))                                                            \
    F(SDL_GetError, const char*, (void), ())                                                               \
    F(SDL_Delay, void, (Uint32 ms), (ms))                                                                  \
    F(Mix_OpenAudioDevice, int, (int r, Uint16 f, int c, int s, const char* d, int a), (r, f, c, s, d, a)) \
    F(Mix_CloseAudio, void, (void), ())                                                                    \
    F(Mix_HookMusic, void, (void (*f)(void*, Uint8*, int), void* a), (f, a))                              \
    F(SDL_BuildAudioCVT, int, (SDL_AudioCVT * c, SDL_AudioFormat sf, Uint8 sc, int sr, SDL_AudioFormat df, Uint8 dc, int dr), \
      (c, sf, sc, sr, df, dc, dr))                                                                         \
    F(SDL_AllocRW, SDL_RWops*, (void), ())                                                                 \
    F(SDL_FreeRW, void, (SDL_RWops * rw), (rw))                                                            \
    F(Mix_LoadWAV_RW, Mix_Chunk*, (SDL_RWops * s, int f), (s, f))                                          \
    F(Mix_FreeChunk, void, (Mix_Chunk * c), (c))                                                           \
    F(Mix_PlayChannel, int, (int ch, Mix_Chunk* c, int l), (ch, c, l))                                     \
    F(Mix_HaltChannel, int, (int ch), (ch))                                                                \
    F(Mix_Playing, int, (int ch), (ch))                                                                    \
    F(Mix_Volume, int, (int ch, int v), (ch, v))

// Each row is expanded three times and so gives a function its pointer, its lookup and its
// forwarder. fluid_player_play, for example, becomes a pointer member of that name, a find() for
// the text "fluid_player_play", and a C function that returns
// SynthFunctions().fluid_player_play(p). The parentheses around parameters and arguments keep
// their commas from splitting the row. Types must match fluidsynth.h: the forwarder defines a
// function declared there, and a C function cannot have two signatures.
#define TAVRELON_SYNTH_FUNCTIONS(F)                                                                        \
    F(fluid_set_log_function, fluid_log_function_t, (int l, fluid_log_function_t f, void* d), (l, f, d))   \
    F(new_fluid_settings, fluid_settings_t*, (void), ())                                                   \
    F(delete_fluid_settings, void, (fluid_settings_t * s), (s))                                            \
    F(fluid_settings_setint, int, (fluid_settings_t * s, const char* n, int v), (s, n, v))                 \
    F(fluid_settings_setnum, int, (fluid_settings_t * s, const char* n, double v), (s, n, v))              \
    F(new_fluid_synth, fluid_synth_t*, (fluid_settings_t * s), (s))                                        \
    F(delete_fluid_synth, void, (fluid_synth_t * s), (s))                                                  \
    F(fluid_synth_sfload, int, (fluid_synth_t * s, const char* f, int r), (s, f, r))                       \
    F(fluid_synth_system_reset, int, (fluid_synth_t * s), (s))                                             \
    F(fluid_synth_write_s16, int, (fluid_synth_t * s, int n, void* l, int lo, int li, void* r, int ro, int ri), \
      (s, n, l, lo, li, r, ro, ri))                                                                        \
    F(new_fluid_player, fluid_player_t*, (fluid_synth_t * s), (s))                                         \
    F(delete_fluid_player, void, (fluid_player_t * p), (p))                                                \
    F(fluid_player_add_mem, int, (fluid_player_t * p, const void* b, size_t n), (p, b, n))                 \
    F(fluid_player_play, int, (fluid_player_t * p), (p))                                                   \
    F(fluid_player_stop, int, (fluid_player_t * p), (p))                                                   \
    F(fluid_player_get_status, int, (fluid_player_t * p), (p))                                             \
    F(fluid_player_get_current_tick, int, (fluid_player_t * p), (p))                                       \
    F(fluid_player_get_total_ticks, int, (fluid_player_t * p), (p))

// These rows come from three libraries and do not say which: find() tries each handle until one
// knows the name. A name that none has makes the whole set fail on first use, not just that
// function, so add a row only for what the libraries named below export.
#define TAVRELON_CD_FUNCTIONS(F)                                                                           \
    F(cdio_log_set_handler, cdio_log_handler_t, (cdio_log_handler_t h), (h))                               \
    F(cdio_open, CdIo_t*, (const char* s, driver_id_t d), (s, d))                                          \
    F(cdio_destroy, void, (CdIo_t * c), (c))                                                               \
    F(cdio_get_media_changed, int, (CdIo_t * c), (c))                                                      \
    F(cdio_get_first_track_num, track_t, (const CdIo_t* c), (c))                                           \
    F(cdio_get_num_tracks, track_t, (const CdIo_t* c), (c))                                                \
    F(cdio_get_track_lsn, lsn_t, (const CdIo_t* c, track_t t), (c, t))                                     \
    F(cdio_get_track_last_lsn, lsn_t, (const CdIo_t* c, track_t t), (c, t))                                \
    F(cdio_get_track_format, track_format_t, (const CdIo_t* c, track_t t), (c, t))                         \
    F(cdio_cddap_identify_cdio, cdrom_drive_t*, (CdIo_t * c, int m, char** s), (c, m, s))                  \
    F(cdio_cddap_open, int, (cdrom_drive_t * d), (d))                                                      \
    F(cdio_cddap_close_no_free_cdio, bool, (cdrom_drive_t * d), (d))                                       \
    F(cdio_paranoia_init, cdrom_paranoia_t*, (cdrom_drive_t * d), (d))                                     \
    F(cdio_paranoia_free, void, (cdrom_paranoia_t * p), (p))                                               \
    F(cdio_paranoia_modeset, void, (cdrom_paranoia_t * p, int m), (p, m))                                  \
    F(cdio_paranoia_seek, lsn_t, (cdrom_paranoia_t * p, int32_t s, int w), (p, s, w))                      \
    F(cdio_paranoia_read, int16_t*, (cdrom_paranoia_t * p, void (*c)(long, paranoia_cb_mode_t)), (p, c))

// Libraries opened together, searched in order for each function.
class LibrarySet {
public:
    // Opens the libraries in the order given and throws at the first that fails. No destructor
    // closes the handles: this object is gone once the function table is filled, while the
    // pointers found through it are called for the rest of the run and need the libraries to stay
    // loaded.
    explicit LibrarySet(std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            // RTLD_LOCAL keeps these symbols out of the lookups of libraries loaded later. For a
            // library already loaded, as on a retry, dlopen gives the same handle again.
            void* handle = dlopen(name, RTLD_LAZY | RTLD_LOCAL);
            // dlerror() gives the text of the latest failure and then forgets it, so it is read
            // before any further dlopen or dlsym.
            if (!handle)
                throw platform::AppError(
                    QCoreApplication::translate("AudioLibraries", "ライブラリ \"%1\" を読み込めません (%2)。")
                        .arg(QString::fromUtf8(name), QString::fromUtf8(dlerror())));
            handles_.push_back(handle);
        }
    }

    // Function is deduced from the pointer passed in, so the address takes the type written in the
    // macro row; dlsym knows names only and cannot check it. When no library has the name, the
    // pointer is left untouched.
    template <typename Function>
    void find(Function*& function, const char* name) const
    {
        // A lookup by handle covers that library and the ones it depends on, not the program
        // itself. So it does not return the forwarder of the same name defined below, which would
        // then call itself without end. An SDL_ name may already be found through the mixer's
        // handle, since the mixer depends on SDL2.
        for (void* handle : handles_)
            if (void* address = dlsym(handle, name)) {
                function = reinterpret_cast<Function*>(address);
                return;
            }
        throw platform::AppError(QCoreApplication::translate("AudioLibraries", "ライブラリに関数 \"%1\" がありません。")
                                     .arg(QString::fromUtf8(name)));
    }

private:
    std::vector<void*> handles_;
};

// Callers never meet the null: a table is handed out only after every lookup in it has succeeded.
#define TAVRELON_POINTER(name, R, params, args) R(*name) params = nullptr;
// Works only where libraries and f are in scope, as in the lambda of the set macro below. #name
// takes the searched text from the member's own name, so the two cannot differ.
#define TAVRELON_FIND(name, R, params, args) libraries.find(f.name, #name);

// A set's functions, found once on first use (a throwing first use is retried on the next call).
#define TAVRELON_LIBRARY_SET(Set, FUNCTIONS, ...)  \
    struct Set {                                   \
        FUNCTIONS(TAVRELON_POINTER)                \
    };                                             \
    const Set& Set##Functions()                    \
    {                                              \
        static const Set functions = [] {          \
            const LibrarySet libraries{__VA_ARGS__}; \
            Set f;                                 \
            FUNCTIONS(TAVRELON_FIND)               \
            return f;                              \
        }();                                       \
        return functions;                          \
    }

// The three sets load and fail apart: without libfluidsynth the first synthesizer call throws,
// while the sound and CD tables can still be filled. Each table is a function-local static, so
// when two threads make the first call together, one fills it and the other waits.
TAVRELON_LIBRARY_SET(Sound, TAVRELON_SOUND_FUNCTIONS, "libSDL2_mixer-2.0.so.0", "libSDL2-2.0.so.0")
TAVRELON_LIBRARY_SET(Synth, TAVRELON_SYNTH_FUNCTIONS, "libfluidsynth.so.3")
TAVRELON_LIBRARY_SET(Cd, TAVRELON_CD_FUNCTIONS, "libcdio.so.19", "libcdio_cdda.so.2", "libcdio_paranoia.so.2")

} // namespace

// An AppError from opening the set leaves through the forwarder, so what looks like a plain C
// call, such as SDL_SetHint in AudioOutput::openWithCurrentDriver, can throw. C++ allows returning
// a void call, so rows with R void need no macro of their own.
#define TAVRELON_SOUND_FORWARD(name, R, params, args) \
    extern "C" R name params { return SoundFunctions().name args; }
#define TAVRELON_SYNTH_FORWARD(name, R, params, args) \
    extern "C" R name params { return SynthFunctions().name args; }
#define TAVRELON_CD_FORWARD(name, R, params, args) \
    extern "C" R name params { return CdFunctions().name args; }

// Expanded outside the unnamed namespace, since these must be the very functions that the library
// headers declare and other files call.
TAVRELON_SOUND_FUNCTIONS(TAVRELON_SOUND_FORWARD)
TAVRELON_SYNTH_FUNCTIONS(TAVRELON_SYNTH_FORWARD)
TAVRELON_CD_FUNCTIONS(TAVRELON_CD_FORWARD)
