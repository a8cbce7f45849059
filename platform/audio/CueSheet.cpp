/*
 * Turns the text of a cue sheet into a checked track table, pairs that table with the opened data
 * file, and writes it out again as a fresh sheet. The lines are read in order, with each index or
 * gap going to the track opened last; then the finished table is checked as a whole. Times become
 * sector counts on the way in and mm:ss:ff on the way out. A failed check leaves by exception, so
 * the caller gets a complete table or none.
 */
#include "platform/audio/CueSheet.h"

#include "platform/core/AppError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>

namespace platform {
namespace {

constexpr int kSectorBytes = 2352;
// A cue sheet is a few lines a track; a larger file is no sheet.
constexpr std::int64_t kMaxSheetBytes = 1024 * 1024;
constexpr int kMaxTracks = 99;
// 100 minutes of 75 sectors a second: no disc holds more.
constexpr int kDiscSectors = 100 * 60 * 75;

// Matched against the upper-cased mode word of a TRACK line, so an entry must be in capitals to be
// found.
const char* const kModes[] = {"AUDIO", "MODE1/2048", "MODE1/2352", "MODE2/2336", "MODE2/2352"};


[[noreturn]] void refuse(const QString& sheet, const QString& reason)
{
    // Both values go into a single arg() call, so a "%2" inside the sheet's path stays as it is
    // and is not replaced by the reason.
    throw AppError(QCoreApplication::translate("CueSheet", "キューシート \"%1\" は使えません（%2）。").arg(sheet, reason));
}

[[noreturn]] void beyondADisc(const QString& sheet)
{
    // The text is looked up in the CdDevice context, unlike the other messages here, so a
    // translation has to be filed there.
    throw AppError(QCoreApplication::translate("CdDevice",
                                               "キューシート \"%1\" のトラックの時間がCDの長さ（100分）を超えています。")
                       .arg(sheet));
}

// The words of a line; a quoted word keeps its spaces.
QStringList words(const QString& line)
{
    // Group 1 is a quoted word, group 2 a bare one. A quote that is never closed takes the rest of
    // the line. FILE "my disc.bin" BINARY gives three words: FILE, my disc.bin, BINARY.
    static const QRegularExpression word(QStringLiteral(R"re("([^"]*)"?|(\S+))re"));
    QStringList found;
    for (auto match = word.globalMatch(line); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        // An empty pair of quotes counts as an empty word, so the choice rests on whether group 2
        // matched and not on whether its text is empty.
        found << (m.capturedStart(2) >= 0 ? m.captured(2) : m.captured(1));
    }
    return found;
}

// mm:ss:ff as sectors; -1 when it is no time, -2 when it lies beyond a disc.
int sectorsOf(const QString& time)
{
    // Nine digits at most keep the minutes within an int, so an absurdly long disc is still told
    // apart from a malformed time.
    static const QRegularExpression msf(QStringLiteral(R"re(^(\d{1,9}):(\d{1,2}):(\d{1,2})$)re"));
    const QRegularExpressionMatch m = msf.match(time);
    if (!m.hasMatch())
        return -1;
    const int minutes = m.captured(1).toInt();
    const int seconds = m.captured(2).toInt();
    const int frames = m.captured(3).toInt();
    // Checked before the minutes: 100:75:00 is no time (-1), while 100:00:00 is a time beyond a
    // disc (-2).
    if (seconds > 59 || frames > 74)
        return -1;
    if (minutes >= 100)
        return -2;
    // 00:02:10 gives (0 * 60 + 2) * 75 + 10 = 160; the largest result, for 99:59:74, is 449999,
    // one below kDiscSectors.
    return (minutes * 60 + seconds) * 75 + frames;
}

// The inverse of sectorsOf: 160 gives 00:02:10, each part padded to two digits.
QString msf(int sectors)
{
    return QStringLiteral("%1:%2:%3")
        .arg(sectors / 75 / 60, 2, 10, QLatin1Char('0'))
        .arg(sectors / 75 % 60, 2, 10, QLatin1Char('0'))
        .arg(sectors % 75, 2, 10, QLatin1Char('0'));
}

} // namespace

CueSheet parseCueSheet(const QString& sheetPath, const QByteArray& text)
{
    // Never returns, since refuse throws; the checks below rely on that when they go on to use the
    // words they have just tested.
    const auto unreadable = [&](int line) { refuse(sheetPath, QCoreApplication::translate("CueSheet", "%1 行目が読めません").arg(line)); };
    const auto time = [&](const QString& word, int line) {
        const int sectors = sectorsOf(word);
        if (sectors == -2)
            beyondADisc(sheetPath);
        if (sectors < 0)
            unreadable(line);
        return sectors;
    };

    CueSheet sheet;
    bool haveFile = false;
    const QList<QByteArray> lines = text.split('\n');
    for (int n = 0; n < lines.size(); ++n) {
        const QStringList w = words(QString::fromUtf8(lines[n]));
        if (w.isEmpty())
            continue;
        const QString keyword = w.first().toUpper();
        const int line = n + 1;
        if (keyword == QLatin1String("FILE")) {
            if (haveFile)
                refuse(sheetPath, QCoreApplication::translate("CueSheet", "データファイルが二つ以上あります"));
            if (w.size() < 3)
                unreadable(line);
            if (w[2].toUpper() != QLatin1String("BINARY"))
                refuse(sheetPath, QCoreApplication::translate(
                                      "CueSheet", "データファイルの形式 %1 には対応していません。BINARY だけです")
                                      .arg(w[2]));
            haveFile = true;
            // A relative name is resolved against the sheet's folder, not the working directory;
            // an absolute one is kept. The file itself is not touched until openDiscImage.
            sheet.dataFile = QFileInfo(sheetPath).dir().filePath(w[1]);
        } else if (keyword == QLatin1String("TRACK")) {
            if (!haveFile)
                refuse(sheetPath, QCoreApplication::translate("CueSheet", "TRACK の前に FILE 行がありません"));
            bool number = false;
            // value(1) yields an empty string when the word is missing, which fails the
            // conversion, so w[1] and w[2] are read only after the size check.
            const int track = w.value(1).toInt(&number);
            if (!number || w.size() < 3)
                unreadable(line);
            const int expected = int(sheet.tracks.size()) + 1;
            // Tested before the order of the numbers, so a hundredth track is reported as one too
            // many whatever number it carries.
            if (expected > kMaxTracks)
                refuse(sheetPath, QCoreApplication::translate("CueSheet", "トラックが %1 を超えています").arg(kMaxTracks));
            if (track != expected)
                refuse(sheetPath, QCoreApplication::translate(
                                      "CueSheet", "トラック番号が 1 から順に並んでいません（%1 行目の TRACK %2）")
                                      .arg(QString::number(line), w[1]));
            const QByteArray mode = w[2].toUpper().toLatin1();
            if (std::find(std::begin(kModes), std::end(kModes), mode) == std::end(kModes))
                refuse(sheetPath, QCoreApplication::translate("CueSheet", "トラック %1 の形式 %2 には対応していません")
                                      .arg(QString::number(track), w[2]));
            // Gaps start at zero and the index list empty; the lines that follow fill them in
            // through tracks.back().
            sheet.tracks.push_back({track, mode, 0, 0, {}});
        } else if (keyword == QLatin1String("INDEX") || keyword == QLatin1String("PREGAP")
                   || keyword == QLatin1String("POSTGAP")) {
            if (sheet.tracks.empty())
                unreadable(line);
            CueSheet::Track& track = sheet.tracks.back();
            if (keyword == QLatin1String("PREGAP")) {
                // A repeated PREGAP or POSTGAP replaces the earlier value; the two are not added
                // up.
                track.pregap = time(w.value(1), line);
            } else if (keyword == QLatin1String("POSTGAP")) {
                track.postgap = time(w.value(1), line);
            } else {
                bool number = false;
                const int index = w.value(1).toInt(&number);
                if (!number || index < 0 || index > 99)
                    unreadable(line);
                // Numbers must rise strictly within a track, which also rules out a repeated
                // index. Gaps are allowed: 00, 01, 03 passes.
                if (!track.indexes.empty() && index <= track.indexes.back().number)
                    unreadable(line);
                track.indexes.push_back({index, time(w.value(2), line)});
            }
        }
        // Titles, performers, flags, remarks and CD-TEXT are not played and not passed on.
    }
    if (!haveFile)
        refuse(sheetPath, QCoreApplication::translate("CueSheet", "FILE 行がありません"));
    if (sheet.tracks.empty())
        refuse(sheetPath, QCoreApplication::translate("CueSheet", "トラックがありません"));

    // Starts at -1 so that the first index may lie at sector 0.
    int previous = -1;
    int gaps = 0;
    for (const CueSheet::Track& track : sheet.tracks) {
        const bool hasStart = std::any_of(track.indexes.begin(), track.indexes.end(),
                                          [](const CueSheet::Index& i) { return i.number == 1; });
        if (!hasStart)
            refuse(sheetPath, QCoreApplication::translate("CueSheet", "トラック %1 に INDEX 01 がありません").arg(track.number));
        // INDEX 00 and 01 must lie beyond the position before them, higher ones may share it: 01
        // and 02 both at 00:10:00 pass, 00 and 01 both at 00:10:00 do not.
        for (const CueSheet::Index& index : track.indexes) {
            // Each track starts after the one before it; its indexes follow in order.
            if (index.sector < previous || (index.number <= 1 && index.sector == previous))
                refuse(sheetPath, QCoreApplication::translate("CueSheet", "トラック %1 の時間が前より後になっていません").arg(track.number));
            previous = index.sector;
        }
        gaps += track.pregap + track.postgap;
    }
    // Gaps are not in the data file but take up disc time, so they count on top of the last
    // position. With 99 tracks and each gap under 100 minutes the sum stays far below the limit of
    // an int.
    if (previous + gaps >= kDiscSectors)
        beyondADisc(sheetPath);
    return sheet;
}

DiscImage openDiscImage(const QString& sheetPath)
{
    CueSheet sheet = parseCueSheet(sheetPath, readRegularFile(sheetPath, kMaxSheetBytes));
    // An error about the data file is raised again through refuse, so that the message also names
    // the sheet that asked for it.
    RegularFile data = [&] {
        try {
            return openRegularFile(sheet.dataFile);
        } catch (const AppError& e) {
            refuse(sheetPath, e.message());
        }
    }();
    // Rounds down, so a partial sector at the end does not count: 23600 bytes hold 10 sectors, and
    // an index at sector 9 passes while one at 10 is refused.
    const std::int64_t sectors = data.size() / kSectorBytes;
    for (const CueSheet::Track& track : sheet.tracks)
        for (const CueSheet::Index& index : track.indexes)
            if (index.sector >= sectors)
                refuse(sheetPath,
                       QCoreApplication::translate("CueSheet", "トラック %1 がデータファイル %2 の外にあります")
                           .arg(QString::number(track.number), sheet.dataFile));
    return {std::move(sheet), std::move(data)};
}

// Called for its exception alone; the opened image is dropped at once.
void refuseBadDiscImage(const QString& sheetPath)
{
    if (QFileInfo::exists(sheetPath))
        openDiscImage(sheetPath);
}

// Built from the checked table only, so nothing else from the sheet that was read gets through,
// and dataFile is not used either.
QByteArray CueSheet::text(const QString& dataName) const
{
    QString out = QStringLiteral("FILE \"%1\" BINARY\n").arg(dataName);
    for (const Track& track : tracks) {
        out += QStringLiteral("  TRACK %1 %2\n").arg(track.number, 2, 10, QLatin1Char('0')).arg(QString::fromLatin1(track.mode));
        // PREGAP goes before a track's indexes and POSTGAP after them; a zero gap gets no line.
        if (track.pregap > 0)
            out += QStringLiteral("    PREGAP %1\n").arg(msf(track.pregap));
        for (const Index& index : track.indexes)
            out += QStringLiteral("    INDEX %1 %2\n").arg(index.number, 2, 10, QLatin1Char('0')).arg(msf(index.sector));
        if (track.postgap > 0)
            out += QStringLiteral("    POSTGAP %1\n").arg(msf(track.postgap));
    }
    return out.toUtf8();
}

} // namespace platform
