#include "main/TN_FrmMain1.h"

#include "main/AccessibleNames.h"
#include "platform/core/Guard.h"
#include "platform/display/ScaledStage.h"
#include "platform/widgets/ClickTargets.h"
#include "rules/FaceLoops.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>

#include <functional>

TN_FrmMain1* N_FrmMain1 = nullptr;

namespace {

// Alt alone leaves the keyboard with the game: a tap of Alt, or a menu closed
// with Escape, does not put the keys on the menu bar. Alt with an item's
// letter still opens or chooses it, and the open menu takes the keys.
class NoAltNavigation : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* data) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// A control of the scene hidden while it has the keyboard (or would get it
// back with the window) hands it to the scene; Qt would leave it there when no
// other control of the window takes it.
class KeysOffHidden : public QObject {
public:
    KeysOffHidden(QObject* parent, std::function<void()> takeKeys) : QObject(parent), takeKeys_(std::move(takeKeys)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        auto* control = static_cast<QWidget*>(watched);
        if (e->type() == QEvent::Hide && control->parentWidget()->focusWidget() == control)
            takeKeys_();
        return false;
    }

private:
    std::function<void()> takeKeys_;
};

// Tab and Shift+Tab on the game screen go between the board and ギブアップ.
// Done here, not by Qt's round: on the full-screen stage the scene itself is
// no stop of it, and Tab would stay on the button.
class TabStep : public QObject {
public:
    // `step` moves the keyboard on and says whether it did.
    TabStep(QObject* parent, std::function<bool()> step) : QObject(parent), step_(std::move(step)) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            return false;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        return step_();
    }

private:
    std::function<bool()> step_;
};

} // namespace

TN_FrmMain1::TN_FrmMain1()
{
    setWindowTitle(QStringLiteral("TavrelonKDQ Ver 0.7"));
    // A border the player sizes: the scene scales to what the window gives it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    client = new QWidget(this);
    setCentralWidget(client);
    createMenu();
    createSizeCommands();
    createSoundCommands();
    createControls();
    keepKeysWithScene();
    nameControls(*this);
    createTimers();
    watchPlayerLeaving();
    // Last: its watch on the window's hiding goes ahead of the one above.
    createDisplayCommands();
}

// Hidden while the game is still whole: what watches the window's hiding
// (held drawing, the pause on leaving) may still ask the game.
TN_FrmMain1::~TN_FrmMain1()
{
    hide();
    // A scene still on its stage goes with the window, as it does in it.
    if (stage_)
        stage_->release()->setParent(this);
}

