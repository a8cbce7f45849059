#include "rules/BoardGeometry.h"
#include "tests/support/PictureDifference.h"
#include "tests/support/XSession.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

// The packages as a player gets them, the program and its data: made by
// cpack from the install rules, unpacked into a root of their own, their
// metadata validated and the launcher started on a fresh account.

namespace {

const QString kAppId = QStringLiteral(TAVRELON_APP_ID);
const QString kVersion = QStringLiteral(TAVRELON_VERSION);
const QString kDebianVersion = kVersion + QStringLiteral("-1");
const int kIconSizes[] = {TAVRELON_ICON_SIZES};
#ifdef TAVRELON_SANITIZED
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// An exit code of -1 stands for a program that did not start, did not finish in time or crashed,
// so a comparison with 0 covers those cases too.
struct Outcome {
    int exitCode = -1;
    QString output;  // standard output and error together
};

// Blocks until the program ends, for at most four minutes (240000 ms). On a timeout the QProcess
// destructor kills the child as the function returns. An empty directory keeps the working
// directory of the test itself.
Outcome run(const QString& program, const QStringList& args, const QString& directory = {})
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(directory);
    p.start(program, args);
    if (!p.waitForFinished(240000))
        return {-1, program + QStringLiteral(" did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

// A file that cannot be opened gives the same empty array as an empty file, so callers that must
// tell them apart check the file separately.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The default files the build made, by their paths in the data directory:
// the English ones in their "en" folder.
QStringList defaultFiles()
{
    const QDir data(QStringLiteral(TAVRELON_DATA_DIR));
    QStringList names;
    for (QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        names << data.relativeFilePath(it.next());
    return names;
}

// The pictures a window carries in _NET_WM_ICON: width, height and the
// pixels, one after another.
std::vector<QImage> windowIcons(const QString& display, const QString& window)
{
    const Outcome prop = run("xprop", {"-display", display, "-id", window, "-notype", "-f", "_NET_WM_ICON", "32c",
                                       "_NET_WM_ICON"});
    const qsizetype equals = prop.output.indexOf('=');
    if (prop.exitCode != 0 || equals < 0)
        return {};
    std::vector<quint32> values;
    for (const QString& value : prop.output.mid(equals + 1).split(',', Qt::SkipEmptyParts))
        values.push_back(value.trimmed().toUInt());
    std::vector<QImage> icons;
    for (size_t at = 0; at + 2 <= values.size();) {
        const int width = int(values[at]), height = int(values[at + 1]);
        at += 2;
        if (width <= 0 || height <= 0 || at + size_t(width) * size_t(height) > values.size())
            break;
        QImage icon(width, height, QImage::Format_ARGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                icon.setPixel(x, y, values[at++]);
        icons.push_back(icon);
    }
    return icons;
}

} // namespace

class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        work = std::make_unique<QTemporaryDir>();
        QElapsedTimer clock;
        clock.start();
        const QStringList debs = makePackages(work->filePath("out"));
        std::cout << "cpack took " << clock.elapsed() << " ms\n";
        if (debs != QStringList{"tavrelon-data_" + kDebianVersion + "_all.deb", "tavrelon_" + kDebianVersion + "_amd64.deb"}) {
            std::cout << "packages made: " << debs.join(' ').toStdString() << "\n";
            return;
        }
        dataDeb = work->filePath("out/" + debs[0]);
        deb = work->filePath("out/" + debs[1]);
        root = work->filePath("root");
        for (const QString& package : {deb, dataDeb})
            if (run("dpkg-deb", {"-x", package, root}).exitCode != 0)
                root.clear();
    }
    static void TearDownTestSuite() { work.reset(); }

    void SetUp() override
    {
        ASSERT_FALSE(deb.isEmpty()) << "cpack did not make the program's and the data's packages";
        ASSERT_FALSE(root.isEmpty()) << "the package does not unpack";
    }

    // Takes a path relative to /usr, without a leading slash: "games/tavrelon" becomes root +
    // "/usr/games/tavrelon".
    static QString installed(const QString& path) { return root + "/usr/" + path; }

    // The packages cpack makes into `out`, by name; none when it fails.
    static QStringList makePackages(const QString& out)
    {
        const Outcome cpack = run(QStringLiteral("cpack"),
                                  {"-G", "DEB", "--config", TAVRELON_BUILD_DIR "/CPackConfig.cmake", "-B", out},
                                  QStringLiteral(TAVRELON_BUILD_DIR));
        if (cpack.exitCode != 0) {
            std::cout << cpack.output.toStdString();
            return {};
        }
        return QDir(out).entryList({"*.deb"}, QDir::Files);
    }

    // Static because the tests share one build; gtest makes a new fixture object for each test.
    // They should treat what is under root as read-only.
    static inline std::unique_ptr<QTemporaryDir> work;
    static inline QString deb;      // the program
    static inline QString dataDeb;  // its data, for every architecture
    static inline QString root;
};

TEST_F(Package, HoldsTheGameItsDataAndMetadataAndNothingOfTheBuild)
{
    // Laid out as Debian places a game: the command in /usr/games, the data
    // under /usr/share/games, in a package of its own.
    QStringList program = {"games/tavrelon", "libexec/tavrelon/tavrelon", "libexec/tavrelon/launch",
                           "share/applications/" + kAppId + ".desktop",
                           "share/metainfo/" + kAppId + ".metainfo.xml", "share/doc/tavrelon/copyright",
                           "share/doc/tavrelon/changelog.Debian.gz", "share/man/man6/tavrelon.6.gz",
                           "share/lintian/overrides/tavrelon"};
    for (const int size : kIconSizes)
        program << QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId);
    QStringList data = {"share/games/tavrelon/shipped-defaults.sha256", "share/doc/tavrelon-data/copyright",
                        "share/doc/tavrelon-data/changelog.Debian.gz", "share/lintian/overrides/tavrelon-data"};
    const QStringList defaults = defaultFiles();
    EXPECT_TRUE(defaults.contains("en/Window3.jpg") && defaults.contains("en/Help1.html"));
    for (const QString& name : defaults)
        data << "share/games/tavrelon/data/" + name;
    for (const auto& [package, expected] : {std::pair{deb, program}, std::pair{dataDeb, data}}) {
        const Outcome listing = run("dpkg-deb", {"--contents", package});
        ASSERT_EQ(listing.exitCode, 0) << listing.output.toStdString();
        QSet<QString> files;
        for (const QString& line : listing.output.split('\n', Qt::SkipEmptyParts)) {
            const QString path = line.section(' ', -1);
            EXPECT_TRUE(path.startsWith("./usr/")) << path.toStdString();
            if (line.startsWith('-'))
                files << path.mid(QStringLiteral("./usr/").size());
        }
        for (const QString& path : expected)
            EXPECT_TRUE(files.contains(path)) << "missing " << path.toStdString();
        EXPECT_EQ(files.size(), expected.size()) << "files beyond its own in " << package.toStdString();
    }
    // Every default the build made is listed among the shipped ones.
    const QString sums = QString::fromLatin1(contents(installed("share/games/tavrelon/shipped-defaults.sha256")));
    for (const QString& name : defaults) {
        const QByteArray sum = run("sha256sum", {installed("share/games/tavrelon/data/" + name)}).output.left(64).toLatin1();
        EXPECT_TRUE(sums.contains(QString::fromLatin1(sum) + "  " + name + "\n")) << name.toStdString();
    }

    // No file refers to where the game was built: the program is stripped.
    // A sanitized program keeps its source files' names in the sanitizer's
    // own tables, so there only the other files are looked at.
    for (QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QByteArray bytes = contents(it.next());
        if (kSanitized && it.fileInfo().isExecutable())
            continue;
        EXPECT_FALSE(bytes.contains(TAVRELON_BUILD_DIR)) << it.filePath().toStdString();
        EXPECT_FALSE(bytes.contains(TAVRELON_SOURCE_DIR "/")) << it.filePath().toStdString();
    }
    EXPECT_TRUE(QFileInfo(installed("games/tavrelon")).isExecutable());
    EXPECT_TRUE(QFileInfo(installed("libexec/tavrelon/tavrelon")).isExecutable());
}

TEST_F(Package, DependsOnItsDataTheLibrariesItLinksAndTheFilesItOpensByName)
{
    EXPECT_EQ(run("dpkg-deb", {"--field", dataDeb, "Architecture"}).output.trimmed(), QStringLiteral("all"));
    EXPECT_EQ(run("dpkg-deb", {"--field", dataDeb, "Depends"}).output.trimmed(), QString());
    const Outcome field = run("dpkg-deb", {"--field", deb, "Depends"});
    ASSERT_EQ(field.exitCode, 0);
    std::cout << "Depends: " << field.output.toStdString();
    QStringList names;
    for (const QString& entry : field.output.trimmed().split(", "))
        names << entry.section(' ', 0, 0);
    // The data of the same version, and nothing older or newer.
    EXPECT_TRUE(field.output.split(", ").contains(QStringLiteral("tavrelon-data (= 0.7-1)"))) << field.output.toStdString();
    names.removeAll(QStringLiteral("tavrelon-data"));
    const QString needed[] = {"libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libjpeg62-turbo",
                              "libheif1", "libwebp7", "libwebpdemux2", "libpng16-16",
                              "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libfluidsynth3", "libcdio19",
                              "libcdio-paranoia2", "libxrandr2", "timgm6mb-soundfont", "fonts-ipafont-gothic",
                              "qt6-translations-l10n"};
    for (const QString& name : needed)
        EXPECT_TRUE(names.contains(name)) << "no dependency on " << name.toStdString();
    EXPECT_EQ(run("dpkg-deb", {"--field", deb, "Recommends"}).output.trimmed(), QStringLiteral("qt6-wayland, xdg-utils"));
    // Each one is a package this machine knows and has installed.
    for (const QString& name : names)
        EXPECT_EQ(run("dpkg-query", {"--show", name}).exitCode, 0) << name.toStdString();
}

TEST_F(Package, LintianFindsNoErrorOrWarning)
{
    // The informational level is asked for because the hardening check below reads tags that do
    // not count as errors or warnings. A limit of 0 prints every instance of a tag.
    const Outcome lint = run("lintian", {"--display-info", "--tag-display-limit", "0", deb, dataDeb});
    std::cout << "lintian --display-info: exit " << lint.exitCode << "\n" << lint.output.toStdString();
    EXPECT_EQ(lint.exitCode, 0);
    // With the multiline option ^ matches at the start of each line, where lintian puts the letter
    // for the severity.
    const QRegularExpression errorOrWarning(QStringLiteral("^[EW]: "), QRegularExpression::MultilineOption);
    EXPECT_FALSE(lint.output.contains(errorOrWarning));
    // The shipped program carries the distribution's hardening; the sanitizer
    // build has its own instrumentation instead.
    if (!kSanitized) {
        EXPECT_FALSE(lint.output.contains(QStringLiteral(" hardening-"))) << "program built without hardening";
    }
}

TEST_F(Package, IconsAreDrawnAtEverySizeOfTheTheme)
{
    for (const int size : kIconSizes) {
        const QImage icon(installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId)));
        // A missing or unreadable icon loads as a null image of size 0×0, so this assertion also
        // keeps the pixel reads below off an empty picture.
        ASSERT_EQ(icon.size(), QSize(size, size)) << size;
        // The centre must be fully opaque and the corner fully transparent, which an image without
        // an alpha channel could not give.
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "rounded corner at " << size;
    }
}

