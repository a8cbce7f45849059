#pragma once

#include "platform/widgets/Label.h"
#include "platform/widgets/PictureBox.h"
#include "platform/widgets/Surface.h"
#include "platform/widgets/Timer.h"
#include "rules/Framing.h"
#include "rules/KeyTable.h"
#include "rules/RoundStep.h"
#include "rules/SaveData.h"
#include "rules/Table.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStyle;
class QTimer;
namespace board {
struct RoundStep;
}
namespace platform {
class BackgroundDecode;
class ClickTargets;
class ScaledStage;
}

// What a close handler leaves the window to do.
enum class CloseAction { None, Hide, Free };

// The game window. Its handlers are defined in the folder of the subsystem they
// belong to (main/, app/, board/, flow/, presentation/, edit/), as each section
// below names; this header is its whole surface.
class TN_FrmMain1 : public QMainWindow {
    Q_OBJECT
public:
    TN_FrmMain1();
    ~TN_FrmMain1() override;

    // ---- Start-up (main/)
    // How FormCreate reads what the last run kept, from the save file by this
    // name; the program installs the save file's reader (app/). Without one
    // the game starts from the zero values.
    static inline std::function<SaveData(const QString& path)> readSave;
    void FormCreate();

    // ---- Shutdown (app/)
    void FormClose(CloseAction& action);
    // Every way out of the program passes here, saved or not: stops the music
    // and gives back what the game took from the desktop.
    void PrepareExit();
    void N_TimClose1Timer();
    void N_MenEnd1Click();

    // ---- Board (board/)
    void ShowBoard();
    void DrawSolvedBoard();
    void SwapCellPictures();
    void RedrawCell();
    void EnableTiles();
    void DisableTiles();
    void BuildBoard();
    bool shuffling() const { return N_TimEffect2->enabled(); }
    void ImageMouseDown(int k);
    void ImageMouseMove(int k);
    // The keyboard's cursor on the board during a round.
    void MoveKeyCursor(int key);
    void PickAtKeyCursor();
    void N_TimEffect1Timer();
    void N_TimEffect2Timer();
    void N_TimEffect3Timer();
    void N_TimTimer1Timer();
    void N_TimTimer2Timer();
    void SwitchPicture();

    // ---- Game flow (flow/): the round's one owner
    // Does what the key table says `key` does here and now.
    void FormKeyDown(int key);
    // What holds the keyboard on the game screen, and what `key` does there
    // now (main/, beside the keys' way in).
    keys::Focus keyFocus() const;
    keys::KeyAction keyAction(int key) const;
    // Where the round stands, read from the round flags.
    board::Phase phase() const;
    board::RoundFlags roundFlags() const;
    void N_ImaMain1Click();
    void CheckComplete();
    void LoadStagePictures();
    void N_MenNew1Click();
    void N_MenNext1Click();
    void R1Click();
    void N_LabReset1Click();
    // The player left the game (another program took the keyboard, the window
    // was minimised or hidden) or came back to it.
    void AppDeactivate();
    void AppActivate();
    // The stage is what the caption of N_LabStage1 says: "0" to "4" or "ALL".
    QString stage() const;
    void setStage(const QString& stage);
    // The playable stage the caption names, 1 to 4, or 0 for "0" and "ALL".
    int stageNumber() const;

    // ---- Presentation (presentation/)
    void N_TimSpot1Timer();
    void N_TimFace1Timer();
    void ShowFaceCell(int x, int y);
    void N_TimBGM1Timer();
    void N_MenTool1Click();
    void N_MenOption3Click();
    void EnterFullScreen();
    void LeaveFullScreen();
    void N_MenFull1Click();
    void N_LabFull1MouseMove();
    void N_MenHelp1Click();
    void N_MenDebug1Click();
    void N_TimDebug1Timer();

