#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One message of a Qt translation file.
struct TranslationEntry {
    QString context;
    QString source;
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

// The messages of a .ts file; `error` tells why it could not be read.
QList<TranslationEntry> readTranslationFile(const QString& path, QString* error);

// What keeps a translation file from being complete: a message without a
// translation or marked unfinished, vanished or obsolete, or whose
// translation does not carry the source's %1-style arguments or its
// mnemonic. One line each, naming the source text.
QStringList translationProblems(const QList<TranslationEntry>& entries);
