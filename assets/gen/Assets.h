#pragma once

#include "Language.h"

#include <QByteArray>
#include <QImage>

// Every asset of the game, each made by one function.
namespace gen {

enum class Variant { Main, Alternate, Reveal };

// Stage pictures, 324x324: stage 1..4 in the given variant.
QImage stagePicture(int stage, Variant variant);
// Neutral default picture and template of the picture-set writer.
QImage defaultPicture();

QImage boardFrame();                          // Window1.bmp
QImage gameScreen(Language language);         // Window2.jpg
QImage editPage(int page, Language language);  // Window3.jpg (1), Window4.jpg (2)
QImage stageClearStrip(const QImage& frame);  // StageClear.jpg
QImage gameOverPicture(Language language);    // GameOver.bmp
QImage faceSheet();                           // Face1.bmp
QImage lifeGauge();                           // Life.bmp

QImage cursorPicture();
// The program icon at size x size pixels, and the sizes a desktop's icon theme asks for.
QImage iconPicture(int size);
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256, 512};
QImage splashPicture(Language language);
QImage consoleTitlePicture(Language language);
enum class Glyph { Play, Pause, Stop, Previous, Next };
QImage buttonGlyph(Glyph glyph);

QByteArray warningTone();      // WAVE01.wav
QByteArray completionChime();  // WAVE02.wav
QByteArray advanceJingle();    // Wave04.wav

QByteArray stageMusic();       // Tavrelon01.mid
QByteArray finishFanfare();    // Tavrelon02.mid

} // namespace gen