    // ---- Edit mode (edit/)
    void FormShow();
    void N_MenEdit1Click();
    void N_LabNext1Click();
    void N_LabButtonClick(int n); // the pickers `N_LabButton2Click` .. `N_LabButton9Click`
    void N_LabButton10Click();
    void N_LabButton1Click();
    // The square each box's picture is taken through, kept from the picker
    // until Write or Cancel: editFramings()[n - 1] is `Edit`n's. Typing or
    // dropping a file into a box gives it the default again.
    std::array<framing::Frame, 12> editFramings() const { return editFrames_; }
    // A picture-set write is under way (or winding down after a stop).
    bool writingPictureSet() const { return !setWrite_.isNull(); }

    // ---- Game state record
    int32_t N_PosSelX1 = 0, N_PosSelY1 = 0;
    int32_t N_PosDstX1 = 0, N_PosDstY1 = 0;
    board::Table N_TblCell1;
    int32_t& N_IntSelCell1 = N_TblCell1[36];
    int32_t& N_IntTime1 = N_TblCell1[38];
    int32_t& N_IntGauge1 = N_TblCell1[39];
    uint8_t N_FlgSelect1 = 0;
    int32_t N_CntFace1 = 0;
    uint8_t N_FlgFace1 = 0;
    int32_t N_CntEffect1 = 0;
    int32_t N_IntHoverTile1 = 0;
    int32_t N_IntHoverTile2 = 0;
    int32_t N_IntKeyCell1 = 0; // the cell under the keyboard's cursor
    uint8_t N_FlgAway1 = 0;    // the player is away from the game
    int32_t N_IntScanY1 = 0;
    int32_t N_IntPulse1 = 0;
    uint8_t N_FlgPulseDown1 = 0;
    uint8_t N_FlgPause1 = 0;
    int32_t N_IntScore1 = 0;
    int32_t N_IntEffectMode1 = 0;
    uint8_t N_FlgSolved1 = 0;
    uint8_t N_FlgResults1 = 0;
    uint8_t N_FlgBgmPath1 = 0;
    int32_t N_IntDrawCell1 = 0;
    int32_t N_PosDrawX1 = 0, N_PosDrawY1 = 0;
    uint8_t N_FlgAltPicture1 = 0;
    QString N_StrBgm1;
    uint8_t N_FlgRound1 = 0;
    uint8_t N_FlgGame1 = 0;
    uint8_t N_FlgOption1 = 0, N_FlgOption2 = 0, N_FlgOption3 = 0, N_FlgOption4 = 0;
    int32_t N_IntHighScore1 = 0;
    int32_t N_FlgFullScreen1 = 0;

    // ---- Menu
    QAction* N_MenEnd1 = nullptr;
    QMenu* N_MenOption1 = nullptr;
    QAction* N_MenNew1 = nullptr;
    QAction* N_MenFull1 = nullptr;
    QAction* N_MenOption3 = nullptr;
    QAction* N_MenNext1 = nullptr;
    QAction* R1 = nullptr;
    QAction* N_MenEdit1 = nullptr;
    QAction* N_MenDebug1 = nullptr;
    QAction* N_MenTool1 = nullptr;
    QAction* N_MenHelp1 = nullptr;

    // ---- Controls of the client area (in stacking order, lowest first)
    QWidget* client = nullptr;
    platform::PictureBox* N_ImaMain2 = nullptr;
    platform::PictureBox* N_ImaMain1 = nullptr;
    platform::Label* N_LabTimer1 = nullptr;
    platform::PictureBox* N_ImaLife1 = nullptr;
    platform::PictureBox* N_ImaFace1 = nullptr;
    platform::PictureBox* N_ImaEffect2 = nullptr;
    platform::Label* N_LabScore1 = nullptr;
    std::array<platform::PictureBox*, 36> Image{}; // Image[k - 1] is the click target `Image`k
    platform::ClickTargets* clickTargets = nullptr; // takes the mouse for the 36 targets
    platform::Label* N_LabScore2 = nullptr;
    platform::Label* N_LabScore3 = nullptr;
    platform::Label* N_LabScore4 = nullptr;
    platform::Label* N_LabScore5 = nullptr;
    platform::Label* N_LabScore6 = nullptr;
    platform::Label* N_LabScore7 = nullptr;
    platform::PictureBox* N_ImaMessage2 = nullptr;
    platform::Label* N_LabFull1 = nullptr;
    platform::PictureBox* N_ImaFace2 = nullptr;
    platform::Label* N_LabScore8 = nullptr;
    platform::PictureBox* N_ImaCast1 = nullptr;
    platform::Label* N_LabStage1 = nullptr;
    platform::Label* N_LabReset1 = nullptr;
    platform::PictureBox* N_ImaMessage1 = nullptr;
    platform::PictureBox* N_ImaMain3 = nullptr;
    platform::PictureBox* N_ImaMain4 = nullptr;
    platform::Label* N_LabNext1 = nullptr;
    std::array<platform::Label*, 10> N_LabButton{}; // N_LabButton[n - 1] is `N_LabButton`n
    std::array<QLineEdit*, 12> Edit{};              // Edit[n - 1] is `Edit`n
    std::array<QCheckBox*, 4> CheckBox{};           // CheckBox[s - 1] is `CheckBox`s

