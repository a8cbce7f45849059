/*
 * Plays audio discs, from a drive or from a cue sheet with its data file, into the shared audio
 * output. Opening a source gets a libcdio handle, reads the track table and registers the player
 * with the output; the audio thread then takes sectors from the reader and moves the position on.
 * Control calls change mode, position and reader under the output's mutex, which is also held
 * during mixing. The public methods hand over to one inner object, and a source must be opened
 * before there is anything to play.
 */
#include "platform/audio/CdDevice.h"

#include "platform/audio/AudioOutput.h"
#include "platform/audio/CdReader.h"
#include "platform/audio/CueSheet.h"
#include "platform/core/AppError.h"

#include <QCoreApplication>
#include <cdio/cdio.h>
#include <cdio/logging.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr int kFramesPerSecond = 75;                   // CD frames (sectors) per second
// 2352 bytes at 4 bytes a stereo sample give 588. 75 such sectors make 44100 samples, one second
// at the output's rate, so sectors are mixed without resampling.
constexpr int kSamplesPerSector = CDIO_CD_FRAMESIZE_RAW / 4;  // stereo 16-bit samples

// One setting for all devices, used by open() when the device's own drive_ is empty.
QString& defaultDriveSetting()
{
    static QString drive;
    return drive;
}

void quietCdioLog(cdio_log_level_t, const char*) {}

// libcdio reads the data file named like the sheet, whatever its FILE line
// says, and opens every file it meets with calls that wait on a FIFO. So it
// is given a sheet the game wrote from the checked one, in a folder of the
// game's own, beside a link to the data file the player's sheet names, held
// open since it was checked: the library reads that file and no other.
class PreparedImage {
public:
    // image_ is declared before dir_, so the sheet is opened and checked before a folder is made;
    // the folder is removed with this object.
    explicit PreparedImage(const QString& cue)
        : image_(openDiscImage(cue)), dir_(QDir(QDir::tempPath()).filePath(QStringLiteral(".tavrelon-disc-XXXXXX")))
    {
        if (!dir_.isValid())
            throw AppError(
                QCoreApplication::translate("CdDevice", "一時フォルダを作れません (%1)。").arg(dir_.errorString()));
        // The link names the open file itself, so nothing put in its place since the check is read.
        const QString openData = QStringLiteral("/proc/self/fd/%1").arg(image_.data.fd());
        // Without /proc the link leads to the data file's path instead.
        const QString target =
            QFileInfo::exists(openData) ? openData : QFileInfo(image_.sheet.dataFile).absoluteFilePath();
        QFile sheet(sheetPath());
        // flush() brings out a write error here, before libcdio is given the sheet.
        if (!QFile::link(target, dir_.filePath(QStringLiteral("disc.bin"))) || !sheet.open(QIODevice::WriteOnly)
            || sheet.write(image_.sheet.text(QStringLiteral("disc.bin"))) < 0 || !sheet.flush())
            throw AppError(QCoreApplication::translate("CdDevice", "一時フォルダ %1 に書き込めません。").arg(dir_.path()));
    }

    QString sheetPath() const { return dir_.filePath(QStringLiteral("disc.cue")); }

private:
    // Keeps the data file open: a link to its descriptor leads somewhere only as long as this
    // lives.
    DiscImage image_;
    QTemporaryDir dir_;
};

struct Track {
    lsn_t start;
    lsn_t last;
    bool audio;
};

// A disc holds at most 100 minutes; with every position within that, the sums
// and differences of positions made while playing stay far from int's limits.
bool onDisc(const Track& t)
{
    // Negative positions fail as well, among them the value libcdio returns for an unknown sector.
    return t.start >= 0 && t.start <= CDIO_CD_MAX_LSN && t.last >= 0 && t.last <= CDIO_CD_MAX_LSN;
}

}

// The private helpers take no lock, as std::mutex cannot be locked twice by one thread: their
// callers hold the output's mutex or, in open(), run before the source is registered. Under the
// lock, tracks_ not being empty means that reader_ exists; play() relies on this.
class CdDevice::Impl : public AudioSource {
public:
    ~Impl() override { close(); }

