#pragma once

#include "platform/pictures/ScaledPicture.h"

#include <cstdio>
#include <memory>

namespace platform {

// A PNG through libpng, its header read on opening. Rows are read one by one
// into the scaled result (an interlaced file, whose rows come in seven passes,
// is held whole first); palette, grey and 16-bit pictures become 8-bit RGB,
// alpha is dropped as a bitmap's is, and an eXIf orientation is applied.
class PngPicture : public ScaledPicture {
public:
    PngPicture(std::FILE* stream, const QString& name);
    ~PngPicture() override;

    QSize size() const override { return orientation_.shown(stored_); }
    std::int64_t wholeBytes(int denominator) const override;
    QImage readWhole(int denominator, std::stop_token stop) override;
    [[noreturn]] void refuse(const QString& reason) const override;

private:
    struct Decoder;
    std::unique_ptr<Decoder> decoder_;
    QString name_;
    QSize stored_;
    Oriented orientation_;
    bool interlaced_ = false;
};

} // namespace platform
