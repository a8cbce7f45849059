#pragma once

#include <QLatin1String>

#include <array>

// The name of every file the game reads from or writes to its data directory.
// The asset generator writes them under these names, and the build lists what
// it writes from this header.
namespace files {

inline constexpr QLatin1String kBoardFrame("Window1.bmp");
inline constexpr QLatin1String kGameScreen("Window2.jpg");
inline constexpr QLatin1String kEditPage1("Window3.jpg");
inline constexpr QLatin1String kEditPage2("Window4.jpg");
inline constexpr QLatin1String kStageClear("StageClear.jpg");
inline constexpr QLatin1String kGameOver("GameOver.bmp");
inline constexpr QLatin1String kFaces("Face1.bmp");
inline constexpr QLatin1String kLifeGauge("Life.bmp");
// The picture every written stage picture starts from, and the stage "0" shows.
inline constexpr QLatin1String kTemplate("OrvanelCutterB2.bmp");
inline constexpr QLatin1String kWarningSound("WAVE01.wav");
inline constexpr QLatin1String kCompletionSound("WAVE02.wav");
inline constexpr QLatin1String kAdvanceSound("Wave04.wav");
inline constexpr QLatin1String kStageMusic("Tavrelon01.mid");
inline constexpr QLatin1String kFinishingMusic("Tavrelon02.mid");
inline constexpr QLatin1String kHelp("Help1.html");
inline constexpr QLatin1String kSaveFile("SeveData.wqr");

// Picture k (1..3) of stage s (1..4) is file number 4 × (k − 1) + s.
inline constexpr std::array<QLatin1String, 12> kStagePictures{
    QLatin1String("001.bmp"), QLatin1String("002.bmp"), QLatin1String("003.bmp"), QLatin1String("004.bmp"),
    QLatin1String("005.bmp"), QLatin1String("006.bmp"), QLatin1String("007.bmp"), QLatin1String("008.bmp"),
    QLatin1String("009.bmp"), QLatin1String("010.bmp"), QLatin1String("011.bmp"), QLatin1String("012.bmp"),
};
constexpr QLatin1String stagePicture(int stage, int picture)
{
    return kStagePictures[static_cast<size_t>(4 * (picture - 1) + stage - 1)];
}

// The working copies of the active stage's pictures 1..3, written at each stage change.
inline constexpr std::array<QLatin1String, 3> kWorkingCopies{
    QLatin1String("Graphic0.bmp"), QLatin1String("Graphic1.bmp"), QLatin1String("Graphic2.bmp"),
};

} // namespace files
