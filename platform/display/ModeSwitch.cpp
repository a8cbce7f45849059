#include "platform/display/ModeSwitch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::display {

namespace {

constexpr unsigned kWidth = 640;
constexpr unsigned kHeight = 480;

// The X server reports a refused request asynchronously; count them instead of
// letting Xlib's default handler end the process.
int g_errors = 0;
int countError(Display*, XErrorEvent*)
{
    ++g_errors;
    return 0;
}

// Counts errors while it lives, then hands them back to whoever handled them
// before: in the game, the process's other X users.
struct CountErrors {
    XErrorHandler previous = XSetErrorHandler(countError);
    ~CountErrors() { XSetErrorHandler(previous); }
};

double refreshOf(const XRRModeInfo& m)
{
    double v = m.vTotal;
    if (m.modeFlags & RR_DoubleScan)
        v *= 2;
    if (m.modeFlags & RR_Interlace)
        v /= 2;
    return (m.hTotal && v > 0) ? double(m.dotClock) / (m.hTotal * v) : 0;
}

const XRRModeInfo* modeInfo(const XRRScreenResources* res, RRMode id)
{
    for (int i = 0; i < res->nmode; ++i)
        if (res->modes[i].id == id)
            return &res->modes[i];
    return nullptr;
}

int overlap(const Area& a, int x, int y, unsigned w, unsigned h)
{
    const int left = std::max(a.x, x), top = std::max(a.y, y);
    const int right = std::min(a.x + a.width, x + int(w)), bottom = std::min(a.y + a.height, y + int(h));
    return (right > left && bottom > top) ? (right - left) * (bottom - top) : 0;
}

bool sideways(Rotation r) { return r & (RR_Rotate_90 | RR_Rotate_270); }

// The 640×480 mode with the refresh rate nearest to `refresh`, among `ids`
// (the output's own modes) or, with `ids` empty, among all modes of the screen.
RRMode nearest640x480(const XRRScreenResources* res, const RRMode* ids, int count, double refresh)
{
    RRMode best = None;
    double bestDistance = 1e9;
    auto consider = [&](const XRRModeInfo& m) {
        if (m.width != kWidth || m.height != kHeight || (m.modeFlags & RR_Interlace))
            return;
        const double distance = std::fabs(refreshOf(m) - refresh);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = m.id;
        }
    };
    if (ids) {
        for (int i = 0; i < count; ++i)
            if (const XRRModeInfo* m = modeInfo(res, ids[i]))
                consider(*m);
    } else {
        for (int i = 0; i < res->nmode; ++i)
            consider(res->modes[i]);
    }
    return best;
}

} // namespace

struct ModeSwitch::State {
    Display* dpy = nullptr;
    bool saved = false;
    RRCrtc crtc = None;
    int x = 0, y = 0;
    RRMode mode = None;
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
    RROutput output = None;
    RRMode added = None;   // a mode we added to the output
    bool created = false;  // ... and created on the server

    void dropAddedMode()
    {
        if (added == None)
            return;
        XRRDeleteOutputMode(dpy, output, added);
        if (created)
            XRRDestroyMode(dpy, added);
        added = None;
        created = false;
    }

    // Adds a 640×480 mode to the output: one the server knows, else a new one
    // with the standard 640×480 timing at the current refresh rate.
    RRMode addMode(const XRRScreenResources* res, double refresh)
    {
        RRMode id = nearest640x480(res, nullptr, 0, refresh);
        if (id == None) {
            char name[] = "640x480";
            XRRModeInfo info{};
            info.width = kWidth;
            info.height = kHeight;
            info.hSyncStart = 656;
            info.hSyncEnd = 752;
            info.hTotal = 800;
            info.vSyncStart = 490;
            info.vSyncEnd = 492;
            info.vTotal = 525;
            info.dotClock = static_cast<unsigned long>(800.0 * 525.0 * (refresh > 0 ? refresh : 60.0));
            info.name = name;
            info.nameLength = sizeof name - 1;
            info.modeFlags = RR_HSyncNegative | RR_VSyncNegative;
            id = XRRCreateMode(dpy, DefaultRootWindow(dpy), &info);
            created = true;
        }
        XRRAddOutputMode(dpy, output, id);
        added = id;
        return id;
    }
};

ModeSwitch::ModeSwitch() : s_(std::make_unique<State>()) {}

ModeSwitch::~ModeSwitch()
{
    restore();
    if (s_->dpy)
        XCloseDisplay(s_->dpy);
}

bool ModeSwitch::switched() const { return s_->saved; }