TEST_F(Package, DesktopEntryAndMetainfoValidate)
{
    const QString desktop = installed("share/applications/" + kAppId + ".desktop");
    const Outcome entry = run("desktop-file-validate", {desktop});
    std::cout << "desktop-file-validate: exit " << entry.exitCode << "\n" << entry.output.toStdString();
    EXPECT_EQ(entry.exitCode, 0);
    EXPECT_TRUE(entry.output.trimmed().isEmpty());
    const QString text = QString::fromUtf8(contents(desktop));
    EXPECT_TRUE(text.contains("\nIcon=" + kAppId + "\n"));
    EXPECT_TRUE(text.contains("\nExec=/usr/games/tavrelon\n"));
    EXPECT_TRUE(text.contains("\nStartupNotify=true\n"));
    // English when the desktop has no translation, Japanese for a Japanese one.
    for (const char* key : {"Name", "GenericName", "Comment", "Keywords"}) {
        const QRegularExpression untagged(QStringLiteral("\n") + QLatin1String(key) + "=[ -~]+\n");
        const QRegularExpression japanese(QStringLiteral("\n") + QLatin1String(key) + "\\[ja\\]=[^\n]*[\\x{3040}-\\x{9FFF}][^\n]*\n");
        EXPECT_TRUE(text.contains(untagged)) << "no English " << key;
        if (QLatin1String(key) != QLatin1String("Name")) {
            EXPECT_TRUE(text.contains(japanese)) << "no Japanese " << key;
        }
    }

    const QString metainfo = installed("share/metainfo/" + kAppId + ".metainfo.xml");
    const Outcome info = run("appstreamcli", {"validate", "--pedantic", "--no-net", "--no-color", metainfo});
    std::cout << "appstreamcli validate --pedantic --no-net: exit " << info.exitCode << "\n"
              << info.output.toStdString();
    EXPECT_EQ(info.exitCode, 0);
    const QRegularExpression hint(QStringLiteral("^[EWIP]: "), QRegularExpression::MultilineOption);
    EXPECT_FALSE(info.output.contains(hint)) << "hints, even pedantic ones";
    const Outcome tree = run("appstreamcli", {"validate-tree", "--no-net", "--no-color", root});
    std::cout << "appstreamcli validate-tree --no-net: exit " << tree.exitCode << "\n" << tree.output.toStdString();
    EXPECT_EQ(tree.exitCode, 0);
    const QString xml = QString::fromUtf8(contents(metainfo));
    EXPECT_TRUE(xml.contains("<id>" + kAppId + "</id>"));
    // Offline validation does not fetch addresses, so each one is looked at
    // here: software centres can only load http(s) addresses of a real host.
    const QRegularExpression address(QStringLiteral("<(image|url)[^>]*>([^<]*)<"));
    for (auto m = address.globalMatch(xml); m.hasNext();) {
        const QUrl url(m.next().captured(2).trimmed());
        EXPECT_TRUE(url.scheme() == "https" || url.scheme() == "http") << url.toString().toStdString();
        EXPECT_TRUE(url.host().contains('.')) << "no host in " << url.toString().toStdString();
    }
    EXPECT_TRUE(xml.contains("<launchable type=\"desktop-id\">" + kAppId + ".desktop</launchable>"));
    // The summary and the description in English, and in Japanese beside them.
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<summary>[ -~]+</summary>"))));
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<summary xml:lang=\"ja\">[^<]*[\\x{3040}-\\x{9FFF}]"))));
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<p>\\s*[ -~]"))));
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<p xml:lang=\"ja\">\\s*[^<]*[\\x{3040}-\\x{9FFF}]"))));
}

