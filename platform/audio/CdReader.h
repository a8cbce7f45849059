#pragma once

#include <cdio/types.h>

#include <array>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

typedef struct _CdIo CdIo_t;
typedef struct cdrom_drive_s cdrom_drive_t;
typedef struct cdrom_paranoia_s cdrom_paranoia_t;

namespace platform {

// Reads a disc's sectors ahead of the output on a thread of its own through
// cdio-paranoia, so a slow or scratched disc never holds up the audio thread or
// the window. Sectors outside the audio tracks, and sectors that cannot be read,
// come out silent.
class CdReader {
public:
    static constexpr int kSectorBytes = 2352;
    using Sector = std::array<std::int16_t, kSectorBytes / 2>;
    // First and last sector of each audio track.
    using Ranges = std::vector<std::pair<lsn_t, lsn_t>>;

    CdReader(CdIo_t* cdio, Ranges audio, lsn_t end);
    ~CdReader();
    CdReader(const CdReader&) = delete;
    CdReader& operator=(const CdReader&) = delete;

    // Drops what was read ahead and goes on from `lsn`.
    void seek(lsn_t lsn);
    // Reads ahead only while the disc plays.
    void setRunning(bool on);
    // The next sector in order, or nothing when the reader has not got it yet.
    std::optional<Sector> takeSector();

private:
    void run();
    void read(lsn_t lsn, Sector& sector);
    bool isAudio(lsn_t lsn) const;
    bool startParanoia();

    CdIo_t* cdio_;
    const Ranges audio_;
    const lsn_t end_;
    cdrom_drive_t* drive_ = nullptr;
    cdrom_paranoia_t* paranoia_ = nullptr;
    lsn_t paranoiaNext_ = -1;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Sector> ahead_;
    lsn_t next_ = 0;
    unsigned generation_ = 0;
    bool running_ = false;
    bool quit_ = false;
    std::thread thread_;
};

}
