#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Access to the data directory the build generated.
QString dataPath(const QString& name);
QByteArray readData(const QString& name);
QImage loadPicture(const QString& name);   // fails the test when the file does not decode
