// The help document, in Japanese and in English: self-contained HTML in UTF-8
// that names every menu and says what the keys do in each screen.

#include "AssetFiles.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The strings are UTF-8 and are looked for letter by letter in the raw page, so they must carry
// the page's own markup, brackets and quotation marks.
struct HelpPage {
    const char* file;
    const char* language;
    std::vector<const char*> names;    // the menus, the console's title, the give-up button
    std::vector<const char*> screens;  // the rows of the keyboard section
};

// The order counts: the last test takes entry 0 as the Japanese page and entry 1 as the English
// one.
const HelpPage kPages[] = {
    {"Help1.html", "ja",
     {"終了（", "ｵﾌﾟｼｮﾝ(", "ﾆｭｰｹﾞｰﾑ(", "ﾌﾙｽｸﾘｰﾝ表示(", "ｳｲﾝﾄﾞｳ表示(", "ﾌﾟﾚﾋﾞｭｰを表示(", "次のｽﾃｰｼﾞ(", "前のｽﾃｰｼﾞ(",
      "ｴﾃﾞｨﾄﾓｰﾄﾞ(", "ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞ(", "ｼｽﾃﾑ情報(", "ﾍﾙﾌﾟ(", "DodezezirevozU Ver 0.8", "ギブアップ"},
     {"ゲーム画面", "メニュー", "フルスクリーン", "エディットモード", "「参照」の画面", "確認", "システムコンソール"}},
    // The menus as i18n/tavrelon_en.ts captions them, mnemonics underlined.
    {"en/Help1.html", "en",
     {"E<u>x</u>it", "<u>O</u>ptions", "<u>N</u>ew game", "<u>F</u>ull screen", "Leave <u>f</u>ull screen", "Show <u>p</u>review",
      "Ne<u>x</u>t stage", "P<u>r</u>evious stage", "<u>E</u>dit mode", "<u>D</u>ebug mode", "S<u>y</u>stem info",
      "<u>H</u>elp", "DodezezirevozU Ver 0.8", "“Give up”"},
     {"Game screen", "Menus", "Full screen", "Edit mode", "The “Browse” screen", "Questions", "System console"}},
};

QString helpText(const HelpPage& page)
{
    const QByteArray bytes = readData(QString::fromLatin1(page.file));
    // Stateless makes a character cut off at the end of the file an error, instead of a remainder
    // kept for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens in this conversion to QString, so hasError() can only be asked after
    // it.
    QString text = decoder(bytes);
    EXPECT_FALSE(decoder.hasError()) << page.file << " is not valid UTF-8";
    return text;
}

// Every id and every link of the page.
QSet<QString> anchors(const QString& text)
{
    // The whole match goes into the set, attribute name and # included, so an id and the link that
    // jumps to it stay two entries. Repeated links count once; a section or link missing from one
    // page makes the sets differ.
    static const QRegularExpression anchor(QStringLiteral("(?:id|href)\\s*=\\s*\"#?([^\"]*)\""));
    QSet<QString> found;
    for (auto it = anchor.globalMatch(text); it.hasNext();)
        found << it.next().captured(0);
    return found;
}

} // namespace

TEST(Help, IsUtf8HtmlThatSaysSoAndItsLanguage)
{
    for (const HelpPage& page : kPages) {
        const QString text = helpText(page);
        EXPECT_TRUE(text.startsWith(QLatin1String("<!DOCTYPE html>"))) << page.file;
        EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"%1\">").arg(QLatin1String(page.language)))) << page.file;
        EXPECT_TRUE(text.contains(QLatin1String("<meta charset=\"UTF-8\">"))) << page.file;
        EXPECT_TRUE(text.contains(QLatin1String("</html>"))) << page.file;
    }
}

TEST(Help, ReferencesNothingOutsideItself)
{
    for (const HelpPage& page : kPages) {
        // Lower case, so that markup written in capitals is found as well.
        const QString text = helpText(page).toLower();
        for (const char* outside : {"<script", "src=", "url(", "@import", "<link"})
            EXPECT_FALSE(text.contains(QLatin1String(outside))) << page.file << ": " << outside;
        // Links only jump within the page.
        static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""));
        for (auto it = href.globalMatch(text); it.hasNext();) {
            // The target is the text between the quotes. An empty one fails too, as it doesn't
            // start with #.
            const QString target = it.next().captured(1);
            EXPECT_TRUE(target.startsWith(QLatin1Char('#'))) << page.file << ": " << target.toStdString();
        }
    }
}

TEST(Help, NamesTheMenusAndTheConsole)
{
    for (const HelpPage& page : kPages) {
        const QString text = helpText(page);
        for (const char* name : page.names)
            EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << page.file << ": " << name;
    }
}

// A player without a mouse finds every screen's keys in one place.
TEST(Help, SaysWhatTheKeyboardDoesInEachScreen)
{
    for (const HelpPage& page : kPages) {
        const QString text = helpText(page);
        const int start = text.indexOf(QStringLiteral("<h2 id=\"keyboard\">"));
        ASSERT_GE(start, 0) << page.file << ": no keyboard section";
        // The section runs up to the next heading of the same level; start + 1 keeps the search
        // from finding the section's own heading again. Keys explained elsewhere on the page
        // therefore don't count.
        const QString section = text.mid(start, text.indexOf(QStringLiteral("<h2"), start + 1) - start);
        // A screen's name must stand at the start of a table cell, or right behind an opening
        // element whose last attribute ends in a quotation mark. A mention in the middle of a
        // sentence is not a row.
        for (const char* screen : page.screens)
            EXPECT_TRUE(section.contains(QStringLiteral("<td>") + QString::fromUtf8(screen))
                        || section.contains(QStringLiteral("\">") + QString::fromUtf8(screen)))
                << page.file << ": " << screen;
        for (const char* key : {"Tab", "Alt", "F10", "Space", "Enter", "Esc"})
            EXPECT_TRUE(section.contains(QStringLiteral("<span class=\"key\">") + QLatin1String(key) + QStringLiteral("</span>")))
                << page.file << ": " << key;
    }
}

// The English page is the Japanese one translated: the same sections, the
// same keys, and no Japanese left in it.
TEST(Help, TheEnglishPageHasTheJapaneseSectionsAndKeysAndNoJapanese)
{
    const QString japanese = helpText(kPages[0]);
    const QString english = helpText(kPages[1]);
    EXPECT_EQ(anchors(english), anchors(japanese));
    static const QRegularExpression key(QStringLiteral("<span class=\"key\">([^<]*)</span>"));
    // Counts how often each key is shown, so a key that the translation drops or repeats makes the
    // maps differ even when the page still shows it elsewhere. The order of the keys is not
    // compared.
    const auto keys = [](const QString& text) {
        QMap<QString, int> count;
        for (auto it = key.globalMatch(text); it.hasNext();)
            ++count[it.next().captured(1)];
        return count;
    };
    EXPECT_EQ(keys(english), keys(japanese));
    // The ranges take in Japanese punctuation, hiragana and katakana, then kanji, then the
    // full-width and half-width forms. The last one also catches the half-width katakana that the
    // Japanese menus use.
    static const QRegularExpression kanaKanjiOrFullWidth(QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
    const QRegularExpressionMatch left = kanaKanjiOrFullWidth.match(english);
    // The message quotes 40 characters from 20 before the find; a find at position 5 would give
    // -15, so the start is held at 0.
    EXPECT_FALSE(left.hasMatch()) << "Japanese in the English page: "
                                  << english.mid(std::max(0, int(left.capturedStart()) - 20), 40).toStdString();
}
