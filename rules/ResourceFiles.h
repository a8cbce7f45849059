#pragma once

#include <QLatin1String>

// The pictures compiled into the program under ":/res/". The asset generator
// draws them under these names, and the build lists them from this header.
namespace files {

inline constexpr QLatin1String kCursor("cursor1.png");
inline constexpr QLatin1String kIcon("icon.png");
inline constexpr QLatin1String kSplash("splash.jpg");
inline constexpr QLatin1String kConsoleTitle("console_title.jpg");
inline constexpr QLatin1String kButtonPlay("button_play.png");
inline constexpr QLatin1String kButtonPause("button_pause.png");
inline constexpr QLatin1String kButtonStop("button_stop.png");
inline constexpr QLatin1String kButtonPrevious("button_prev.png");
inline constexpr QLatin1String kButtonNext("button_next.png");
} // namespace files
