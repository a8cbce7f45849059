#include "app/SaveFile.h"

#include "platform/AppError.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

using platform::AppError;

SaveData readSaveData(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("%1 を読み込めません (%2)").arg(path, file.errorString()));
    const QString text = QString::fromLatin1(file.readAll());
    // Lines may end in CR LF, a lone CR or a lone LF; the last may lack its end.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < 6)
        throw AppError(QStringLiteral("%1 の行が足りません (%2 行、6 行必要)").arg(path).arg(lines.size()));

    int32_t values[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        values[i] = lines[i].trimmed().toInt(&ok, 10);
        if (!ok)
            throw AppError(QStringLiteral("%1 の %2 行目 '%3' は整数ではありません")
                               .arg(path)
                               .arg(i + 1)
                               .arg(lines[i]));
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