// The installed launcher removes a player's copy of a default, English ones
// in the "en" folder included, when it is byte for byte one some version
// shipped, and leaves a changed one and anything outside the data directory.
TEST_F(Package, TheLauncherRemovesUnchangedCopiesOfTheDefaultsInBothLanguages)
{
    QTemporaryDir home;
    const QString data = home.filePath("tavrelon");
    const QString shipped = installed("share/games/tavrelon/data/");
    ASSERT_TRUE(QDir().mkpath(data + "/en"));
    for (const char* name : {"Window3.jpg", "en/Window3.jpg", "en/Help1.html", "en/Window4.jpg"})
        ASSERT_TRUE(QFile::copy(shipped + name, data + "/" + name)) << name;
    {
        QFile changed(data + "/en/Window4.jpg");
        ASSERT_TRUE(changed.open(QIODevice::Append) && changed.write("\n") == 1);
    }
    // The game itself is not started: "true" stands in for it.
    const auto launch = [&](const QString& dataHome) {
        QProcess launcher;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_DATA_HOME", dataHome);
        env.insert("DISPLAY", ":0");
        launcher.setProcessEnvironment(env);
        launcher.start(installed("libexec/tavrelon/launch"),
                       {"/bin/true", shipped, installed("share/games/tavrelon/shipped-defaults.sha256")});
        EXPECT_TRUE(launcher.waitForFinished(30000));
        EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();
    };
    launch(home.path());
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList());
    EXPECT_EQ(QDir(data + "/en").entryList(QDir::Files), QStringList{"Window4.jpg"});

    // An "en" that leads elsewhere is not followed.
    QTemporaryDir other, elsewhere;
    ASSERT_TRUE(QDir().mkpath(other.filePath("tavrelon")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), other.filePath("tavrelon/en")));
    ASSERT_TRUE(QFile::copy(shipped + "en/Window3.jpg", elsewhere.filePath("Window3.jpg")));
    launch(other.path());
    EXPECT_TRUE(QFile::exists(elsewhere.filePath("Window3.jpg")));

    // A data directory that leads to the defaults themselves: they all stay.
    const QStringList everything = defaultFiles();
    QTemporaryDir linked;
    ASSERT_TRUE(QFile::link(shipped, linked.filePath("tavrelon")));
    launch(linked.path());
    for (const QString& name : everything)
        EXPECT_TRUE(QFile::exists(shipped + name)) << name.toStdString();
}

