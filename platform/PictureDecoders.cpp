#include "platform/PictureDecoders.h"

#include <utility>

namespace platform {
namespace {

PictureDecoders& current()
{
    static PictureDecoders decoders = fileDecoders();
    return decoders;
}

} // namespace

// The readers do not stop midway yet: a stopped decode runs to its end and
// its result is dropped.
PictureDecoders fileDecoders()
{
    return {
        [](const QString& path, QSize bound, std::stop_token) { return readPicturePreview(path, bound); },
        [](const QString& path, framing::Frame frame, int stage, std::stop_token) {
            return readStagePicture(path, frame, stage);
        },
    };
}

const PictureDecoders& pictureDecoders() { return current(); }

PictureDecoders setPictureDecoders(PictureDecoders decoders) { return std::exchange(current(), std::move(decoders)); }

QString loadingText() { return QStringLiteral("読み込み中…"); }

} // namespace platform
