/*
 * Checks the information page against facts gathered separately from /proc and uname, and checks
 * the painted captions by counting bright pixels. The SystemFacts tests need no console: they pass
 * fixed machine names, kernel releases and memory listings to the platform functions, so their
 * results don't depend on the machine they run on.
 */
#include "tests/console/ConsoleFixture.h"

#include "platform/system/SystemInfo.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/PictureBox.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

// The machine's facts read past the code's own calls: from /proc, or from uname(1).
QString procText(const char* path)
{
    QFile f(QString::fromLatin1(path));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QString();
}

// Empty if uname can't be run, which the caller asserts against before using the result.
QString machineType()
{
    QProcess uname;
    uname.start(QStringLiteral("uname"), {QStringLiteral("-m")});
    uname.waitForFinished();
    return QString::fromLatin1(uname.readAllStandardOutput()).trimmed();
}

// Names must match exactly. An i686 is shown as "Pentium", while x86_64 is not in the table and
// falls through to the text for unknown.
QString expectedProcessor(const QString& machine)
{
    const struct {
        const char* machine;
        const char* shown;
    } known[] = {{"i386", "i386"}, {"i486", "i486"}, {"i586", "Pentium"}, {"i686", "Pentium"},
                 {"mips", "MIPS"}, {"mips64", "MIPS"}, {"alpha", "Alpha"}};
    for (const auto& k : known)
        if (machine == QLatin1String(k.machine))
            return QString::fromUtf8(k.shown);
    return QStringLiteral("不明");
}

// Counts pixels with a grey value above 128 in columns 0 to 169 of a band of rows; rows below the
// image are skipped.
int whitePixelsInRow(const QImage& image, int top, int height = 12)
{
    int white = 0;
    for (int y = top; y < top + height && y < image.height(); ++y)
        for (int x = 0; x < 170; ++x)
            white += qGray(image.pixel(x, y)) > 128;
    return white;
}

TEST_F(ConsoleTest, InformationPageShowsTheMachineFacts)
{
    console->N_ButTab2Click();
    const QSize screen = platform::screenSize();
    EXPECT_EQ(console->N_LabInformation1->text(), QStringLiteral(" ") + procText("/proc/sys/kernel/hostname"));
    const QString machine = machineType();
    ASSERT_FALSE(machine.isEmpty());
    EXPECT_EQ(console->N_LabInformation2->text(), expectedProcessor(machine)) << machine.toStdString();
    const QStringList release = procText("/proc/sys/kernel/osrelease").split(QLatin1Char('.'));
    ASSERT_GE(release.size(), 2);
    // Keeps the digits before the first other character: for release 5.15-rc1 the second part is
    // "15-rc1" and the minor number is "15".
    const QString minor = release[1].section(QRegularExpression(QStringLiteral("[^0-9]")), 0, 0);
    EXPECT_EQ(console->N_LabInformation3->text(), QStringLiteral("不明 %1.%2").arg(release[0], minor));
    EXPECT_EQ(console->N_LabInformation4->text(), QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()));
    EXPECT_EQ(console->N_LabInformation5->text(), QString::number(platform::screenDepth()) + QStringLiteral(" ﾋﾞｯﾄ"));
    EXPECT_TRUE(console->N_LabInformation6->text().endsWith(QStringLiteral(" KB")));
    // Free memory changes from moment to moment, so no exact figure is expected. Cutting the three
    // characters of " KB" leaves the number, and text that isn't a number converts to 0 and fails
    // too.
    EXPECT_GT(console->N_LabInformation6->text().chopped(3).toULongLong(), 0u);
    // The alignment also carries vertical flags, so the right-hand one is masked out before
    // comparing.
    EXPECT_EQ(console->N_LabInformation1->alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(ConsoleTest, InformationPageDrawsItsCaptionsOnBlack)
{
    console->N_ButTab2Click();
    QImage page = console->N_ImaInformation2->picture().image();
    EXPECT_EQ(page.size(), QSize(396, 150));
    // Each value is the top of a 12-row band. The gaps checked below lie between bands: rows 20 to
    // 29 after the heading's 3 to 14, and rows 118 to 127 after the band at 101.
    for (int y : {3, 31, 45, 59, 73, 87, 101, 129})
        EXPECT_GT(whitePixelsInRow(page, y), 10) << "caption at y " << y;
    EXPECT_EQ(whitePixelsInRow(page, 20, 10), 0);   // between the heading and the first caption
    EXPECT_EQ(whitePixelsInRow(page, 118, 10), 0);  // between memory and the status line

    // Pressed again, the page is cleared before it is drawn: nothing piles up.
    console->N_ImaInformation2->picture().setBrushColor(Qt::white);
    console->N_ImaInformation2->picture().fillRect(0, 115, 396, 125);
    console->N_ButTab2Click();
    EXPECT_EQ(console->N_ImaInformation2->picture().image(), page);
}

TEST(SystemFacts, ProcessorCodesComeFromTheMachineName)
{
    // Machines of one family share a code, such as 586 for both i586 and i686. Unlisted names and
    // an empty one give 0.
    const struct {
        const char* machine;
        int code;
    } table[] = {{"i386", 386}, {"i486", 486}, {"i586", 586}, {"i686", 586}, {"mips", 4000},
                 {"mips64", 4000}, {"alpha", 21064}, {"x86_64", 0}, {"aarch64", 0}, {"", 0}};
    for (const auto& row : table)
        EXPECT_EQ(platform::processorTypeCode(QString::fromLatin1(row.machine)), row.code) << row.machine;
}

TEST(SystemFacts, KernelReleaseGivesMajorAndMinor)
{
    const platform::OsVersion v = platform::osVersion(QStringLiteral("6.1.0-13-amd64"));
    EXPECT_EQ(v.platformId, platform::OsVersion::kNotWin32);
    EXPECT_EQ(v.major, 6);
    EXPECT_EQ(v.minor, 1);
    // A minor number of two digits has to come back whole, as 19 and not 1.
    EXPECT_EQ(platform::osVersion(QStringLiteral("4.19.0")).minor, 19);
}

TEST(SystemFacts, AvailableMemoryIsNotCappedAtFourGigabytes)
{
    // 52428801 kB is about 50 GiB, far over the 4194304 kB that make 4 GiB. The three lines hold
    // different amounts, so reading the wrong one shows up.
    const QByteArray meminfo = "MemTotal:       65831464 kB\n"
                               "MemFree:         1000000 kB\n"
                               "MemAvailable:   52428801 kB\n";
    EXPECT_EQ(platform::availablePhysicalMemoryKb(meminfo), 52428801u);
    // Without a MemAvailable line the answer is 0; the total is not used in its place.
    EXPECT_EQ(platform::availablePhysicalMemoryKb("MemTotal: 1 kB\n"), 0u);
}

}
