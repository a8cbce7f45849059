#include "platform/audio/CdDevice.h"

#include "platform/audio/AudioOutput.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <QFile>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr int FramesPerSecond = 75;                   // CD frames (sectors) per second
constexpr int SamplesPerSector = CDIO_CD_FRAMESIZE_RAW / 4;  // stereo 16-bit samples

QString& defaultDriveSetting()
{
    static QString drive;
    return drive;
}

void quietCdioLog(cdio_log_level_t, const char*) {}

struct Track {
    lsn_t start;
    lsn_t last;
    bool audio;
};

}

class CdDevice::Impl : public AudioSource {
public:
    ~Impl() override { close(); }

    bool open(const QString& source)
    {
        close();
        cdio_log_set_handler(quietCdioLog);
        source_ = source;
        isImage_ = source.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive);
        cdio_ = openHandle();
        if (!cdio_)
            return false;
        readToc();
        open_ = true;
        AudioOutput::instance().ensureOpen();
        AudioOutput::instance().addSource(this);
        return true;
    }

    void close()
    {
        if (!open_)
            return;
        AudioOutput::instance().removeSource(this);
        std::lock_guard lock(AudioOutput::instance().mutex());
        releaseReader();
        if (cdio_)
            cdio_destroy(cdio_);
        cdio_ = nullptr;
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
        if (lsn_ >= discEnd())
            moveTo(tracks_.front().start);
        mode_ = MediaMode::Playing;
    }

    void halt(MediaMode mode)
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (mode_ == MediaMode::Playing || mode_ == MediaMode::Paused)
            mode_ = mode;
    }

    void pause()
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (mode_ == MediaMode::Playing)
            mode_ = MediaMode::Paused;
    }

    void previous()
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (tracks_.empty())
            return;
        const int i = trackIndexAt(lsn_);
        const bool inFirstSecond = lsn_ - tracks_[i].start < FramesPerSecond;
        moveTo(tracks_[inFirstSecond && i > 0 ? i - 1 : i].start);
    }

    void next()
    {
        std::lock_guard lock(AudioOutput::instance().mutex());
        if (tracks_.empty())
            return;
        const int i = trackIndexAt(lsn_);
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
        const int seconds = offset / FramesPerSecond;
        return {first_ + i, seconds / 60, seconds % 60, offset % FramesPerSecond};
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
        if (tracks_.empty())
            return;
        int done = 0;
        while (done < frames && mode_ == MediaMode::Playing) {
            if (lsn_ >= discEnd()) {
                mode_ = MediaMode::Stopped;
                break;
            }
            const std::int16_t* sector = sectorAt(lsn_);
            const int count = std::min(frames - done, SamplesPerSector - sampleInSector_);
            if (sector)
                mixSamples(stereo + done * 2, sector + sampleInSector_ * 2, count * 2);
            done += count;
            sampleInSector_ += count;
            if (sampleInSector_ == SamplesPerSector) {
                sampleInSector_ = 0;
                ++lsn_;
            }
        }
    }

private:
    CdIo_t* openHandle() const
    {
        const QByteArray name = QFile::encodeName(source_);
        if (isImage_)
            return cdio_open(name.constData(), DRIVER_BINCUE);
        return cdio_open(source_.isEmpty() ? nullptr : name.constData(), DRIVER_DEVICE);
    }

    void readToc()
    {
        releaseReader();
        tracks_.clear();
        mode_ = MediaMode::NotReady;
        if (!cdio_)
            return;
        first_ = cdio_get_first_track_num(cdio_);
        const track_t count = cdio_get_num_tracks(cdio_);
        if (first_ == CDIO_INVALID_TRACK || count == CDIO_INVALID_TRACK)
            return;
        for (track_t t = first_; t < first_ + count; ++t)
            tracks_.push_back({cdio_get_track_lsn(cdio_, t), cdio_get_track_last_lsn(cdio_, t),
                               cdio_get_track_format(cdio_, t) == TRACK_FORMAT_AUDIO});
        mode_ = MediaMode::Stopped;
        lsn_ = tracks_.front().start;
        sampleInSector_ = 0;
    }

    lsn_t discEnd() const { return tracks_.back().last + 1; }

    int trackIndexAt(lsn_t lsn) const
    {
        int i = 0;
        while (i + 1 < trackCount() && tracks_[i + 1].start <= lsn)
            ++i;
        return i;
    }

    void moveTo(lsn_t lsn)
    {
        lsn_ = lsn;
        sampleInSector_ = 0;
    }

    // The sector's samples, or nothing for a data track or a failed read.
    const std::int16_t* sectorAt(lsn_t lsn)
    {
        if (!tracks_[trackIndexAt(lsn)].audio)
            return nullptr;
        if (lsn == bufferedLsn_)
            return buffer_;
        if (!paranoia_ && !startReader())
            return nullptr;
        if (lsn != readerLsn_)
            cdio_paranoia_seek(paranoia_, lsn, SEEK_SET);
        const std::int16_t* data = cdio_paranoia_read(paranoia_, nullptr);
        readerLsn_ = lsn + 1;
        if (!data)
            return nullptr;
        std::memcpy(buffer_, data, CDIO_CD_FRAMESIZE_RAW);
        bufferedLsn_ = lsn;
        return buffer_;
    }

    bool startReader()
    {
        drive_ = cdio_cddap_identify_cdio(cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
        if (!drive_ || cdio_cddap_open(drive_) != 0) {
            releaseReader();
            return false;
        }
        paranoia_ = cdio_paranoia_init(drive_);
        // Played as it is read: no re-reads that would stall the output.
        cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_DISABLE);
        readerLsn_ = -1;
        return true;
    }

    void releaseReader()
    {
        if (paranoia_)
            cdio_paranoia_free(paranoia_);
        paranoia_ = nullptr;
        if (drive_)
            cdio_cddap_close_no_free_cdio(drive_);
        drive_ = nullptr;
        bufferedLsn_ = -1;
    }

    QString source_;
    bool isImage_ = false;
    bool open_ = false;
    CdIo_t* cdio_ = nullptr;
    cdrom_drive_t* drive_ = nullptr;
    cdrom_paranoia_t* paranoia_ = nullptr;
    std::vector<Track> tracks_;
    track_t first_ = 0;
    MediaMode mode_ = MediaMode::NotReady;
    lsn_t lsn_ = 0;
    int sampleInSector_ = 0;
    lsn_t readerLsn_ = -1;
    lsn_t bufferedLsn_ = -1;
    std::int16_t buffer_[CDIO_CD_FRAMESIZE_RAW / 2] = {};
};

CdDevice::CdDevice() : impl_(std::make_unique<Impl>()) {}
CdDevice::~CdDevice() = default;

void CdDevice::setDefaultDrive(const QString& driveOrCue) { defaultDriveSetting() = driveOrCue; }
QString CdDevice::defaultDrive() { return defaultDriveSetting(); }

bool CdDevice::open() { return impl_->open(defaultDriveSetting()); }
bool CdDevice::open(const QString& driveOrCue) { return impl_->open(driveOrCue); }
void CdDevice::close() { impl_->close(); }
bool CdDevice::isOpen() const { return impl_->isOpen(); }
bool CdDevice::mediaPresent() { return impl_->mediaPresent(); }
int CdDevice::trackCount() { return mediaPresent() ? impl_->trackCount() : 0; }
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
    return quint32(p.track & 0xff) | quint32(p.minutes & 0xff) << 8 | quint32(p.seconds & 0xff) << 16
         | quint32(p.frames & 0xff) << 24;
}

}