void TN_FrmMain1::createMenu()
{
    QMenuBar* bar = menuBar();
    auto item = [this](QString caption, QKeySequence key, void (TN_FrmMain1::*handler)()) {
        auto* a = new QAction(caption, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, a, handler] {
            // The handlers set check marks themselves: undo the toggle Qt made.
            if (a->isCheckable())
                a->setChecked(!a->isChecked());
            platform::guard([&] { (this->*handler)(); });
        });
        return a;
    };

    N_MenEnd1 = item(QCoreApplication::translate("TN_FrmMain1", "終了（&X）"), {}, &TN_FrmMain1::N_MenEnd1Click);
    bar->addAction(N_MenEnd1);

    N_MenOption1 = bar->addMenu(QCoreApplication::translate("TN_FrmMain1", "ｵﾌﾟｼｮﾝ(&O)"));
    N_MenNew1 = item(QCoreApplication::translate("TN_FrmMain1", "ﾆｭｰｹﾞｰﾑ(&N)"), QKeySequence(Qt::CTRL | Qt::Key_N),
                     &TN_FrmMain1::N_MenNew1Click);
    N_MenOption1->addAction(N_MenNew1);
    N_MenOption1->addSeparator();
    N_MenFull1 =
        item(QCoreApplication::translate("TN_FrmMain1", "ﾌﾙｽｸﾘｰﾝ表示(&F)"), Qt::Key_F2, &TN_FrmMain1::N_MenFull1Click);
    N_MenOption1->addAction(N_MenFull1);
    N_MenOption3 = item(QCoreApplication::translate("TN_FrmMain1", "ﾌﾟﾚﾋﾞｭｰを表示(&P)"), Qt::Key_F3,
                        &TN_FrmMain1::N_MenOption3Click);
    N_MenOption3->setCheckable(true);
    N_MenOption3->setChecked(true);
    N_MenOption1->addAction(N_MenOption3);
    N_MenNext1 =
        item(QCoreApplication::translate("TN_FrmMain1", "次のｽﾃｰｼﾞ(&N)"), Qt::Key_F6, &TN_FrmMain1::N_MenNext1Click);
    N_MenOption1->addAction(N_MenNext1);
    R1 = item(QCoreApplication::translate("TN_FrmMain1", "前のｽﾃｰｼﾞ(&R)"), Qt::Key_F5, &TN_FrmMain1::R1Click);
    N_MenOption1->addAction(R1);
    N_MenOption1->addSeparator();
    N_MenEdit1 =
        item(QCoreApplication::translate("TN_FrmMain1", "ｴﾃﾞｨﾄﾓｰﾄﾞ(&E)"), Qt::Key_F4, &TN_FrmMain1::N_MenEdit1Click);
    N_MenOption1->addAction(N_MenEdit1);
    N_MenDebug1 =
        item(QCoreApplication::translate("TN_FrmMain1", "ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞ(&D)"), {}, &TN_FrmMain1::N_MenDebug1Click);
    N_MenDebug1->setCheckable(true);
    N_MenDebug1->setEnabled(false);
    N_MenOption1->addAction(N_MenDebug1);

    N_MenTool1 = item(QCoreApplication::translate("TN_FrmMain1", "ｼｽﾃﾑ情報(&Ｓ)"), {}, &TN_FrmMain1::N_MenTool1Click);
    bar->addAction(N_MenTool1);
    N_MenHelp1 =
        item(QCoreApplication::translate("TN_FrmMain1", "ﾍﾙﾌﾟ(&H)"), Qt::Key_F1, &TN_FrmMain1::N_MenHelp1Click);
    bar->addAction(N_MenHelp1);
}

