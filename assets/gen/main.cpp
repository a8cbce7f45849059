// Writes the game's default data directory and the program's own pictures.
// Usage: tavrelon_assetgen <data-dir> <resource-dir>

#include "Assets.h"
#include "Output.h"
#include "rules/DataFiles.h"
#include "rules/ResourceFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

using namespace gen;

namespace {

// The folder of the English pictures and help, beside the Japanese ones.
const QString kEnglish = QStringLiteral("en");

// The pictures with words, in one language, under their own names in the directory.
void writeWords(const QDir& dir, Language language)
{
    const auto at = [&](QLatin1String name) { return dir.filePath(name); };
    saveJpeg(gameScreen(language), at(files::kGameScreen));
    saveJpeg(editPage(1, language), at(files::kEditPage1));
    saveJpeg(editPage(2, language), at(files::kEditPage2));
    saveBmp24(gameOverPicture(language), at(files::kGameOver));
}

// Reads the whole document into memory before writing it. If the source cannot be opened it
// throws, which ends the run through the handler in main, and files written before that point stay
// on disk.
void copyHelp(const QString& from, const QString& to)
{
    QFile help(from);
    if (!help.open(QIODevice::ReadOnly))
        throw std::runtime_error("the help document " + from.toStdString() + " is missing from the generator");
    saveBytes(help.readAll(), to);
}

// Creates the folder on demand and returns it. mkpath also succeeds when the folder already
// exists, so both writers can call this repeatedly and in either order.
QDir english(const QDir& dir)
{
    if (!dir.mkpath(kEnglish))
        throw std::runtime_error("cannot create " + dir.filePath(kEnglish).toStdString());
    return QDir(dir.filePath(kEnglish));
}

void writeData(const QDir& dir)
{
    const auto at = [&](QLatin1String name) { return dir.filePath(name); };

    for (int stage = 1; stage <= 4; ++stage) {
        // The order here fixes the file numbering: k counts from 1 while the array counts from 0,
        // so stage 2 with k = 3 draws variants[2], Reveal, and saves it under the name for (2, 3).
        // Reordering the array would put pictures under the wrong names.
        const Variant variants[] = {Variant::Main, Variant::Alternate, Variant::Reveal};
        for (int k = 1; k <= 3; ++k) {
            saveBmp24(stagePicture(stage, variants[k - 1]), dir.filePath(files::stagePicture(stage, k)));
        }
    }
    saveBmp24(defaultPicture(), at(files::kTemplate));

    // Drawn once and used twice: saved as it is, and passed to the stage-clear strip below.
    const QImage frame = boardFrame();
    saveBmp24(frame, at(files::kBoardFrame));
    writeWords(dir, Language::Japanese);
    writeWords(english(dir), Language::English);
    saveJpeg(stageClearStrip(frame), at(files::kStageClear), 95);
    saveBmp24(faceSheet(), at(files::kFaces));
    saveBmp24(lifeGauge(), at(files::kLifeGauge));

    saveBytes(warningTone(), at(files::kWarningSound));
    saveBytes(completionChime(), at(files::kCompletionSound));
    saveBytes(advanceJingle(), at(files::kAdvanceSound));
    saveBytes(stageMusic(), at(files::kStageMusic));
    saveBytes(finishFanfare(), at(files::kFinishingMusic));

    // The ":/" prefix reads from the Qt resources built into this program, so the help does not
    // depend on the working directory.
    copyHelp(QStringLiteral(":/help/") + files::kHelp, at(files::kHelp));
    copyHelp(QStringLiteral(":/help/en/") + files::kHelp, english(dir).filePath(files::kHelp));

    // Six zeros, each on a line ended by CR LF, 18 bytes in all.
    saveBytes(QByteArray("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"), at(files::kSaveFile));
}

void writeResources(const QDir& dir)
{
    savePng(cursorPicture(), dir.filePath(files::kCursor));
    savePng(iconPicture(64), dir.filePath(files::kIcon));
    // The sized icons go one level down, for example icons/48.png for a size of 48, so the folder
    // has to exist before the loop saves into it.
    if (!dir.mkpath(QStringLiteral("icons")))
        throw std::runtime_error("cannot create the icons directory");
    for (const int size : kIconSizes)
        savePng(iconPicture(size), dir.filePath(QStringLiteral("icons/%1.png").arg(size)));
    for (const Language language : {Language::Japanese, Language::English}) {
        const QDir to = language == Language::Japanese ? dir : english(dir);
        saveJpeg(splashPicture(language), to.filePath(files::kSplash), 93);
        saveJpeg(consoleTitlePicture(language), to.filePath(files::kConsoleTitle), 93);
    }
    const std::pair<Glyph, QLatin1String> glyphs[] = {
        {Glyph::Play, files::kButtonPlay}, {Glyph::Pause, files::kButtonPause}, {Glyph::Stop, files::kButtonStop},
        {Glyph::Previous, files::kButtonPrevious}, {Glyph::Next, files::kButtonNext}};
    for (const auto& [glyph, name] : glyphs)
        savePng(buttonGlyph(glyph), dir.filePath(name));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data-dir> <resource-dir>\n", argv[0]);
        return 2;
    }
    // Qt picks its platform plugin when the application object is constructed, so this must come
    // first. Offscreen lets the generator run without a display; a value already set by the caller
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must outlive all the drawing below, since painting text with fonts needs a live
    // QGuiApplication.
    QGuiApplication app(argc, argv);
    try {
        const QDir data(QString::fromLocal8Bit(argv[1]));
        const QDir res(QString::fromLocal8Bit(argv[2]));
        // mkpath also creates missing parent directories and accepts existing ones.
        if (!QDir().mkpath(data.path()) || !QDir().mkpath(res.path()))
            throw std::runtime_error("cannot create the output directories");
        writeData(data);
        writeResources(res);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tavrelon_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
