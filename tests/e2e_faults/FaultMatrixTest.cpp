#include "tests/support/XSession.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <tuple>

// A data file missing at start-up and one cut to half at the stage change,
// in the real program: each gives an error box that names the file, and the
// game goes on to a clean quit. The game's windows go through every file
// this way in process (tests/game/FaultMatrixTest.cpp).

namespace {

const QString kMainTitle = QStringLiteral("TavrelonKDQ Ver 0.7");
const QString kConsoleTitle = QStringLiteral("DodezezirevozU Ver 0.8");

enum class Fault { Missing, Half };

void applyFault(XSession& x, const QString& name, Fault fault)
{
    QFile file(x.dataPath(name));
    if (fault == Fault::Missing) {
        file.remove();
    } else {
        file.open(QIODevice::ReadWrite);
        file.resize(file.size() / 2);
    }
}

// The error boxes carry the application's name as their caption; the splash,
// which may carry it too, is told apart by its size.
QString errorBoxId(XSession& x, QRect* box)
{
    const QStringList ids = x.xdotool({"search", "--onlyvisible", "--name", "^TavrelonKDQ$"})
                                .split('\n', Qt::SkipEmptyParts);
    for (const QString& id : ids) {
        *box = x.windowGeometry(id);
        if (box->size() != QSize(412, 230))
            return id;
    }
    return {};
}

// Reads and closes every error box that shows within `ms` of the last one;
// a triple click selects a box's text, which the display then holds.
void collectErrors(XSession& x, QStringList& texts, int ms)
{
    QRect box;
    QString id;
    // Whether a box comes can only be seen by waiting for one a while.
    while (XSession::waitFor([&] { return !(id = errorBoxId(x, &box)).isEmpty(); }, ms)) {
        const QString before = x.selection();
        x.xdotool({"mousemove", QString::number(box.left() + 70), QString::number(box.top() + 17), "click",
                   "--repeat", "3", "--delay", "50", "1"});
        // Two boxes in a row may say the same; then the selection stays.
        XSession::waitFor([&] { return x.selection() != before; }, 1000);
        texts << x.selection();
        x.xdotool({"windowfocus", "--sync", id});
        x.key("Return");
        XSession::waitFor([&] { return errorBoxId(x, &box) != id; }, 3000);
    }
}

// Start, a round, a stage change, the console and a quit; the texts of the
// error boxes on the way. Fails the test when the game does not get through.
QStringList playThrough(XSession& x)
{
    QStringList texts;
    EXPECT_TRUE(x.startGame());
    QRect main;
    for (int waited = 0; !main.isValid() && waited < 30 && x.running(); ++waited) {
        collectErrors(x, texts, 300);
        main = x.windowRect(kMainTitle);
    }
    if (!main.isValid()) {
        ADD_FAILURE() << "main window never appeared";
        return texts;
    }
    const QPoint client(main.left(), main.bottom() + 1 - 480);
    const QString mainId = x.xdotool({"search", "--onlyvisible", "--name", "^" + kMainTitle + "$"}).trimmed();

    x.click(client.x() + 158 + 162, client.y() + 88 + 162);  // the round
    collectErrors(x, texts, 600);
    x.xdotool({"windowfocus", "--sync", mainId});
    x.key("F6");  // the next stage
    collectErrors(x, texts, 600);
    x.click(client.x() + 168, client.y() - 10);  // the console
    collectErrors(x, texts, 600);
    EXPECT_TRUE(x.windowRect(kConsoleTitle).isValid()) << "the console never appeared";

    x.xdotool({"windowfocus", "--sync", mainId});
    x.key("Escape");
    if (!x.waitForFocus(QStringLiteral("確認"), 5000))
        ADD_FAILURE() << "no quit question";
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0) << "no clean quit";
    return texts;
}

} // namespace

TEST(EndToEnd, WithEveryFileWholeNoErrorIsShown)
{
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    EXPECT_EQ(playThrough(x), QStringList());
}

class FaultMatrix : public testing::TestWithParam<std::tuple<const char*, Fault>> {};

TEST_P(FaultMatrix, TheFileIsNamedAndTheGameGoesOn)
{
    const QString name = QString::fromLatin1(std::get<0>(GetParam()));
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    applyFault(x, name, std::get<1>(GetParam()));
    const QStringList texts = playThrough(x);
    EXPECT_FALSE(texts.isEmpty()) << "no error box";
    for (const QString& text : texts)
        EXPECT_TRUE(text.contains(name)) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EndToEnd, FaultMatrix,
                         testing::Values(std::make_tuple("Window1.bmp", Fault::Missing),
                                         std::make_tuple("002.bmp", Fault::Half)),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(std::get<0>(info.param)).replace('.', '_');
                             return (name + (std::get<1>(info.param) == Fault::Missing ? "_missing" : "_half"))
                                 .toStdString();
                         });