    // ---- Off-screen pictures, 324×324 each
    platform::Surface N_ImaWork1{324, 324};  // the board as the pieces lie now
    platform::Surface N_ImaWork2{324, 324};  // the empty board frame ("Window1.bmp")
    platform::Surface N_ImaWork3{324, 324};  // the stage's main picture
    platform::Surface N_ImaWork4{324, 324};  // one piece on its way through a swap
    platform::Surface N_ImaWork5{324, 324};  // the board with the red spotlight frame
    platform::Surface N_ImaWork6{324, 324};  // that, with the white frame over it
    platform::Surface N_ImaWork7{324, 324};  // the stage's other picture
    platform::Surface N_ImaWork9{324, 324};  // the picture being written in edit mode
    platform::Surface N_ImaWork10{324, 324}; // the picture an option reveals at the end
    platform::Surface N_ImaEffect1{80, 25};
    platform::Surface N_ImaCast2{120, 90};
    platform::Surface N_ImaLife3{1, 12};

    // ---- Timers
    platform::Timer* N_TimClose1 = nullptr;
    platform::Timer* N_TimEffect1 = nullptr;
    platform::Timer* N_TimEffect2 = nullptr;
    platform::Timer* N_TimEffect3 = nullptr;
    platform::Timer* N_TimTimer1 = nullptr;
    platform::Timer* N_TimTimer2 = nullptr;
    platform::Timer* N_TimSpot1 = nullptr;
    platform::Timer* N_TimFace1 = nullptr;
    platform::Timer* N_TimBGM1 = nullptr;
    platform::Timer* N_TimDebug1 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Building the window (main/)
    void createMenu();
    void createControls();
    void keepKeysWithScene();
    // The game's keys reach FormKeyDown before the control with the keyboard (main/).
    void takeGameKeys();
    bool gameKeyPressedFor(QWidget* receiver, QKeyEvent* e);
    // `keys` (the scene, or a control of it) takes the keyboard, through the
    // stage in full screen.
    void giveKeysTo(QWidget* keys);
    // The look of the menu bars, which leave the keys with the game on Alt alone.
    static QStyle* menuBarStyle();
    void createTimers();
    void placeControls();
    void readSaveFile();
    void loadPictures();

    // Board (board/)
    // Copies the empty board frame over the whole of `to`.
    void copyEmptyFrame(platform::Surface& to);
    // The warning panel bare, in its colour, before any word is drawn on it.
    void fillWarningPanel();

    // Presentation (presentation/)
    void createDisplayCommands();
    bool fullScreen() const;
    void setTopMenuVisible(bool on);
    void takeStage(const QRect& area);
    void leaveStage();
    void putSceneOnStage();
    void scaleMenus(double scale);
    void takeSceneOffStage();
    void stagePointerMoved(QPointF at);
    void chooseFromStrip(QAction* item);
    void settleStrip();
    void showAgain(QWidget* keys);
    // The widget that has the keyboard in the client area, or the scene.
    QWidget* keysHolder() const;
    platform::ScaledStage* stage_ = nullptr; // holds the client area when it is scaled
    QMenuBar* stageMenu_ = nullptr;          // the menu strip's bar, over the stage
    bool pointerOnStrip_ = false;            // where the stage last saw the pointer
    Qt::WindowFlags windowedFlags_;
    QPoint windowedPlace_; // the client area's top-left on the desktop
    QSize windowedSize_;
    bool windowedMaximized_ = false;

