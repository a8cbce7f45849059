#pragma once

#include "fuzz/FuzzFile.h"
#include "platform/core/AppError.h"
#include "platform/pictures/PictureReader.h"

// A picture file read as the picker and the write read a player's picture:
// previewed, then framed as it opens and on its largest centred square. A
// reader may refuse it, never crash or give what no frame asks for.
inline void readAsPlayersPicture(const QString& path)
{
    try {
        const platform::PicturePreview preview = platform::readPicturePreview(path, QSize(200, 200));
        if (preview.picture.isNull() || preview.fullSize.isEmpty())
            __builtin_trap();
        const QSize shown = preview.fullSize;
        for (const framing::Frame frame : {framing::Frame{}, framing::largestCentred(shown)}) {
            const QImage stage = platform::readStagePicture(path, frame);
            if (stage.isNull() || stage.width() > framing::kStageSide || stage.height() > framing::kStageSide)
                __builtin_trap();
        }
    } catch (const platform::AppError&) {
    }
}