    bool open(const QString& source)
    {
        // Takes an open player off the audio thread, so the steps up to addSource() need no lock.
        close();
        cdio_log_set_handler(quietCdioLog);
        source_ = source;
        isImage_ = source.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive);
        if (isImage_) {
            // A missing sheet is no disc, as an empty drive is.
            if (!QFileInfo::exists(source))
                return false;
            image_ = std::make_unique<PreparedImage>(source);
        }
        cdio_ = openHandle();
        if (!cdio_) {
            image_.reset();
            return false;
        }
        // Only an image is refused for a bad table; a drive still opens, with no tracks, and can
        // take another disc later.
        if (!readToc() && isImage_) {
            cdio_destroy(cdio_);
            cdio_ = nullptr;
            image_.reset();
            throw AppError(QCoreApplication::translate(
                               "CdDevice", "キューシート \"%1\" のトラックの時間がCDの長さ（100分）を超えています。")
                               .arg(source_));
        }
        open_ = true;
        AudioOutput::instance().ensureOpen();
        // From here on the audio thread may call mixInto(), so the state it reads is set up
        // before.
        AudioOutput::instance().addSource(this);
        return true;
    }

    void close()
    {
        if (!open_)
            return;
        // Comes before the lock because removeSource() takes the same mutex. Once it returns, no
        // mixing touches this object.
        AudioOutput::instance().removeSource(this);
        std::lock_guard lock(AudioOutput::instance().mutex());
        // The reader was given cdio_, so it goes before the handle, and the handle before the
        // image files it was opened on.
        releaseReader();
        if (cdio_)
            cdio_destroy(cdio_);
        cdio_ = nullptr;
        image_.reset();
        tracks_.clear();
        mode_ = MediaMode::NotReady;
        open_ = false;
    }

    bool isOpen() const { return open_; }

    bool mediaPresent()
    {
        if (!open_)
            return false;
        if (isImage_)
            return QFile::exists(source_) && !tracks_.empty();
        // Only 1 means a changed disc: 0 and libcdio's negative error codes keep the handle. A
        // null handle is tried again on each call.
        if (!cdio_ || cdio_get_media_changed(cdio_) == 1) {
            // The drive keeps the table of contents it read first: a new disc needs a new handle.
            std::lock_guard lock(AudioOutput::instance().mutex());
            releaseReader();
            if (cdio_)
                cdio_destroy(cdio_);
            cdio_ = openHandle();
            readToc();
        }
        return !tracks_.empty();
    }

    int trackCount() const { return int(tracks_.size()); }

    void play()
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (!cdio_ || tracks_.empty())
            return;
        // After the end, playing starts over at the first track; otherwise it goes on from lsn_,
        // which neither pause nor stop moves.
        if (lsn_ >= discEnd())
            moveTo(tracks_.front().start);
        mode_ = MediaMode::Playing;
        reader_->setRunning(true);
    }

    void halt(MediaMode mode)
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        // A mode of NotReady is kept, so stopping without a disc does not make the device look
        // ready.
        if (mode_ == MediaMode::Playing || mode_ == MediaMode::Paused)
            mode_ = mode;
        if (reader_)
            reader_->setRunning(false);
    }

    void pause()
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (mode_ != MediaMode::Playing)
            return;
        mode_ = MediaMode::Paused;
        reader_->setRunning(false);
    }

    void previous()
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (tracks_.empty())
            return;
        const int i = trackIndexAt(lsn_);
        // With a track starting at 15000, position 15040 is 40 sectors in and goes to the track
        // before, while 15100 goes back to 15000. The first track has none before it and restarts.
        const bool inFirstSecond = lsn_ - tracks_[i].start < kFramesPerSecond;
        moveTo(tracks_[inFirstSecond && i > 0 ? i - 1 : i].start);
    }

    void next()
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (tracks_.empty())
            return;
        const int i = trackIndexAt(lsn_);
        // On the last track this goes back to that track's start. The mode is kept, so playing
        // goes on from there.
        moveTo(tracks_[std::min(i + 1, trackCount() - 1)].start);
    }

    MediaMode mode() const
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        return mode_;
    }

    Tmsf position() const
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (tracks_.empty())
            return {};
        const int i = trackIndexAt(lsn_);
        const int offset = lsn_ - tracks_[i].start;
        // An offset of 4660 sectors is 62 whole seconds and 10 frames: 1 minute, 2 seconds, frame
        // 10.
        const int seconds = offset / kFramesPerSecond;
        return {first_ + i, seconds / 60, seconds % 60, offset % kFramesPerSecond};
    }

    int positionSectors() const
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        return tracks_.empty() ? 0 : lsn_ - tracks_.front().start;
    }

    int lengthSectors() const
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        return tracks_.empty() ? 0 : discEnd() - tracks_.front().start;
    }

    void mixInto(std::int16_t* stereo, int frames) override
    {
        if (!reader_)
            return;
        int done = 0;
        // From a sector's start, a call for 2048 frames mixes three whole sectors (1764) and 284
        // samples of a fourth: lsn_ grows by 3 and sampleInSector_ stays at 284, where the next
        // call goes on.
        while (done < frames && mode_ == MediaMode::Playing) {
            if (lsn_ >= discEnd()) {
                mode_ = MediaMode::Stopped;
                reader_->setRunning(false);
                break;
            }
            if (!current_ && !(current_ = reader_->takeSector()))
                break;  // the drive has not caught up: silence for now
            const int count = std::min(frames - done, kSamplesPerSector - sampleInSector_);
            mixSamples(stereo + done * 2, current_->data() + sampleInSector_ * 2, count * 2);
            done += count;
            sampleInSector_ += count;
            if (sampleInSector_ == kSamplesPerSector) {
                sampleInSector_ = 0;
                current_.reset();
                ++lsn_;
            }
        }
    }