    // The window's size (presentation/WindowSize.cpp)
    void createSizeCommands();
    // The window at the size the player left it, or at the first start the
    // largest step that leaves most of the screen free.
    void openAtPlayersSize();
    // The scale the scene is shown at.
    double sceneScale() const;
    // Whether the window with the scene at `scale` fits the screen's work area.
    bool zoomFits(double scale) const;
    void zoomTo(double scale);
    void zoomStep(int direction);
    // The scene on the stage when the window shows it at another size than its own.
    void fitSceneToWindow();
    void rememberSize();
    void markZoomStep();
    QSize windowedMinimum_; // the window with the scene at its own size
    QMenu* sizeMenu_ = nullptr;
    QAction* desktopFullScreen_ = nullptr; // full screen without a mode switch
    std::vector<QAction*> zoomSteps_;
    QTimer* rememberSizeTimer_ = nullptr;
    bool refitQueued_ = false;

    // The player's sound (presentation/SoundCommands.cpp)
    void createSoundCommands();
    void applySound();
    QAction* musicOn_ = nullptr;
    QAction* effectsOn_ = nullptr;
    std::vector<QAction*> musicVolumes_;
    std::vector<QAction*> effectsVolumes_;

    // What a spotlight tick draws from and into, as it last left them.
    struct SpotlightInputs {
        int32_t select = -1;
        int32_t tile = -1;
        std::array<quint64, 4> revisions{};
        friend bool operator==(const SpotlightInputs&, const SpotlightInputs&) = default;
    };
    SpotlightInputs spotlightInputs() const;
    SpotlightInputs spotlightDrawn_;

    // Game flow (flow/)
    // Every round event goes through dispatch(); perform() applies its step
    // whole and is the only writer of the round flags and the round's timers.
    void dispatch(board::RoundEvent event);
    std::optional<board::RoundEvent> perform(const board::RoundStep& step);
    void setRoundFlags(const board::RoundFlags& flags);
    // The round clock, the gauge and the spotlight run and stop together.
    void setRoundClocks(bool on);
    void makeBgmPathAbsolute();
    void prepareRound();
    void startRound();
    void watchPlayerLeaving();
    void showPause();
    void finishPicture();
    void showGameOver();
    board::RoundEvent askGiveUp();
    void showResults();
    void setResultPanelVisible(bool on);
    // A stage's main, alternate and reveal picture, read but not yet shown.
    using StagePictureSet = std::array<platform::Surface, 3>;
    // Stage `stage`'s (1..4) three pictures as stored in the data directory.
    StagePictureSet readStagePictures(int stage);
    StagePictureSet writeWorkingCopies(int stage);
    void showStagePictures(const StagePictureSet& pictures);
    void stepStage(bool forward);
    void changeStage(const QString& caption, const StagePictureSet& pictures);
    void advanceStage(const StagePictureSet& pictures, bool congratulate);

    // Edit mode (edit/)
    int editPage() const;
    void showEditPage(int page);
    std::array<uint8_t*, 4> optionFlags();
    void watchEditBoxes();
    void showBoxPicture(int box, QRect clear);
    void placeBoxPicture(QRect clear);
    std::array<framing::Frame, 12> editFrames_{};
    QLabel* boxPicture_ = nullptr; // what a box will write, shown while the pointer rests on it or Tab brings the keys
    platform::BackgroundDecode* boxDecode_ = nullptr;
    void pictureSetWritten(const platform::Surface& working);
    QPointer<QObject> setWrite_; // the write under way, which ends itself
};

extern TN_FrmMain1* N_FrmMain1;