TEST_F(Package, InstalledLauncherStartsAFreshHomeOnTheInstalledDataAndShowsTheSolvedBoard)
{
    const QString title = QStringLiteral("TavrelonKDQ Ver 0.7");
    QTemporaryDir home;
    XSession x;
    ASSERT_TRUE(x.ok()) << x.error().toStdString();
    ASSERT_TRUE(x.startLauncher(installed("games/tavrelon"), home.path()));
    const QRect window = x.waitForWindow(title, 12000);
    ASSERT_TRUE(window.isValid()) << "the installed game never showed its window";

    // The player's directory holds nothing but the game's lock: every default
    // is read where it is installed.
    const QString data = home.filePath(".local/share/tavrelon");
    EXPECT_EQ(QDir(data).entryList(QDir::Files), QStringList{"TavrelonKDQ.lock"});

    const QPoint board = QPoint(window.left(), window.bottom() + 1 - screen::kHeight) + screen::kBoard.topLeft();
    const QImage stage = QImage(installed("share/games/tavrelon/data/001.bmp")).convertToFormat(QImage::Format_RGB32);
    const QRect first(board::cellX(0), board::cellY(0), board::kPiece, board::kPiece);
    QImage shot;
    XSession::waitFor(
        [&] { return meanDifference((shot = x.screenshot()).copy(first.translated(board)), stage.copy(first)) < 1.0; }, 5000);
    for (int cell = 0; cell < board::kCells; ++cell) {
        const QRect piece(board::cellX(cell), board::cellY(cell), board::kPiece, board::kPiece);
        EXPECT_LT(meanDifference(shot.copy(piece.translated(board)), stage.copy(piece)), 1.0) << "cell " << cell;
    }

    // The desktop finds the entry, and so the game's icon, by the window's class;
    // the window carries the icon as well.
    const QString id = x.xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}).trimmed();
    const Outcome props = run("xprop", {"-display", x.display(), "-id", id, "WM_CLASS"});
    const QString entry = QString::fromUtf8(contents(installed("share/applications/" + kAppId + ".desktop")));
    const QString wmClass = QRegularExpression(QStringLiteral("\nStartupWMClass=(\\S+)\n")).match(entry).captured(1);
    EXPECT_FALSE(wmClass.isEmpty());
    EXPECT_TRUE(props.output.contains(", \"" + wmClass + "\"\n")) << props.output.toStdString();
    // Qt takes the theme's sizes when the game's icon is installed on the
    // machine, and the program's own picture otherwise: whichever it was,
    // each is the game's, square at a size the theme has, with its round corner.
    const std::vector<QImage> icons = windowIcons(x.display(), id);
    EXPECT_FALSE(icons.empty()) << "no icon on the window";
    for (const QImage& icon : icons) {
        const int size = icon.width();
        EXPECT_EQ(icon.height(), size);
        EXPECT_TRUE(std::find(std::begin(kIconSizes), std::end(kIconSizes), size) != std::end(kIconSizes)) << size;
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "round corner at " << size;
    }

    x.key("Escape");
    ASSERT_TRUE(x.waitForFocus(QStringLiteral("確認"), 5000)) << "no quit question";
    x.key("Return");
    EXPECT_EQ(x.waitForExit(5000), 0);
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden), QStringList{"SeveData.wqr"});
}

