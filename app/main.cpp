#include "app/CommandLine.h"
#include "app/Leftovers.h"
#include "app/SaveFile.h"
#include "app/TN_FrmSub1.h"
#include "console/Door.h"
#include "console/TN_FrmSystem1.h"
#include "edit/PictureDialog.h"
#include "main/TN_FrmMain1.h"
#include "platform/core/DefaultData.h"
#include "platform/core/Guard.h"
#include "platform/core/WorkingDirectory.h"
#include "platform/display/DisplayCheck.h"
#include "platform/display/DisplayMode.h"
#include "platform/system/Application.h"
#include "platform/system/Settings.h"
#include "platform/system/SingleInstance.h"
#include "platform/system/StartupNotification.h"
#include "platform/system/TerminationSignals.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/ErrorBox.h"
#include "presentation/TN_FrmDebug1.h"
#include "rules/ResourceFiles.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QIcon>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Shows the splash, modal as its display will be, and lets the window system
// map and paint it before the program goes on.
void showAtOnce(QDialog* splash)
{
    splash->setWindowModality(Qt::ApplicationModal);
    splash->show();
    QElapsedTimer waited;
    waited.start();
    while (!(splash->windowHandle() && splash->windowHandle()->isExposed()) && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    QCoreApplication::processEvents();
}

// A later start on the same data directory asks for the game: its window
// comes forward as it is, in full screen or not; during the splash it is not
// up yet and comes by itself.
void comeForward()
{
    if (!N_FrmMain1 || !N_FrmMain1->isVisible())
        return;
    N_FrmMain1->setWindowState(N_FrmMain1->windowState() & ~Qt::WindowMinimized);
    N_FrmMain1->raise();
    N_FrmMain1->activateWindow();
}

// A start on a directory another game holds: that game comes forward, or
// the player learns why not. A game on another machine cannot be asked, nor
// its lock judged from here: the message says what to remove once it has ended.
int secondStart(platform::SingleInstance& instance, const QByteArray& startupId)
{
    const platform::SingleInstance::Holder holder = instance.holder();
    if (!holder.host.isEmpty()) {
        const QString text = QCoreApplication::translate(
                                 "main", "別のコンピューター %1 のゲーム (プロセス %2) がこのデータを使っています。"
                                         "そのゲームが終わっているなら、%3 を削除してから起動してください。")
                                 .arg(holder.host, QString::number(holder.pid), instance.lockFile());
        std::fprintf(stderr, "TavrelonKDQ: %s\n", text.toLocal8Bit().constData());
        platform::dialogs().warning(nullptr, text);
        platform::endStartupNotification(qEnvironmentVariable("DISPLAY"), startupId);
        return 1;
    }
    if (instance.askFirstToComeForward()) {
        platform::endStartupNotification(qEnvironmentVariable("DISPLAY"), startupId);
        return 0;
    }
    std::fprintf(stderr, "TavrelonKDQ: another game holds %s and does not answer.\n",
                 instance.lockFile().toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (const std::optional<int> answered = answerCommandLine(argc, argv))
        return *answered;
    // The display-mode watcher is forked while the process has one thread, and
    // before the display check's connection, which it must not inherit.
    platform::setDisplayMode(platform::makeXrandrDisplayMode());
    platform::DisplayCheck display;
    if (!display.problem().isEmpty()) {
        std::fprintf(stderr, "TavrelonKDQ: %s\n", display.problem().toLocal8Bit().constData());
        return 1;
    }
    // The chosen platform goes to Qt as an argument rather than through the
    // environment, which the help page's browser would inherit.
    std::vector<char*> arguments(argv, argv + argc);
    QByteArray platformOption = "-platform", platform = display.platform().toLatin1();
    if (!platform.isEmpty())
        arguments.insert(arguments.begin() + 1, {platformOption.data(), platform.data()});
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    // Qt takes the desktop's launch feedback id out of the environment.
    const QByteArray startupId = qgetenv("DESKTOP_STARTUP_ID");
    QApplication app(count, arguments.data());
    display.close();
    QApplication::setApplicationName(QStringLiteral("TavrelonKDQ"));
    // The desktop matches the windows to the installed entry and its icons by this name.
    QApplication::setDesktopFileName(QStringLiteral(TAVRELON_APP_ID));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral(TAVRELON_APP_ID), QIcon(QStringLiteral(":/res/") + files::kIcon)));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::setUpApplication(app, platform::chooseLanguage(platform::localeEnvironment()));
    platform::setPicturePicker(edit::pickPicture);
    platform::showErrorsInErrorBox();
    const QString dataDir = platform::workingDirectory();
    platform::SingleInstance instance(dataDir);
    if (!instance.first())
        return secondStart(instance, startupId);
    const QString unreachable = instance.onComeForward(comeForward);
    if (!unreachable.isEmpty())
        std::fprintf(stderr, "TavrelonKDQ: %s\n",
                     QCoreApplication::translate("main", "後から起動しても、このゲームは前に出られません: %1")
                         .arg(unreachable)
                         .toLocal8Bit()
                         .constData());
    // The player's own choices of size and sound, read before any window is made.
    platform::installPlayerSettings(std::make_unique<platform::Settings>(platform::playerSettingsPath()));
    // The launcher names the installed defaults; the player's directory keeps
    // only what the player and the game wrote.
    platform::setDataDirectories(dataDir, qEnvironmentVariable("TAVRELON_DEFAULT_DATA"));
    // A logout, a service stop or Ctrl+C ends the game at once; as with any end
    // but a confirmed quit, nothing is saved.
    platform::endOnTerminationSignals([] {
        if (N_FrmMain1)
            N_FrmMain1->PrepareExit();
    });

    // The splash needs nothing but its picture: it goes up first and the other
    // windows are built behind it. The main window's creation starts its splash
    // timer; the console's fixes the data directory every later file access uses.
    N_FrmSub1 = new TN_FrmSub1;
    platform::guard([] { N_FrmSub1->FormCreate(); });
    showAtOnce(N_FrmSub1);
    TN_FrmMain1::readSave = readSaveData;
    N_FrmMain1 = new TN_FrmMain1;
    platform::guard([] { N_FrmMain1->FormCreate(); });
    N_FrmDebug1 = new TN_FrmDebug1;
    // The debug view is for developers and testers only: TAVRELON_DEBUG_VIEW=1.
    if (qEnvironmentVariableIntValue("TAVRELON_DEBUG_VIEW") == 1)
        N_FrmMain1->N_MenDebug1->setEnabled(true);
    N_FrmSystem1 = new TN_FrmSystem1;
    platform::guard([] { N_FrmSystem1->FormCreate(); });
    removeWriteLeftovers(console::dataPath(QString()));

    // An error box during creation may have outlasted the splash's time: then
    // the timer has already closed the splash, or will never do it.
    if (N_FrmSub1 && N_FrmMain1->N_TimClose1->enabled())
        N_FrmSub1->exec();
    else if (N_FrmSub1)
        N_FrmSub1->close();
    platform::guard([] { N_FrmMain1->FormShow(); });
    N_FrmMain1->show();
    const int result = app.exec();

    delete N_FrmSystem1;
    delete N_FrmDebug1;
    delete N_FrmMain1;
    return result;
}
