// Writes the binary seeds of the fuzz targets (pictures and MIDI) into the
// folders named on the command line: picture-dir midi-dir.
#include "tests/audio/Fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

namespace {

// A failed write is reported on stderr and the remaining seeds are still attempted. The folder
// must exist, as QImageWriter creates only the file.
void writePicture(const QString& path, const QImage& picture, const char* format)
{
    QImageWriter writer(path, format);
    if (!writer.write(picture))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[])
{
    // The program name counts as the first argument, so two folders make 3.
    if (argc != 3) {
        std::fputs("usage: tavrelon_fuzz_seeds picture-dir midi-dir\n", stderr);
        return 2;
    }
    const QString pictures = QString::fromLocal8Bit(argv[1]);
    const QString midi = QString::fromLocal8Bit(argv[2]);

    // With 7 pixels a row, a 24-bit bitmap row takes 21 bytes and is padded to 24, so the seed
    // carries row padding.
    QImage picture(7, 5, QImage::Format_RGB32);
    // The factors keep each channel within 0 to 255: at the last pixel (6, 4) they give 216, 200
    // and 200.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 36, y * 50, (x + y) * 20));
    writePicture(pictures + "/rgb24.bmp", picture.convertToFormat(QImage::Format_RGB888), "BMP");
    writePicture(pictures + "/rgb32.bmp", picture.convertToFormat(QImage::Format_ARGB32), "BMP");
    writePicture(pictures + "/palette.bmp", picture.convertToFormat(QImage::Format_Indexed8), "BMP");
    writePicture(pictures + "/mono.bmp", picture.convertToFormat(QImage::Format_Mono), "BMP");
    writePicture(pictures + "/small.jpg", picture, "JPEG");
    writePicture(pictures + "/grey.jpg", picture.convertToFormat(QImage::Format_Grayscale8), "JPEG");

    fixtures::writeFile(midi + "/notes.mid", fixtures::midiFile(4));
    fixtures::writeFile(midi + "/one.mid", fixtures::midiFile(1, 30));
    return 0;
}
