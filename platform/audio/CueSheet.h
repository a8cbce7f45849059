#pragma once

#include "platform/core/RegularFile.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace platform {

// A disc image's cue sheet as the game plays it: one data file of raw
// 2352-byte sectors and its track table, read and checked by the game itself
// so that the disc library only ever sees a sheet the game wrote.
struct CueSheet {
    struct Index {
        int number;
        int sector;  // from the start of the data file
    };
    struct Track {
        int number;
        QByteArray mode;
        int pregap = 0;  // sectors of silence before the track, not in the file
        int postgap = 0;
        std::vector<Index> indexes;
    };

    QString dataFile;  // as the FILE line names it, taken from the sheet's folder
    std::vector<Track> tracks;

    // The sheet for the disc library, naming `dataName` as its only file.
    QByteArray text(const QString& dataName) const;
};

// Reads the sheet's text and checks it: one BINARY data file, tracks numbered
// 1, 2, 3 ... up to 99, each with an INDEX 01, times rising and within a disc.
// Throws AppError naming the sheet and the reason.
CueSheet parseCueSheet(const QString& sheetPath, const QByteArray& text);

// A disc image whose every file is checked: the sheet, and its data file
// open, a regular file holding every position of the track table.
struct DiscImage {
    CueSheet sheet;
    RegularFile data;
};

// Reads a .cue sheet and opens the data file it names. Throws AppError naming
// the sheet and the reason.
DiscImage openDiscImage(const QString& sheetPath);

// Raises openDiscImage's error for a sheet that is there; a missing sheet
// passes, as it is no disc.
void refuseBadDiscImage(const QString& sheetPath);

} // namespace platform
