// Writes the game's default data directory and the program's own pictures.
// Usage: tavrelon_assetgen <data-dir> <resource-dir>

#include "Assets.h"
#include "Output.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

using namespace gen;

namespace {

void writeData(const QDir& dir)
{
    const auto at = [&](const char* name) { return dir.filePath(QString::fromLatin1(name)); };

    for (int stage = 1; stage <= 4; ++stage) {
        const Variant variants[] = {Variant::Main, Variant::Alternate, Variant::Reveal};
        for (int k = 1; k <= 3; ++k) {
            const int number = 4 * (k - 1) + stage;
            saveBmp24(stagePicture(stage, variants[k - 1]),
                      dir.filePath(QStringLiteral("%1.bmp").arg(number, 3, 10, QLatin1Char('0'))));
        }
    }
    saveBmp24(defaultPicture(), at("OrvanelCutterB2.bmp"));

    const QImage frame = boardFrame();
    saveBmp24(frame, at("Window1.bmp"));
    saveJpeg(gameScreen(), at("Window2.jpg"));
    saveJpeg(editPage(1), at("Window3.jpg"));
    saveJpeg(editPage(2), at("Window4.jpg"));
    saveJpeg(stageClearStrip(frame), at("StageClear.jpg"), 95);
    saveBmp24(gameOverPicture(), at("GameOver.bmp"));
    saveBmp24(faceSheet(), at("Face1.bmp"));
    saveBmp24(lifeGauge(), at("Life.bmp"));

    saveBytes(warningTone(), at("WAVE01.wav"));
    saveBytes(completionChime(), at("WAVE02.wav"));
    saveBytes(advanceJingle(), at("Wave04.wav"));
    saveBytes(stageMusic(), at("Tavrelon01.mid"));
    saveBytes(finishFanfare(), at("Tavrelon02.mid"));

    QFile help(QStringLiteral(":/help/Help1.html"));
    if (!help.open(QIODevice::ReadOnly))
        throw std::runtime_error("the help document is missing from the generator");
    saveBytes(help.readAll(), at("Help1.html"));

    saveBytes(QByteArray("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"), at("SeveData.wqr"));
}

void writeResources(const QDir& dir)
{
    savePng(cursorPicture(), dir.filePath(QStringLiteral("cursor1.png")));
    savePng(iconPicture(64), dir.filePath(QStringLiteral("icon.png")));
    if (!dir.mkpath(QStringLiteral("icons")))
        throw std::runtime_error("cannot create the icons directory");
    for (const int size : kIconSizes)
        savePng(iconPicture(size), dir.filePath(QStringLiteral("icons/%1.png").arg(size)));
    saveJpeg(splashPicture(), dir.filePath(QStringLiteral("splash.jpg")), 93);
    saveJpeg(consoleTitlePicture(), dir.filePath(QStringLiteral("console_title.jpg")), 93);
    const std::pair<Glyph, const char*> glyphs[] = {
        {Glyph::Play, "button_play.png"}, {Glyph::Pause, "button_pause.png"}, {Glyph::Stop, "button_stop.png"},
        {Glyph::Previous, "button_prev.png"}, {Glyph::Next, "button_next.png"}};
    for (const auto& [glyph, name] : glyphs)
        savePng(buttonGlyph(glyph), dir.filePath(QString::fromLatin1(name)));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data-dir> <resource-dir>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const QDir data(QString::fromLocal8Bit(argv[1]));
        const QDir res(QString::fromLocal8Bit(argv[2]));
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
