#include "app/SaveFile.h"

#include "platform/core/AppError.h"
#include "platform/core/RegularFile.h"
#include "platform/system/AtomicFile.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

using platform::AppError;

namespace {

// Six short lines fit many times over; whatever follows them is never read.
constexpr qsizetype kReadPrefix = 4096;

} // namespace

SaveData readSaveData(const QString& path)
{
    QByteArray bytes = platform::openRegularFile(path).read(kReadPrefix + 1);
    const bool cut = bytes.size() > kReadPrefix;
    bytes.truncate(kReadPrefix);
    // Lines may end in CR LF, a lone CR or a lone LF; the last may lack its end
    // only where the file ends, not where the read stopped.
    QStringList lines = QString::fromLatin1(bytes).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (cut || lines.last().isEmpty())
        lines.removeLast();
    if (cut && lines.size() < 6)
        throw AppError(QCoreApplication::translate("SaveFile", "%1 の先頭 %2 バイトに 6 行が収まっていません")
                           .arg(path, QString::number(kReadPrefix)));
    if (lines.size() < 6)
        throw AppError(QCoreApplication::translate("SaveFile", "%1 の行が足りません (%2 行、6 行必要)")
                           .arg(path, QString::number(lines.size())));

    int32_t values[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        values[i] = lines[i].trimmed().toInt(&ok, 10);
        if (!ok)
            throw AppError(QCoreApplication::translate("SaveFile", "%1 の %2 行目 '%3' は整数ではありません")
                               .arg(path, QString::number(i + 1), lines[i]));
    }
    SaveData data;
    data.highScore = values[0];
    data.fullScreen = values[1];
    for (int s = 0; s < 4; ++s)
        data.options[s] = values[2 + s];
    return data;
}

void writeSaveData(const QString& path, const SaveData& data)
{
    QByteArray text;
    auto line = [&](int32_t v) { text += QByteArray::number(v) + "\r\n"; };
    line(data.highScore);
    line(data.fullScreen);
    for (int32_t option : data.options)
        line(option != 0 ? 1 : 0);

    // A crash or a full disk never leaves a truncated save file.
    platform::writeFileAtomically(path, text);
}