// An upgrade as a player meets it: the game played on version A, a stage
// picture of the player's own written, then version B of the data unpacked
// over A. The help page is B's, the player's picture is untouched and shown.
TEST_F(Package, AnUpgradeBringsTheNewDataAndKeepsWhatThePlayerWrote)
{
    const QString title = QStringLiteral("TavrelonKDQ Ver 0.7");
    QTemporaryDir upgrade, home, bin;
    const QString system = upgrade.filePath("root");
    for (const QString& package : {deb, dataDeb})
        ASSERT_EQ(run("dpkg-deb", {"-x", package, system}).exitCode, 0);
    const QString shared = system + "/usr/share/games/tavrelon/data/";
    const QString launcher = system + "/usr/games/tavrelon";

    // Version B's data package: A's with another help page.
    const QString tree = upgrade.filePath("b");
    ASSERT_EQ(run("dpkg-deb", {"-R", dataDeb, tree}).exitCode, 0);
    const QByteArray newHelp = contents(tree + "/usr/share/games/tavrelon/data/Help1.html")
                                   .replace("</body>", "<p id=\"version-b\">B</p>\n</body>");
    {
        QFile help(tree + "/usr/share/games/tavrelon/data/Help1.html");
        ASSERT_TRUE(help.open(QIODevice::WriteOnly | QIODevice::Truncate) && help.write(newHelp) == newHelp.size());
        QFile control(tree + "/DEBIAN/control");
        ASSERT_TRUE(control.open(QIODevice::ReadOnly));
        const QByteArray fields = control.readAll().replace("Version: 0.7-1", "Version: 0.8-1");
        control.close();
        ASSERT_TRUE(control.open(QIODevice::WriteOnly | QIODevice::Truncate) && control.write(fields) == fields.size());
    }
    const QString dataB = upgrade.filePath("tavrelon-data_0.8-1_all.deb");
    ASSERT_EQ(run("dpkg-deb", {"-b", tree, dataB}).exitCode, 0);

    // The desktop's opener records the page it is given.
    QString opened;
    const QString data = home.filePath(".local/share/tavrelon");
    auto play = [&](const std::function<void(XSession&, const QRect&)>& turn) {
        XSession x;
        ASSERT_TRUE(x.ok()) << x.error().toStdString();
        opened = x.recordOpenedDocuments(bin.path());
        ASSERT_TRUE(x.startLauncher(launcher, home.path()));
        const QRect window = x.waitForWindow(title, 12000);
        ASSERT_TRUE(window.isValid()) << "the installed game never showed its window";
        turn(x, window);
        x.xdotool({"windowfocus", "--sync", x.xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}).trimmed()});
        x.key("Escape");
        ASSERT_TRUE(x.waitForFocus(QStringLiteral("確認"), 5000)) << "no quit question";
        x.key("Return");
        EXPECT_EQ(x.waitForExit(5000), 0);
    };

    // Version A, and the picture the player writes with it.
    play([](XSession&, const QRect&) {});
    QImage own(324, 324, QImage::Format_RGB32);
    for (int y = 0; y < own.height(); ++y)
        for (int x = 0; x < own.width(); ++x)
            own.setPixel(x, y, qRgb(x * 255 / 323, 255 - y * 255 / 323, (x * y) & 255));
    ASSERT_TRUE(own.save(data + "/001.bmp", "BMP"));
    const QByteArray written = contents(data + "/001.bmp");

    // Version B over A.
    ASSERT_EQ(run("dpkg-deb", {"-x", dataB, system}).exitCode, 0);
    play([&](XSession& x, const QRect& window) {
        const QPoint board = QPoint(window.left(), window.bottom() + 1 - screen::kHeight) + screen::kBoard.topLeft();
        EXPECT_TRUE(XSession::waitFor(
            [&] { return meanDifference(x.screenshot().copy(board.x() + 2, board.y() + 2, 50, 50), own.copy(2, 2, 50, 50)) < 1.0; },
            5000))
            << "the board does not show the player's picture";
        x.xdotool({"windowfocus", "--sync", x.xdotool({"search", "--onlyvisible", "--name", "^" + title + "$"}).trimmed()});
        x.key("F1");
        XSession::waitFor([&] { return QFileInfo(opened).size() > 0; }, 5000);
    });
    QFile record(opened);
    ASSERT_TRUE(record.open(QIODevice::ReadOnly)) << "the opener was never started";
    const QUrl page = QUrl::fromEncoded(record.readAll().trimmed());
    EXPECT_TRUE(contents(page.toLocalFile()).contains("id=\"version-b\"")) << page.toString().toStdString();
    EXPECT_EQ(contents(data + "/001.bmp"), written);
    EXPECT_EQ(QDir(data).entryList(QDir::Files | QDir::Hidden), (QStringList{"001.bmp", "SeveData.wqr"}));
}