void TN_FrmMain1::createControls()
{
    using platform::Label;
    using platform::PictureBox;
    QWidget* c = client;
    // Created in stacking order: each control lies above those made before it.
    N_ImaMain2 = new PictureBox(c);
    N_ImaMain1 = new PictureBox(c);
    N_ImaMain1->onClick = [this] { N_ImaMain1Click(); };
    N_LabTimer1 = new Label(c);
    N_ImaLife1 = new PictureBox(c);
    N_ImaFace1 = new PictureBox(c);
    N_ImaEffect2 = new PictureBox(c);
    N_LabScore1 = new Label(c);
    for (int k = 1; k <= 36; ++k) {
        auto* target = new PictureBox(c);
        target->onMouseDown = [this, k](Qt::MouseButton, QPoint) { ImageMouseDown(k); };
        target->onMouseMove = [this, k](QPoint) { ImageMouseMove(k); };
        Image[k - 1] = target;
    }
    // One hit test for all 36 instead of Qt's widget lookup and crossing events.
    clickTargets = new platform::ClickTargets(c, {Image.begin(), Image.end()});
    for (Label** result : {&N_LabScore2, &N_LabScore3, &N_LabScore4, &N_LabScore5, &N_LabScore6, &N_LabScore7}) {
        *result = new Label(c);
        (*result)->onClick = [this] { N_ImaMain1Click(); };
    }
    N_ImaMessage2 = new PictureBox(c);
    N_LabFull1 = new Label(c);
    N_ImaFace2 = new PictureBox(c);
    N_LabScore8 = new Label(c);
    N_ImaCast1 = new PictureBox(c);
    N_LabStage1 = new Label(c);
    N_LabReset1 = new Label(c);
    N_LabReset1->onClick = [this] { N_LabReset1Click(); };
    N_ImaMessage1 = new PictureBox(c);
    N_ImaMessage1->setAutoSize(true);
    N_ImaMessage1->onClick = [this] { N_ImaMain1Click(); };
    N_ImaMain3 = new PictureBox(c);
    N_ImaMain4 = new PictureBox(c);
    N_LabNext1 = new Label(c);
    N_LabNext1->onClick = [this] { N_LabNext1Click(); };
    for (int n = 1; n <= 10; ++n)
        N_LabButton[n - 1] = new Label(c);
    N_LabButton[0]->onClick = [this] { N_LabButton1Click(); };
    for (int n = 2; n <= 9; ++n)
        N_LabButton[n - 1]->onClick = [this, n] { N_LabButtonClick(n); };
    N_LabButton[9]->onClick = [this] { N_LabButton10Click(); };
    for (auto& e : Edit)
        e = new QLineEdit(c);
    watchEditBoxes();
    for (auto& box : CheckBox)
        box = new QCheckBox(c);

    // Provisional places outside the client area until FormCreate lays the
    // window out; a failed start-up leaves the rest there, unseen.
    for (QWidget* w : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->move(-1000, -1000);
    for (auto* target : Image)
        target->setEnabled(false);
}

// Nothing on the scene takes the keyboard by itself, yet the game's keys need
// a place to arrive: the scene holds the focus whenever no control of the
// window has it, so keys never end up with the menu bar, nowhere, or in a
// hidden box.
void TN_FrmMain1::keepKeysWithScene()
{
    client->setFocus();
    auto* keeper = new KeysOffHidden(this, [this] { giveKeysTo(client); });
    for (QWidget* w : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        w->installEventFilter(keeper);
    N_LabReset1->installEventFilter(new TabStep(this, [this] {
        giveKeysTo(client);
        return true;
    }));
    client->installEventFilter(new TabStep(this, [this] {
        if (!N_ImaMain3->isHidden() || !N_LabReset1->isVisible() || !N_LabReset1->isEnabled())
            return false; // the edit screen keeps its own round
        N_LabReset1->setFocus(Qt::TabFocusReason);
        return true;
    }));
    menuBar()->setStyle(menuBarStyle());
    takeGameKeys();
}

QStyle* TN_FrmMain1::menuBarStyle()
{
    // One for every bar of the run, gone with the application.
    static QPointer<QStyle> style;
    if (!style) {
        style = new NoAltNavigation;
        style->setParent(qApp);
    }
    return style;
}

void TN_FrmMain1::giveKeysTo(QWidget* keys)
{
    if (stage_)
        stage_->setFocus(Qt::OtherFocusReason);
    keys->setFocus(Qt::OtherFocusReason);
}

void TN_FrmMain1::createTimers()
{
    using platform::Timer;
    N_TimClose1 = new Timer(2000, true, [this] { N_TimClose1Timer(); }, this);
    N_TimEffect2 = new Timer(50, false, [this] { N_TimEffect2Timer(); }, this);
    N_TimEffect1 = new Timer(50, false, [this] { N_TimEffect1Timer(); }, this);
    N_TimEffect3 = new Timer(50, false, [this] { N_TimEffect3Timer(); }, this);
    N_TimTimer1 = new Timer(400, false, [this] { N_TimTimer1Timer(); }, this);
    N_TimTimer2 = new Timer(200, false, [this] { N_TimTimer2Timer(); }, this);
    N_TimSpot1 = new Timer(100, false, [this] { N_TimSpot1Timer(); }, this);
    N_TimFace1 = new Timer(100, true, [this] { N_TimFace1Timer(); }, this);
    // Between its frames the face only counts: no need to wake for that.
    N_TimFace1->setQuietTicks([this] { return faces::quietFaceTicks(N_FlgFace1, N_CntFace1); });
    N_TimBGM1 = new Timer(1000, false, [this] { N_TimBGM1Timer(); }, this);
    N_TimDebug1 = new Timer(100, false, [this] { N_TimDebug1Timer(); }, this);
}

void TN_FrmMain1::closeEvent(QCloseEvent* e)
{
    CloseAction action = CloseAction::Free;
    if (!platform::guard([&] { FormClose(action); }))
        action = CloseAction::None;
    if (action == CloseAction::None) {
        e->ignore();
        return;
    }
    e->accept();
    QApplication::quit();
}