Saved ModeSwitch::saved() const
{
    const State& s = *s_;
    return {s.crtc, s.x, s.y, s.mode, s.rotation, {s.outputs.begin(), s.outputs.end()}};
}

void ModeSwitch::restore(const Saved& saved)
{
    State& s = *s_;
    restore();
    if (!s.dpy && !(s.dpy = XOpenDisplay(nullptr)))
        return;
    s.crtc = saved.crtc;
    s.x = saved.x;
    s.y = saved.y;
    s.mode = saved.mode;
    s.rotation = Rotation(saved.rotation);
    s.outputs.assign(saved.outputs.begin(), saved.outputs.end());
    s.output = s.outputs.empty() ? None : s.outputs.front();
    s.saved = true;
    restore();
}

Area ModeSwitch::enter(const Area& window)
{
    State& s = *s_;
    if (s.saved)
        restore();
    if (!s.dpy && !(s.dpy = XOpenDisplay(nullptr)))
        return {};
    const CountErrors counting;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XRRQueryExtension(s.dpy, &event, &error) || !XRRQueryVersion(s.dpy, &major, &minor)
        || (major == 1 && minor < 2))
        return {};

    const Window root = DefaultRootWindow(s.dpy);
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(s.dpy, root);
    if (!res)
        return {};

    // The output that shows most of the window; the first lit one otherwise.
    XRRCrtcInfo* chosen = nullptr;
    int best = -1;
    for (int i = 0; i < res->ncrtc; ++i) {
        XRRCrtcInfo* c = XRRGetCrtcInfo(s.dpy, res, res->crtcs[i]);
        if (!c)
            continue;
        const int o = overlap(window, c->x, c->y, c->width, c->height);
        if (c->mode != None && c->noutput > 0 && o > best) {
            if (chosen)
                XRRFreeCrtcInfo(chosen);
            chosen = c;
            best = o;
            s.crtc = res->crtcs[i];
        } else {
            XRRFreeCrtcInfo(c);
        }
    }
    Area result;
    if (chosen) {
        s.x = chosen->x;
        s.y = chosen->y;
        s.mode = chosen->mode;
        s.rotation = chosen->rotation;
        s.outputs.assign(chosen->outputs, chosen->outputs + chosen->noutput);
        s.output = s.outputs.front();
        const XRRModeInfo* current = modeInfo(res, s.mode);
        const double refresh = current ? refreshOf(*current) : 60.0;

        XRROutputInfo* out = XRRGetOutputInfo(s.dpy, res, s.output);
        RRMode target = out ? nearest640x480(res, out->modes, out->nmode, refresh) : None;
        if (out)
            XRRFreeOutputInfo(out);

        // No server grab: a watcher stopped inside one would freeze every
        // program on the desktop until it went on. A change made by another
        // client meanwhile makes the switch fail, which is counted below.
        g_errors = 0;
        if (target == None)
            target = s.addMode(res, refresh);
        const Area footprint{s.x, s.y, int(sideways(s.rotation) ? kHeight : kWidth),
                             int(sideways(s.rotation) ? kWidth : kHeight)};
        Status status = RRSetConfigFailed;
        if (footprint.x + footprint.width <= DisplayWidth(s.dpy, DefaultScreen(s.dpy))
            && footprint.y + footprint.height <= DisplayHeight(s.dpy, DefaultScreen(s.dpy)))
            status = XRRSetCrtcConfig(s.dpy, res, s.crtc, CurrentTime, s.x, s.y, target, s.rotation,
                                      s.outputs.data(), int(s.outputs.size()));
        XSync(s.dpy, False);
        if (status == RRSetConfigSuccess && g_errors == 0) {
            s.saved = true;
            result = footprint;
        } else {
            s.dropAddedMode();
        }
        XSync(s.dpy, False);
        XRRFreeCrtcInfo(chosen);
    }
    XRRFreeScreenResources(res);
    return result;
}

void ModeSwitch::restore()
{
    State& s = *s_;
    if (!s.saved)
        return;
    s.saved = false;
    const CountErrors counting;
    XRRScreenResources* res = XRRGetScreenResourcesCurrent(s.dpy, DefaultRootWindow(s.dpy));
    if (!res)
        return;
    XRRSetCrtcConfig(s.dpy, res, s.crtc, CurrentTime, s.x, s.y, s.mode, s.rotation, s.outputs.data(),
                     int(s.outputs.size()));
    s.dropAddedMode();
    XSync(s.dpy, False);
    XRRFreeScreenResources(res);
}

} // namespace platform::display