// The version is written once, in the build; the package, its changelog, the
// metainfo's newest release and the manual page all carry that one.
TEST_F(Package, ChangelogMetainfoAndManualPageNameTheProjectVersion)
{
    EXPECT_EQ(run("dpkg-deb", {"-f", deb, "Version"}).output.trimmed(), kDebianVersion);
    const Outcome changelog = run("gzip", {"-dc", installed("share/doc/tavrelon/changelog.Debian.gz")});
    EXPECT_TRUE(changelog.output.startsWith("tavrelon (" + kDebianVersion + ") ")) << changelog.output.toStdString();
    const Outcome manual = run("gzip", {"-dc", installed("share/man/man6/tavrelon.6.gz")});
    EXPECT_TRUE(manual.output.contains(QRegularExpression("^\\.TH TAVRELON 6 \"[A-Z][a-z]+ 20[0-9]{2}\" \"TavrelonKDQ "
                                                         + QRegularExpression::escape(kVersion) + "\"")))
        << manual.output.left(200).toStdString();
    const QString metainfo = QString::fromUtf8(contents(installed("share/metainfo/" + kAppId + ".metainfo.xml")));
    const auto newest = QRegularExpression(QStringLiteral("<release version=\"([^\"]+)\" date=\"([^\"]+)\"")).match(metainfo);
    ASSERT_TRUE(newest.hasMatch());
    EXPECT_EQ(newest.captured(1), kVersion);
    // The changelog's date is the release's.
    const QDate released = QDate::fromString(newest.captured(2), Qt::ISODate);
    ASSERT_TRUE(released.isValid());
    EXPECT_TRUE(changelog.output.contains(QLocale::c().toString(released, "d MMM yyyy"))) << changelog.output.toStdString();
}

// Two builds of one tree give the same packages, byte for byte: the files'
// times in them are the commit's, not the build's.
TEST_F(Package, TwoBuildsOfOneTreeGiveIdenticalPackages)
{
    const QStringList again = makePackages(work->filePath("again"));
    ASSERT_EQ(again.size(), 2);
    for (const QString& name : again)
        EXPECT_EQ(contents(work->filePath("again/" + name)), contents(work->filePath("out/" + name))) << name.toStdString();
}
