/*
 * Reads CD sectors ahead on a thread of its own, so that the audio thread need not wait for the
 * drive. While switched on, run() fills a queue of at most 75 sectors; takeSector() empties it,
 * and seeks, switching and quitting wake the thread too. The mutex guards the queue and its
 * settings but is released during the read itself. The paranoia state is left to the thread until
 * the destructor has joined it.
 */
#include "platform/audio/CdReader.h"

#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>

#include <cstring>

namespace platform {
namespace {

constexpr std::size_t kReadAhead = 75;  // one second

}

CdReader::CdReader(CdIo_t* cdio, Ranges audio, lsn_t end)
    : cdio_(cdio), audio_(std::move(audio)), end_(end), thread_([this] { run(); })
{
}

CdReader::~CdReader()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
    // Freed after the join, as the thread uses both without a lock, and paranoia before the drive
    // it reads from. The libcdio handle stays open for its owner.
    if (paranoia_)
        cdio_paranoia_free(paranoia_);
    if (drive_)
        cdio_cddap_close_no_free_cdio(drive_);
}

void CdReader::seek(lsn_t lsn)
{
    {
        std::lock_guard lock(mutex_);
        ahead_.clear();
        next_ = lsn;
        ++generation_;
    }
    wake_.notify_all();
}

void CdReader::setRunning(bool on)
{
    {
        std::lock_guard lock(mutex_);
        running_ = on;
    }
    wake_.notify_all();
}

std::optional<CdReader::Sector> CdReader::takeSector()
{
    std::optional<Sector> sector;
    {
        std::lock_guard lock(mutex_);
        if (!ahead_.empty()) {
            sector = ahead_.front();
            ahead_.pop_front();
        }
    }
    wake_.notify_all();
    return sector;
}

void CdReader::run()
{
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!running_ || ahead_.size() >= kReadAhead || next_ >= end_) {
            wake_.wait(lock);
            continue;
        }
        const lsn_t lsn = next_;
        // A counter and not a comparison of next_, so that even a seek to the same sector shows.
        const unsigned generation = generation_;
        lock.unlock();
        Sector sector{};
        read(lsn, sector);
        lock.lock();
        // A seek while the drive was busy makes this sector stale.
        if (generation == generation_) {
            ahead_.push_back(sector);
            ++next_;
        }
    }
}

void CdReader::read(lsn_t lsn, Sector& sector)
{
    // Returning early leaves the sector zeroed: silence stands in for data tracks and for a drive
    // that cannot be opened.
    if (!isAudio(lsn) || (!paranoia_ && !startParanoia()))
        return;
    // Paranoia moves on by one sector with each read, so a seek is needed just after a jump.
    if (lsn != paranoiaNext_)
        cdio_paranoia_seek(paranoia_, lsn, SEEK_SET);
    paranoiaNext_ = lsn + 1;
    if (const std::int16_t* data = cdio_paranoia_read(paranoia_, nullptr))
        std::memcpy(sector.data(), data, kSectorBytes);
}

bool CdReader::isAudio(lsn_t lsn) const
{
    for (const auto& [first, last] : audio_)
        if (lsn >= first && lsn <= last)
            return true;
    return false;
}

bool CdReader::startParanoia()
{
    if (drive_)
        return false;  // tried before and failed
    drive_ = cdio_cddap_identify_cdio(cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
    if (!drive_ || cdio_cddap_open(drive_) != 0)
        return false;
    paranoia_ = cdio_paranoia_init(drive_);
    // Verify and repair what is read, but skip a sector that never reads clean
    // rather than stop the music.
    cdio_paranoia_modeset(paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    return true;
}

}
