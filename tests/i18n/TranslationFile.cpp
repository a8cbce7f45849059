/*
 * Reads a Qt .ts file into a flat list of messages and reports what is incomplete in such a list.
 * The reader streams through the XML once, stamps each message with the latest context name and
 * fills the last entry as its parts arrive. The check needs only the list, so it also works on
 * entries built by hand.
 */
#include "tests/i18n/TranslationFile.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

// The %1-style arguments, sorted: the same ones in any order.
QStringList arguments(const QString& text)
{
    static const QRegularExpression argument(QStringLiteral("%(\\d+)"));
    QStringList found;
    for (auto it = argument.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    // Repeats are kept, so "%1 %1" differs from "%1". The order is textual, "%10" before "%2",
    // which is harmless as both sides are sorted alike.
    std::sort(found.begin(), found.end());
    return found;
}

// The mnemonic markers: an "&" before any character but another "&".
int mnemonics(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] != QLatin1Char('&'))
            ++count;
        // Steps over the character after the "&", so "&&" is consumed as a pair; otherwise its
        // second half could count as a marker. "&&&x" counts one.
        ++i;
    }
    return count;
}

} // namespace

// `error` is written only on failure, so pass a valid pointer to an empty string. After a parse
// error the messages read so far are still returned.
QList<TranslationEntry> readTranslationFile(const QString& path, QString* error)
{
    QList<TranslationEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Added as soon as the message opens, so one lacking a translation element stays in
            // the list with an empty translation.
            entries.append({context, {}, {}, {}});
        } else if (xml.name() == QLatin1String("source") && !entries.isEmpty()) {
            entries.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && !entries.isEmpty()) {
            // Read before the text: readElementText moves on to the end tag, where the attributes
            // are gone.
            entries.last().type = xml.attributes().value(QLatin1String("type")).toString();
            entries.last().translation = xml.readElementText();
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return entries;
}

QStringList translationProblems(const QList<TranslationEntry>& entries)
{
    QStringList problems;
    for (const TranslationEntry& e : entries) {
        const QString where = e.context + QStringLiteral(": \"") + e.source + QStringLiteral("\" ");
        if (!e.type.isEmpty())
            problems << where + QStringLiteral("is marked ") + e.type;
        if (e.translation.isEmpty()) {
            problems << where + QStringLiteral("has no translation");
            // An empty translation would otherwise be reported again for each argument or mnemonic
            // it lacks.
            continue;
        }
        if (arguments(e.source) != arguments(e.translation))
            problems << where + QStringLiteral("and \"") + e.translation + QStringLiteral("\" differ in arguments");
        // Only the number is compared, since the letter may differ between languages.
        if (mnemonics(e.source) != mnemonics(e.translation))
            problems << where + QStringLiteral("and \"") + e.translation + QStringLiteral("\" differ in mnemonics");
    }
    return problems;
}
