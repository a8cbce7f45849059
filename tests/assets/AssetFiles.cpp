/*
 * Resolves names against the data directory compiled in as a macro; a failed open or decode is
 * recorded as a non-fatal failure, so the caller still gets a value, possibly empty.
 */
#include "AssetFiles.h"

#include <QFile>
#include <QImageReader>
#include <gtest/gtest.h>

QString dataPath(const QString& name)
{
    return QStringLiteral(TAVRELON_TEST_DATA_DIR "/") + name;
}

QByteArray readData(const QString& name)
{
    QFile f(dataPath(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

QImage loadPicture(const QString& name)
{
    QImageReader reader(dataPath(name));
    QImage img = reader.read();
    EXPECT_FALSE(img.isNull()) << name.toStdString() << ": " << reader.errorString().toStdString();
    return img.convertToFormat(QImage::Format_RGB32);
}
