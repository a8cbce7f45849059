/*
 * Makes photo files by writing each picture as a PNG and handing that to an external encoder,
 * while the oriented JPEG is built in memory. The HEIC, AVIF and WebP writers share one path:
 * sourceBeside writes the PNG, then runEncoder starts the program and reports whether it
 * succeeded.
 */
#include "tests/support/PhotoFiles.h"

#include "tests/support/PictureFiles.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>

void writePng(const QString& path, const QImage& picture, bool sixteenBits)
{
    const QImage stored = sixteenBits ? picture.convertToFormat(QImage::Format_RGBX64) : picture.convertToFormat(QImage::Format_RGB888);
    QImageWriter writer(path, "PNG");
    writer.write(stored);
}

bool runEncoder(const QString& program, const QStringList& arguments, QString* log)
{
    QProcess process;
    // Error output joins normal output, so `log` holds both.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool done = process.waitForFinished(600000);
    if (log)
        *log = QString::fromLocal8Bit(process.readAll());
    // A program that cannot start, runs past ten minutes, crashes or exits with a code other than
    // 0 counts as a failure.
    return done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

namespace {

QString sourceBeside(const QString& path, const QImage& picture, int n = 0)
{
    // The number keeps the sources of a multi-picture file apart: a.heic gets a.heic.source0.png,
    // a.heic.source1.png and so on.
    const QString source = path + QStringLiteral(".source%1.png").arg(n);
    writePng(source, picture);
    return source;
}

} // namespace

bool writeHeic(const QString& path, const QList<QImage>& pictures, const QStringList& extra)
{
    QStringList arguments = extra;
    for (int i = 0; i < pictures.size(); ++i)
        arguments << sourceBeside(path, pictures[i], i);
    arguments << "-o" << path;
    return runEncoder("heif-enc", QStringList{"-q", "90"} + arguments);
}

bool writeAvif(const QString& path, const QImage& picture, const QStringList& extra)
{
    return runEncoder("avifenc", extra + QStringList{"-s", "8", "--min", "8", "--max", "16", sourceBeside(path, picture), path});
}

bool writeWebp(const QString& path, const QImage& picture, const QStringList& extra)
{
    return runEncoder("cwebp", extra + QStringList{"-quiet", "-q", "92", sourceBeside(path, picture), "-o", path});
}

QByteArray orientedJpeg(const QImage& stored, int orientation)
{
    // The pixels stay as stored; only the tag tells a reader how to turn them.
    return withExifOrientation(jpegBytes(stored, 95), orientation);
}
