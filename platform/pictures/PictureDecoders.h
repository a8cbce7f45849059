#pragma once

#include "platform/pictures/PictureReader.h"

#include <functional>
#include <stop_token>

namespace platform {

// The decodes the picture dialog and the edit boxes run off the UI thread,
// each called from here alone; a test puts its own in to hold one.
struct PictureDecoders {
    std::function<PicturePreview(const QString& path, QSize bound, std::stop_token stop)> preview;
    std::function<QImage(const QString& path, framing::Frame frame, int stage, std::stop_token stop)> stagePicture;
};

// The picture files' own readers.
PictureDecoders fileDecoders();

const PictureDecoders& pictureDecoders();
// Returns the decoders it replaces.
PictureDecoders setPictureDecoders(PictureDecoders decoders);

// What is shown where a picture being decoded will be.
QString loadingText();

} // namespace platform
