// The help document is self-contained Japanese HTML in UTF-8.

#include "AssetFiles.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

QString helpText()
{
    const QByteArray bytes = readData(QStringLiteral("Help1.html"));
    // Stateless makes a multi-byte sequence cut off at the end of the file an error, instead of
    // being held back for a next chunk.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder returns a lazy proxy, and the conversion to QString does the decoding, so
    // hasError means something only after this line.
    QString text = decoder(bytes);
    EXPECT_FALSE(decoder.hasError()) << "Help1.html is not valid UTF-8";
    return text;
}

} // namespace

TEST(Help, IsUtf8HtmlThatSaysSo)
{
    const QString text = helpText();
    EXPECT_TRUE(text.startsWith(QLatin1String("<!DOCTYPE html>")));
    EXPECT_TRUE(text.contains(QLatin1String("<meta charset=\"UTF-8\">")));
    EXPECT_TRUE(text.contains(QLatin1String("</html>")));
}

TEST(Help, ReferencesNothingOutsideItself)
{
    // Lowercasing lets the lowercase patterns below match tags and attributes in either case.
    const QString text = helpText().toLower();
    EXPECT_FALSE(text.contains(QLatin1String("<script")));
    EXPECT_FALSE(text.contains(QLatin1String("src=")));
    EXPECT_FALSE(text.contains(QLatin1String("url(")));
    EXPECT_FALSE(text.contains(QLatin1String("@import")));
    EXPECT_FALSE(text.contains(QLatin1String("<link")));
    // Links only jump within the page.
    static const QRegularExpression href(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""));
    for (auto it = href.globalMatch(text); it.hasNext();) {
        // Group 1 is the text between the quotes: href="#keyboard" gives #keyboard, while an empty
        // target fails the check below.
        const QString target = it.next().captured(1);
        EXPECT_TRUE(target.startsWith(QLatin1Char('#'))) << target.toStdString();
    }
}

TEST(Help, NamesTheMenusAndTheConsole)
{
    const QString text = helpText();
    const char* names[] = {"終了（", "ｵﾌﾟｼｮﾝ(", "ﾆｭｰｹﾞｰﾑ(", "ﾌﾙｽｸﾘｰﾝ表示(", "ｳｲﾝﾄﾞｳ表示(", "ﾌﾟﾚﾋﾞｭｰを表示(", "次のｽﾃｰｼﾞ(",
                           "前のｽﾃｰｼﾞ(", "ｴﾃﾞｨﾄﾓｰﾄﾞ(", "ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞ(", "ｼｽﾃﾑ情報(", "ﾍﾙﾌﾟ(", "DodezezirevozU Ver 0.8",
                           "ギブアップ"};
    for (const char* name : names)
        EXPECT_TRUE(text.contains(QString::fromUtf8(name))) << name;
}

// A player without a mouse finds every screen's keys in one place.
TEST(Help, SaysWhatTheKeyboardDoesInEachScreen)
{
    const QString text = helpText();
    const int start = text.indexOf(QStringLiteral("<h2 id=\"keyboard\">"));
    ASSERT_GE(start, 0) << "no keyboard section";
    // The section runs up to the next h2. Searching from start + 1 skips its own heading: with
    // start 100 and the next heading at 400, mid takes 300 characters.
    const QString section = text.mid(start, text.indexOf(QStringLiteral("<h2"), start + 1) - start);
    const char* screens[] = {"ゲーム画面", "メニュー", "フルスクリーン", "エディットモード", "「参照」の画面", "確認", "システムコンソール"};
    for (const char* screen : screens)
        EXPECT_TRUE(section.contains(QStringLiteral("<td>") + QString::fromUtf8(screen))
                    || section.contains(QStringLiteral("\">") + QString::fromUtf8(screen)))
            << screen;
    for (const char* key : {"Tab", "Alt", "F10", "Space", "Enter", "Esc"})
        EXPECT_TRUE(section.contains(QStringLiteral("<span class=\"key\">") + QLatin1String(key) + QStringLiteral("</span>")))
            << key;
}
