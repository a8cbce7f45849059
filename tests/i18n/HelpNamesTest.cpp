/*
 * Builds the game once in each language and compares the help page's table of console buttons with
 * the live buttons. Language and translator are set before the base fixture runs; the test then
 * parses that language's page into a map from control name to caption and looks up each button in
 * it. Both settings belong to the whole process, so TearDown undoes them for the tests that
 * follow.
 */
#include "tests/game/GameTest.h"

#include "console/TN_FrmSystem1.h"
#include "platform/core/Language.h"
#include "tests/support/GameFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>

// What the help page calls each console button is the button's caption, in
// Japanese and in English: the two cannot drift apart unseen.

namespace {

class HelpNames : public Game, public ::testing::WithParamInterface<platform::Language> {
protected:
    void SetUp() override
    {
        english = GetParam() == platform::Language::English;
        platform::setLanguage(GetParam());
        if (english) {
            ASSERT_TRUE(translator.load(QStringLiteral("tavrelon_en"), QStringLiteral(":/i18n")));
            QCoreApplication::installTranslator(&translator);
        }
        // Runs once language and translator are in place, so a caption translated during the
        // base's setup comes out in the tested language.
        Game::SetUp();
    }
    void TearDown() override
    {
        Game::TearDown();
        if (english)
            QCoreApplication::removeTranslator(&translator);
        platform::setLanguage(platform::Language::Japanese);
    }

    // The console buttons the help names, by control name, with what it calls them.
    static QMap<QString, QString> namedButtons(const QString& help)
    {
        QMap<QString, QString> named;
        // Matches only a cell whose sole attribute is data-button and whose content is plain text;
        // a tag inside the cell prevents the match.
        static const QRegularExpression cell(QStringLiteral("<td data-button=\"(\\w+)\">([^<]*)</td>"));
        for (const QRegularExpressionMatch& m : cell.globalMatch(help))
            named.insert(m.captured(1), m.captured(2));
        return named;
    }

    bool english = false;
    // Installing does not pass ownership, so the translator is a member and lives until TearDown
    // has removed it.
    QTranslator translator;
};

} // namespace

TEST_P(HelpNames, TheHelpCallsEachConsoleButtonByItsCaption)
{
    const QString path = QDir(defaultDataDir()).filePath(english ? "en/Help1.html" : "Help1.html");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const QMap<QString, QString> named = namedButtons(QString::fromUtf8(file.readAll()));

    const struct {
        const char* name;
        QPushButton* button;
    } buttons[] = {{"N_ButTab2", N_FrmSystem1->N_ButTab2},
                   {"N_ButTab3", N_FrmSystem1->N_ButTab3},
                   {"N_ButTab4", N_FrmSystem1->N_ButTab4},
                   {"N_ButTab1", N_FrmSystem1->N_ButTab1}};
    // With the contains check in the loop, a size of four means the page names exactly these
    // buttons and no other.
    EXPECT_EQ(named.size(), 4) << "the help's console table names each page button once";
    // Its caption as the player reads it: the mnemonic's mark and a Japanese
    // caption's "(&X)" left out.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)$"));
    for (const auto& b : buttons) {
        QString caption = b.button->text();
        // The bracketed form must go first: "終了(&X)" becomes "終了", whereas removing "&" first
        // would leave "終了(X)". "E&xit" has no brackets and becomes "Exit".
        caption.remove(mnemonic).remove(QLatin1Char('&'));
        ASSERT_TRUE(named.contains(b.name)) << b.name;
        EXPECT_EQ(named.value(b.name).toStdString(), caption.toStdString()) << b.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Language, HelpNames, ::testing::Values(platform::Language::Japanese, platform::Language::English),
                         [](const auto& info) {
                             // Names the instances by language in place of an index.
                             return std::string(info.param == platform::Language::English ? "English" : "Japanese");
                         });
