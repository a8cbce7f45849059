/*
 * Checks the project's translation file for completeness and against the source code, and tests
 * the reader and the checks that this relies on. The file's path, the lupdate program, its options
 * and the sources come from macros set by the build. The tests depend on one another in nothing
 * and may run in any order; they share only two helpers, one that reads a file and reports errors,
 * and one that reduces messages to a set for comparison.
 */
#include "tests/i18n/TranslationFile.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A read error marks the test as failed but does not stop it: the caller goes on with whatever was
// read, and has to check for an empty list itself.
QList<TranslationEntry> read(const QString& path)
{
    QString error;
    const QList<TranslationEntry> entries = readTranslationFile(path, &error);
    EXPECT_TRUE(error.isEmpty()) << path.toStdString() << ": " << error.toStdString();
    return entries;
}

// The context is part of the key, so the same text in two contexts counts as two. The translation
// is left out, because a fresh lupdate file has none to compare.
QSet<QString> sources(const QList<TranslationEntry>& entries)
{
    QSet<QString> found;
    for (const TranslationEntry& e : entries)
        found.insert(e.context + QLatin1Char('\t') + e.source);
    return found;
}

} // namespace

// Every text has its English, whole: nothing unfinished, every argument and
// mnemonic carried over.
TEST(Translation, EveryTextIsTranslated)
{
    const QList<TranslationEntry> entries = read(QStringLiteral(TAVRELON_TS_FILE));
    // An empty list has no problems to report, so without this the test would pass on a file with
    // no messages.
    ASSERT_FALSE(entries.isEmpty());
    for (const QString& problem : translationProblems(entries))
        ADD_FAILURE() << problem.toStdString();
}

// The checks catch each fault they are there for.
TEST(Translation, TheChecksFindEachFault)
{
    // Entries give context, source, translation and type, in that order. The faultless rows cover
    // arguments in another order and a mnemonic on another letter, full-width in one source. In
    // the last row "&&" counts as no marker against the source's one.
    const struct {
        TranslationEntry entry;
        const char* problem; // empty: none
    } cases[] = {
        {{"C", "終了(&X)", "E&xit", ""}, ""},
        {{"C", "%1 を開けません (%2)", "Cannot open %1 (%2)", ""}, ""},
        {{"C", "%1 × %2", "%2 by %1", ""}, ""},
        {{"C", "ｼｽﾃﾑ情報(&Ｓ)", "S&ystem info", ""}, ""},
        {{"C", "確認", "", "unfinished"}, "is marked unfinished"},
        {{"C", "確認", "Confirm", "unfinished"}, "is marked unfinished"},
        {{"C", "確認", "Confirm", "vanished"}, "is marked vanished"},
        {{"C", "確認", "Confirm", "obsolete"}, "is marked obsolete"},
        {{"C", "確認", "", ""}, "has no translation"},
        {{"C", "%1 を開けません (%2)", "Cannot open %1", ""}, "differ in arguments"},
        {{"C", "%1 がありません", "%1 is missing (%2)", ""}, "differ in arguments"},
        {{"C", "%1 がありません", "%2 is missing", ""}, "differ in arguments"},
        {{"C", "終了(&X)", "Exit", ""}, "differ in mnemonics"},
        {{"C", "終了", "E&xit", ""}, "differ in mnemonics"},
        {{"C", "終了(&X)", "Exit && leave", ""}, "differ in mnemonics"},
    };
    for (const auto& c : cases) {
        const QStringList problems = translationProblems({c.entry});
        const std::string name = c.entry.source.toStdString() + " -> " + c.entry.translation.toStdString();
        if (*c.problem == '\0') {
            EXPECT_TRUE(problems.isEmpty()) << name << ": " << problems.join('\n').toStdString();
        } else {
            // One entry can yield several lines: the empty "unfinished" row gives both "is marked
            // unfinished" and "has no translation". It is enough that one of them contains the
            // expected words.
            EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                    [&](const QString& p) { return p.contains(QLatin1String(c.problem)); }))
                << name << ": " << problems.join('\n').toStdString();
        }
    }
}

// The file is read as Qt's tools write it.
TEST(Translation, ReadsTheFileAsWritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("t.ts");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>One</name>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
</context>
<context>
    <name>Two</name>
    <message>
        <source>確認 &amp; %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
)");
    // Closing flushes the buffered text, so that the reader, opening the same path, sees the whole
    // file.
    file.close();
    const QList<TranslationEntry> entries = read(path);
    // Stops here on a wrong count, since the indexing below needs both entries.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].context, QStringLiteral("One"));
    EXPECT_EQ(entries[0].translation, QStringLiteral("Open"));
    EXPECT_EQ(entries[1].context, QStringLiteral("Two"));
    // The file holds "&amp;"; the XML reader has already turned it into "&".
    EXPECT_EQ(entries[1].source, QStringLiteral("確認 & %1"));
    EXPECT_EQ(entries[1].type, QStringLiteral("unfinished"));
}

// The file holds exactly the texts of today's code: lupdate run afresh over
// the sources finds no text the file lacks and none it no longer needs.
TEST(Translation, TheFileHoldsEveryTextOfTheCode)
{
    QTemporaryDir dir;
    // The path is new, so lupdate has no earlier messages to merge and writes only what it finds
    // in the sources.
    const QString fresh = dir.filePath("fresh_en.ts");
    QStringList args = QStringLiteral(TAVRELON_LUPDATE_OPTIONS).split('|');
    // Each part between bars becomes one argument, passed without a shell, so a path with spaces
    // stays whole.
    args << QStringLiteral(TAVRELON_TRANSLATED_SOURCES).split('|') << QStringLiteral("-ts") << fresh;
    QProcess lupdate;
    lupdate.start(QStringLiteral(TAVRELON_LUPDATE), args);
    // Also fails when lupdate could not be started; the limit is two minutes.
    ASSERT_TRUE(lupdate.waitForFinished(120000)) << lupdate.errorString().toStdString();
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const QSet<QString> code = sources(read(fresh));
    const QSet<QString> kept = sources(read(QStringLiteral(TAVRELON_TS_FILE)));
    // If the scan found nothing, each kept text would be reported as stale, and two empty sets
    // would even pass.
    ASSERT_FALSE(code.isEmpty());
    for (const QString& missing : code - kept)
        ADD_FAILURE() << "not in the translation file: " << missing.toStdString();
    // A text reworded in the code shows up twice: its new wording as missing above, its old one as
    // stale here.
    for (const QString& stale : kept - code)
        ADD_FAILURE() << "no longer in the code: " << stale.toStdString();
}
