#include "tests/console/ConsoleFixture.h"

#include "platform/Label.h"
#include "platform/PictureBox.h"
#include "platform/system/SystemInfo.h"

#include <QSysInfo>

namespace {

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
    EXPECT_EQ(console->N_LabInformation1->text(), QStringLiteral(" ") + QSysInfo::machineHostName());
    EXPECT_EQ(console->N_LabInformation2->text(), QStringLiteral("不明"));  // x86_64 is not in the table
    const platform::OsVersion os = platform::osVersion();
    EXPECT_EQ(console->N_LabInformation3->text(), QStringLiteral("不明 %1.%2").arg(os.major).arg(os.minor));
    EXPECT_GT(os.major, 2);
    EXPECT_EQ(console->N_LabInformation4->text(), QStringLiteral("%1 x %2").arg(screen.width()).arg(screen.height()));
    EXPECT_EQ(console->N_LabInformation5->text(), QString::number(platform::screenDepth()) + QStringLiteral(" ﾋﾞｯﾄ"));
    EXPECT_TRUE(console->N_LabInformation6->text().endsWith(QStringLiteral(" KB")));
    EXPECT_GT(console->N_LabInformation6->text().chopped(3).toULongLong(), 0u);
    EXPECT_EQ(console->N_LabInformation1->alignment() & Qt::AlignRight, Qt::AlignRight);
}

TEST_F(ConsoleTest, InformationPageDrawsItsCaptionsOnBlack)
{
    console->N_ButTab2Click();
    QImage page = console->N_ImaInformation2->picture().image();
    EXPECT_EQ(page.size(), QSize(396, 150));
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
    EXPECT_EQ(v.platformId, platform::OsVersion::NotWin32);
    EXPECT_EQ(v.major, 6);
    EXPECT_EQ(v.minor, 1);
    EXPECT_EQ(platform::osVersion(QStringLiteral("4.19.0")).minor, 19);
}

TEST(SystemFacts, AvailableMemoryIsNotCappedAtFourGigabytes)
{
    const QByteArray meminfo = "MemTotal:       65831464 kB\n"
                               "MemFree:         1000000 kB\n"
                               "MemAvailable:   52428801 kB\n";
    EXPECT_EQ(platform::availablePhysicalMemoryKb(meminfo), 52428801u);
    EXPECT_EQ(platform::availablePhysicalMemoryKb("MemTotal: 1 kB\n"), 0u);
}

}
