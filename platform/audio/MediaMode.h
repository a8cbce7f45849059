#pragma once

namespace platform {

// What a media device reports; a device that is not open is NotReady.
enum class MediaMode { NotReady, Stopped, Playing, Paused };

}
