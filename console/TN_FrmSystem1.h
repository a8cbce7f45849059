#pragma once

#include "console/CdMonitor.h"
#include "platform/audio/MidiDevice.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace platform {
class Label;
class PictureBox;
class Timer;
}

namespace console {
struct ControlRow;
}

// The system console: data directory, machine facts, environment list and the
// background-music player (MIDI, audio CD, dropped files). Handlers live beside
// their page: Pages.cpp, SystemInfoPage.cpp, MusicPlayer.cpp (transport and idle),
// Sources.cpp, Drops.cpp, CdMonitor.cpp (the CD monitor, the only one to reach
// the drive); Layout.cpp builds the controls.
class TN_FrmSystem1 : public QWidget {
    Q_OBJECT
public:
    // Its first showing is centred on the monitor that shows `window`.
    void centreNear(const QWidget* window) { near_ = window; }
    explicit TN_FrmSystem1(std::unique_ptr<platform::CdDevice> cdDrive = std::make_unique<platform::CdDevice>());
    ~TN_FrmSystem1() override;

    void FormCreate();

    // ---- Pages (Pages.cpp)
    void N_ButTab1Click();
    void N_ButTab2Click();
    void N_ButTab3Click();
    void N_ButTab4Click();

    // ---- System information (SystemInfoPage.cpp)
    void ShowOsVersion();

    // ---- Music player (MusicPlayer.cpp, Sources.cpp, Drops.cpp)
    void N_SpeBgm1Click();
    void N_SpeBgm2Click();
    void N_SpeBgm3Click();
    void N_SpeBgm4Click();
    void N_SpeBgm5Click();
    void N_RaBBgm1Click();
    void N_RaBBgm2Click();
    void N_PopBgm1Click();
    void N_PopBgm2Click();
    void N_PopBgm7Click();
    void N_ButOpen1Click();
    void AppIdle();
    void WMDropFiles(const QStringList& files);
    void PlayBgmFile(const QString& path);

    // ---- Audio CD (CdMonitor.cpp)
    bool CdMediaPresent();
    void N_ButCDCheck1Click();
    void N_TimCheck1Timer();
    void N_ComBgm1Change();

    // ---- State
    QString N_StrPath1;
    // What FormCreate fixes N_StrPath1 to: the working directory, ending in "/".
    static QString startDirectory();
    int N_FlgBgmPlay1 = 0;
    int N_FlgBgmPlay2 = 0;
    QString N_StrCheck1;
    QString N_StrTrack1;
    QString N_StrTrack3;
    int N_IntTrack1 = 0;

    // ---- Controls
    platform::PictureBox* N_ImaInformation1 = nullptr;
    platform::PictureBox* N_ImaInformation2 = nullptr;
    platform::Label* N_LabInformation1 = nullptr;
    platform::Label* N_LabInformation2 = nullptr;
    platform::Label* N_LabInformation3 = nullptr;
    platform::Label* N_LabInformation4 = nullptr;
    platform::Label* N_LabInformation5 = nullptr;
    platform::Label* N_LabInformation6 = nullptr;
    QListWidget* N_LisSystem1 = nullptr;
    QGroupBox* N_RaGBgm1 = nullptr;
    QRadioButton* N_RaBBgm1 = nullptr;
    QRadioButton* N_RaBBgm2 = nullptr;
    QGroupBox* N_GroBgm1 = nullptr;
    QCheckBox* N_ChePlay1 = nullptr;
    QCheckBox* N_ChePlay2 = nullptr;
    QCheckBox* N_ChePlay3 = nullptr;
    QComboBox* N_ComBgm1 = nullptr;
    QLineEdit* N_EdiBgm1 = nullptr;
    QPushButton* N_ButOpen1 = nullptr;
    QLabel* N_StaBgm1 = nullptr;
    QToolButton* N_SpeBgm1 = nullptr;
    QToolButton* N_SpeBgm2 = nullptr;
    QToolButton* N_SpeBgm3 = nullptr;
    QToolButton* N_SpeBgm4 = nullptr;
    QToolButton* N_SpeBgm5 = nullptr;
    QPushButton* N_ButCDCheck1 = nullptr;
    QPushButton* N_ButTab1 = nullptr;
    QPushButton* N_ButTab2 = nullptr;
    QPushButton* N_ButTab3 = nullptr;
    QPushButton* N_ButTab4 = nullptr;
    QLabel* N_StaHelp1 = nullptr;
    QMenu* N_PopupMenu1 = nullptr;
    QAction* N_PopBgm1 = nullptr;
    QAction* N_PopBgm2 = nullptr;
    QAction* N_PopBgm3 = nullptr;
    QAction* N_PopBgm4 = nullptr;
    QAction* N_PopBgm5 = nullptr;
    QAction* N_PopBgm6 = nullptr;
    QAction* N_PopBgm7 = nullptr;
    platform::MidiDevice N_MedPlayer1;
    // What the CD monitor reports of the disc.
    const console::CdMonitor& cdMonitor() const { return cdMonitor_; }
    platform::Timer* N_TimCheck1 = nullptr;
    // Polls the players while music is on, in place of an idle handler that never
    // lets the loop wait.
    platform::Timer* N_TimIdle1 = nullptr;

    // The sound settings program the control-panel item starts: the first installed one.
    struct Command {
        QString program;
        QStringList arguments;
    };
    static std::optional<Command> soundSettingsCommand();

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    enum class Page { Title, Information, Music, Environment };

    void buildControls();
    void buildPopupMenu();
    void placeControls();
    void loadTitlePicture();
    void showPage(Page page);
    void apply(const console::ControlRow& row);
    void selectSource(QRadioButton* button);
    enum class Source { Midi, Cd };
    bool cdSourceSelected() const;
    // The source a stop ends: the CD when it is selected, otherwise MIDI.
    Source selectedSource() const;
    // Plays the file the music box names and says so in the status display.
    void startMidi();
    // A disc image as the CD source, checked as a drive's disc would be.
    void useDiscImage(const QString& cue);
    // The one way music stops: the MIDI player closes its file; the disc only
    // stops, so the monitor goes on showing where it stopped.
    void stopSource(Source source);
    // False when the disc has gone: the monitor stops, the player closes and the
    // status display empties.
    bool discStillIn();
    void drawInformationCaption(int y, const QString& text);

    console::CdMonitor cdMonitor_;
    Page page_ = Page::Title;
    bool centred_ = false;
    QPointer<const QWidget> near_; // the first show is centred on this window's monitor
};

extern TN_FrmSystem1* N_FrmSystem1;
