#include "platform/pictures/PictureDecoders.h"

#include <QCoreApplication>
#include <utility>

namespace platform {
namespace {

PictureDecoders& current()
{
    static PictureDecoders decoders = fileDecoders();
    return decoders;
}

} // namespace

// A stopped decode ends between rows with DecodeCancelled, which the
// background decode drops with the request.
PictureDecoders fileDecoders()
{
    return {
        [](const QString& path, QSize bound, std::stop_token stop) { return readPicturePreview(path, bound, stop); },
        [](const QString& path, framing::Frame frame, int stage, std::stop_token stop) {
            return readStagePicture(path, frame, stage, stop);
        },
    };
}

const PictureDecoders& pictureDecoders() { return current(); }

PictureDecoders setPictureDecoders(PictureDecoders decoders) { return std::exchange(current(), std::move(decoders)); }

QString loadingText() { return QCoreApplication::translate("PictureDecoders", "読み込み中…"); }

} // namespace platform