private:
    CdIo_t* openHandle() const
    {
        if (isImage_)
            return cdio_open(QFile::encodeName(image_->sheetPath()).constData(), DRIVER_BINCUE);
        // A null name leaves the choice of drive to libcdio.
        const QByteArray name = QFile::encodeName(source_);
        return cdio_open(source_.isEmpty() ? nullptr : name.constData(), DRIVER_DEVICE);
    }

    // False when a track lies beyond what a disc holds: then there is no disc.
    bool readToc()
    {
        releaseReader();
        tracks_.clear();
        mode_ = MediaMode::NotReady;
        if (!cdio_)
            return true;
        first_ = cdio_get_first_track_num(cdio_);
        const track_t count = cdio_get_num_tracks(cdio_);
        // A disc without tracks is no disc to play.
        if (first_ == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK || count == 0)
            return true;
        for (track_t t = first_; t < first_ + count; ++t) {
            const Track track{cdio_get_track_lsn(cdio_, t), cdio_get_track_last_lsn(cdio_, t),
                              cdio_get_track_format(cdio_, t) == TRACK_FORMAT_AUDIO};
            if (!onDisc(track)) {
                tracks_.clear();
                return false;
            }
            tracks_.push_back(track);
        }
        mode_ = MediaMode::Stopped;
        CdReader::Ranges audio;
        for (const Track& t : tracks_)
            if (t.audio)
                audio.emplace_back(t.start, t.last);
        // Made before moveTo(), which passes the start position on to it.
        reader_ = std::make_unique<CdReader>(cdio_, std::move(audio), discEnd());
        moveTo(tracks_.front().start);
        return true;
    }

    // One past the last sector, so a last sector of 19999 gives 20000. Needs at least one track.
    lsn_t discEnd() const { return tracks_.back().last + 1; }

    int trackIndexAt(lsn_t lsn) const
    {
        // With starts 0, 15000 and 30000, sector 14999 gives index 0 and 15000 gives 1. Anything
        // before the first start gives 0, anything past the end the last track.
        int i = 0;
        while (i + 1 < trackCount() && tracks_[i + 1].start <= lsn)
            ++i;
        return i;
    }

    void moveTo(lsn_t lsn)
    {
        lsn_ = lsn;
        sampleInSector_ = 0;
        // The rest of a half-played sector would otherwise sound at the new place.
        current_.reset();
        if (reader_)
            reader_->seek(lsn);
    }

    void releaseReader()
    {
        reader_.reset();
        current_.reset();
    }

    QString source_;
    bool isImage_ = false;
    std::unique_ptr<PreparedImage> image_;
    bool open_ = false;
    CdIo_t* cdio_ = nullptr;
    std::vector<Track> tracks_;
    track_t first_ = 0;
    MediaMode mode_ = MediaMode::NotReady;
    lsn_t lsn_ = 0;
    int sampleInSector_ = 0;
    std::unique_ptr<CdReader> reader_;
    std::optional<CdReader::Sector> current_;
};

CdDevice::CdDevice() : impl_(std::make_unique<Impl>()) {}
CdDevice::~CdDevice() = default;

void CdDevice::setDefaultDrive(const QString& driveOrCue) { defaultDriveSetting() = driveOrCue; }
QString CdDevice::defaultDrive() { return defaultDriveSetting(); }

void CdDevice::setDrive(const QString& driveOrCue) { drive_ = driveOrCue; }

bool CdDevice::open() { return impl_->open(drive_.isEmpty() ? defaultDriveSetting() : drive_); }
bool CdDevice::open(const QString& driveOrCue) { return impl_->open(driveOrCue); }
void CdDevice::close() { impl_->close(); }
bool CdDevice::isOpen() const { return impl_->isOpen(); }
bool CdDevice::mediaPresent() { return impl_->mediaPresent(); }
// Goes through mediaPresent(), so merely counting tracks can reopen a drive whose disc was changed
// and end what was playing.
int CdDevice::trackCount() { return impl_->mediaPresent() ? impl_->trackCount() : 0; }
void CdDevice::play() { impl_->play(); }
void CdDevice::stop() { impl_->halt(MediaMode::Stopped); }
void CdDevice::pause() { impl_->pause(); }
void CdDevice::previous() { impl_->previous(); }
void CdDevice::next() { impl_->next(); }
MediaMode CdDevice::mode() const { return impl_->mode(); }
Tmsf CdDevice::position() const { return impl_->position(); }
int CdDevice::positionSectors() const { return impl_->positionSectors(); }
int CdDevice::lengthSectors() const { return impl_->lengthSectors(); }

quint32 packTmsf(const Tmsf& p)
{
    // Track 2, 3 minutes, 4 seconds, frame 5 gives 0x05040302. The masks keep a value over 255
    // from spilling into the next byte.
    return quint32(p.track & 0xff) | quint32(p.minutes & 0xff) << 8 | quint32(p.seconds & 0xff) << 16
         | quint32(p.frames & 0xff) << 24;
}

}
