/*
 * Creates the console's widgets and its right-button menu, wires their signals to the window's
 * handlers and gives each widget its fixed place. The constructor calls buildControls and then
 * buildPopupMenu; FormCreate calls placeControls later, which needs every control to exist.
 * Controls of all pages are made at once as children of the window, many of them on the same spot,
 * and showPage decides which are visible. Signal handlers run through platform::guard, and the
 * buttons that open a page or change the player also have the new state spoken.
 */
#include "console/TN_FrmSystem1.h"

#include "console/Spoken.h"
#include "platform/accessibility/Announcements.h"
#include "platform/core/Guard.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/PictureBox.h"
#include "rules/DataFiles.h"
#include "rules/ResourceFiles.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace {

// Wraps a handler for connect. The returned lambda holds its own copy of the handler, so the
// temporary lambdas passed in below may go. It takes no parameters, and Qt then drops what the
// signal carries, such as the checked state of clicked or the index of activated.
template <typename Handler>
auto guarded(Handler handler)
{
    // Qt does not support exceptions that leave a slot, so the handler is run by platform::guard
    // and not called directly.
    return [handler] { platform::guard(handler); };
}

// A button showing only a picture; `name` is what a screen reader says for it.
QToolButton* flatButton(QWidget* parent, QLatin1String glyph, const QString& name)
{
    // The button has no text of its own, so without the accessible name a screen reader would have
    // nothing to say for it. The glyph is a file name under :/res/ in the program's resources.
    auto* button = new QToolButton(parent);
    button->setAccessibleName(name);
    button->setAutoRaise(true);
    button->setIcon(QIcon(QStringLiteral(":/res/") + glyph));
    button->setIconSize(QSize(24, 24));
    return button;
}

// Changes two roles in a copy of the widget's palette and sets it back, so the other colours stay.
// The caller picks the roles because they differ by widget: a list paints Base and Text, a label
// Window and WindowText.
void setColours(QWidget* w, QPalette::ColorRole back, QColor backColour, QPalette::ColorRole text, QColor textColour)
{
    QPalette p = w->palette();
    p.setColor(back, backColour);
    p.setColor(text, textColour);
    w->setPalette(p);
}

}

void TN_FrmSystem1::buildControls()
{
    // Frames first, so the controls placed over them stay on top.
    N_RaGBgm1 = new QGroupBox(QCoreApplication::translate("TN_FrmSystem1", "音源の設定"), this);
    // Both frames are siblings of the radio buttons and check boxes they surround, not their
    // parents. Hiding a frame therefore does not hide what is in it, and showPage has to list each
    // control.
    N_GroBgm1 = new QGroupBox(QCoreApplication::translate("TN_FrmSystem1", "再生方法"), this);

    N_ImaInformation1 = new platform::PictureBox(this);
    // Made before the value labels, so that these lie above the picture on which N_ButTab2Click
    // draws the captions.
    N_ImaInformation2 = new platform::PictureBox(this);
    platform::Label** labels[] = {&N_LabInformation1, &N_LabInformation2, &N_LabInformation3,
                                  &N_LabInformation4, &N_LabInformation5, &N_LabInformation6};
    // The array holds the addresses of the members, so the loop sets the members themselves. The
    // text is white because the page behind it is filled with black, and right-aligned so that
    // values of different length end at the same edge.
    for (platform::Label** label : labels) {
        *label = new platform::Label(this);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*label)->setColor(Qt::white);
        (*label)->setFontPoints(9);
    }

    N_LisSystem1 = new QListWidget(this);
    setColours(N_LisSystem1, QPalette::Base, Qt::black, QPalette::Text, Qt::white);
    // Left to itself the list could take part in drag and drop; refusing drops lets them reach the
    // window, whose dropEvent handles them.
    N_LisSystem1->setAcceptDrops(false);

    N_RaBBgm1 = new QRadioButton(QCoreApplication::translate("TN_FrmSystem1", "CDによるBGM(&C)"), this);
    N_RaBBgm2 = new QRadioButton(QCoreApplication::translate("TN_FrmSystem1", "MIDIによるBGM(&M)"), this);
    // Operations may leave both deselected, so the pair is kept exclusive by hand.
    N_RaBBgm1->setAutoExclusive(false);
    // With auto-exclusion on, Qt would not let the checked button be unchecked, and calls such as
    // setChecked(false) on both in WMDropFiles would fail to clear the pair.
    N_RaBBgm2->setAutoExclusive(false);
    N_RaBBgm2->setChecked(true);
    N_RaBBgm1->setEnabled(false);
    for (QRadioButton* button : {N_RaBBgm1, N_RaBBgm2})
        connect(button, &QRadioButton::clicked, this, [this, button](bool checked) {
            // Without auto-exclusion a click toggles the button before this handler runs. A click
            // on the selected source arrives as false and is undone here; setChecked does not emit
            // clicked, so the handler is not entered again.
            if (!checked) {
                button->setChecked(true);  // a source cannot be switched off by clicking it
                return;
            }
            // The click has already checked the button, and selectSource returns at once for a
            // checked one. Taking the mark back first lets it do the whole switch: uncheck the
            // other button, check this one and run its click method.
            button->setChecked(false);
            platform::guard([this, button] { selectSource(button); });
        });

    N_ChePlay1 = new QCheckBox(QCoreApplication::translate("TN_FrmSystem1", "オートリピート"), this);
    N_ChePlay2 = new QCheckBox(QCoreApplication::translate("TN_FrmSystem1", "選曲再生"), this);
    N_ChePlay3 = new QCheckBox(QCoreApplication::translate("TN_FrmSystem1", "リスト再生"), this);
    // Auto-repeat starts on. AppIdle reads this box when a piece ends, to play it again or to
    // stop, and it does so even while the box is disabled.
    N_ChePlay1->setChecked(true);
    N_ChePlay2->setChecked(true);
    for (QCheckBox* box : {N_ChePlay1, N_ChePlay2, N_ChePlay3})
        box->setEnabled(false);

    N_ComBgm1 = new QComboBox(this);
    N_ComBgm1->setEnabled(false);
    // The signal activated comes only from a choice by the user, so code that fills the list or
    // sets its index does not set off N_ComBgm1Change.
    connect(N_ComBgm1, &QComboBox::activated, this, guarded([this] { N_ComBgm1Change(); }));

    // The box is more than display: startMidi opens whatever text stands here. It starts with the
    // bare name of the stage music, which console::anchorMusicFile can turn into a full path.
    N_EdiBgm1 = new QLineEdit(files::kStageMusic, this);
    // Drops and the right button belong to the console, not to the file box.
    N_EdiBgm1->setAcceptDrops(false);
    // With this policy Qt passes the request to the parent, so the window's contextMenuEvent opens
    // the console's menu over the box too.
    N_EdiBgm1->setContextMenuPolicy(Qt::NoContextMenu);
    N_ButOpen1 = new QPushButton(QStringLiteral("..."), this);
    connect(N_ButOpen1, &QPushButton::clicked, this, guarded([this] { N_ButOpen1Click(); }));

    // The display also serves as state: N_SpeBgm2Click and console::playerWords compare its text
    // with the constants in PlayerTexts.h. Text put here for show alone could change what the
    // pause button does.
    N_StaBgm1 = new QLabel(this);
    N_StaBgm1->setAccessibleName(QCoreApplication::translate("TN_FrmSystem1", "演奏の状態"));
    N_StaBgm1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    N_StaBgm1->setAlignment(Qt::AlignCenter);
    // A label does not paint its own background unless told to; without this the black Window
    // colour set next would not show.
    N_StaBgm1->setAutoFillBackground(true);
    setColours(N_StaBgm1, QPalette::Window, Qt::black, QPalette::WindowText, Qt::white);

    N_SpeBgm1 = flatButton(this, files::kButtonPlay, QCoreApplication::translate("TN_FrmSystem1", "再生"));
    N_SpeBgm2 = flatButton(this, files::kButtonPause, QCoreApplication::translate("TN_FrmSystem1", "一時停止"));
    N_SpeBgm3 = flatButton(this, files::kButtonStop, QCoreApplication::translate("TN_FrmSystem1", "停止"));
    N_SpeBgm4 = flatButton(this, files::kButtonPrevious, QCoreApplication::translate("TN_FrmSystem1", "前のトラック"));
    N_SpeBgm5 = flatButton(this, files::kButtonNext, QCoreApplication::translate("TN_FrmSystem1", "次のトラック"));
    // The click method comes first because playerWords reads the status display that it may just
    // have changed. If it throws, nothing is spoken.
    connect(N_SpeBgm1, &QToolButton::clicked, this, guarded([this] {
        N_SpeBgm1Click();
        platform::say(this, console::playerWords(*this));
    }));
    connect(N_SpeBgm2, &QToolButton::clicked, this, guarded([this] {
        N_SpeBgm2Click();
        platform::say(this, console::playerWords(*this));
    }));
    connect(N_SpeBgm3, &QToolButton::clicked, this, guarded([this] {
        N_SpeBgm3Click();
        platform::say(this, console::playerWords(*this));
    }));
    connect(N_SpeBgm4, &QToolButton::clicked, this, guarded([this] { N_SpeBgm4Click(); }));
    connect(N_SpeBgm5, &QToolButton::clicked, this, guarded([this] { N_SpeBgm5Click(); }));
    // Nothing plays yet, so only the play button starts enabled. The menu starts the same way,
    // with its play item on and its stop and pause items off.
    for (QToolButton* button : {N_SpeBgm2, N_SpeBgm3, N_SpeBgm4, N_SpeBgm5})
        button->setEnabled(false);

    N_ButCDCheck1 = new QPushButton(QCoreApplication::translate("TN_FrmSystem1", "CDチェック(&H)"), this);
    connect(N_ButCDCheck1, &QPushButton::clicked, this, guarded([this] { N_ButCDCheck1Click(); }));

    N_ButTab4 = new QPushButton(QCoreApplication::translate("TN_FrmSystem1", "環境変数(&O)"), this);
    N_ButTab3 = new QPushButton(QCoreApplication::translate("TN_FrmSystem1", "音源設定(&B)"), this);
    N_ButTab2 = new QPushButton(QCoreApplication::translate("TN_FrmSystem1", "情報(&S)"), this);
    N_ButTab1 = new QPushButton(QCoreApplication::translate("TN_FrmSystem1", "終了(&X)"), this);
    connect(N_ButTab1, &QPushButton::clicked, this, guarded([this] { N_ButTab1Click(); }));
    // A reader hears what a page shows as it opens, and the player's state
    // after each press of its buttons.
    connect(N_ButTab2, &QPushButton::clicked, this, guarded([this] {
        // informationWords reads the labels and their accessible names, which N_ButTab2Click
        // fills, so the page must be opened before it is spoken.
        N_ButTab2Click();
        platform::say(this, console::informationWords(*this));
    }));
    connect(N_ButTab3, &QPushButton::clicked, this, guarded([this] {
        N_ButTab3Click();
        platform::say(this, console::playerWords(*this));
    }));
    connect(N_ButTab4, &QPushButton::clicked, this, guarded([this] {
        // The words give the number of entries in the list, so the list has to be filled first.
        N_ButTab4Click();
        platform::say(this, console::environmentWords(*this));
    }));

    N_StaHelp1 = new QLabel(QStringLiteral("DodezezirevozU Ver 0.8"), this);
    N_StaHelp1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    N_StaHelp1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Leaves the title picture, the four buttons at the bottom and the version line, which makes
    // up the title page. A new control for another page must be hidden here as well as entered in
    // showPage's table, or it shows over the title at the start.
    for (QWidget* w : std::initializer_list<QWidget*>{
             N_ImaInformation2, N_LabInformation1, N_LabInformation2, N_LabInformation3, N_LabInformation4,
             N_LabInformation5, N_LabInformation6, N_LisSystem1, N_RaGBgm1, N_RaBBgm1, N_RaBBgm2, N_GroBgm1,
             N_ChePlay1, N_ChePlay2, N_ChePlay3, N_ComBgm1, N_EdiBgm1, N_ButOpen1, N_StaBgm1, N_SpeBgm1,
             N_SpeBgm2, N_SpeBgm3, N_SpeBgm4, N_SpeBgm5, N_ButCDCheck1})
        w->hide();
}

// Builds the menu that contextMenuEvent opens. Play, pause, stop and CD check call the same
// methods as the buttons, so both ways act alike, but the menu does not speak the player's state.
void TN_FrmSystem1::buildPopupMenu()
{
    N_PopupMenu1 = new QMenu(this);
    // Takes a std::function because each caption brings a lambda of a different type; the slot
    // keeps a copy, since the parameter is gone when the action is triggered. The action is
    // returned so that a member can hold it for later changes.
    auto item = [this](const QString& caption, bool enabled, std::function<void()> handler) {
        QAction* action = N_PopupMenu1->addAction(caption);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, [handler] { platform::guard(handler); });
        return action;
    };
    N_PopBgm1 =
        item(QCoreApplication::translate("TN_FrmSystem1", "CDによるBGM(&C)"), false, [this] { N_PopBgm1Click(); });
    N_PopBgm2 =
        item(QCoreApplication::translate("TN_FrmSystem1", "MIDIによるBGM(&M)"), false, [this] { N_PopBgm2Click(); });
    N_PopupMenu1->addSeparator();
    N_PopBgm3 = item(QCoreApplication::translate("TN_FrmSystem1", "再生(&P)"), true, [this] { N_SpeBgm1Click(); });
    N_PopBgm4 = item(QCoreApplication::translate("TN_FrmSystem1", "停止(&D)"), false, [this] { N_SpeBgm3Click(); });
    // Kept in a member because its caption changes: N_SpeBgm2Click turns it to resume while the
    // music is paused, and N_SpeBgm3Click turns it back.
    N_PopBgm5 = item(QCoreApplication::translate("TN_FrmSystem1", "一時停止(&E)"), false, [this] { N_SpeBgm2Click(); });
    N_PopBgm6 =
        item(QCoreApplication::translate("TN_FrmSystem1", "CDチェック(&H)"), false, [this] { N_ButCDCheck1Click(); });
    N_PopupMenu1->addSeparator();
    N_PopBgm7 = item(QCoreApplication::translate("TN_FrmSystem1", "コントロールパネル(&A)"), true,
                     [this] { N_PopBgm7Click(); });
}

void TN_FrmSystem1::placeControls()
{
    // Places are x, y, width and height in the window, which FormCreate fixes at 412 by 230. The
    // value labels must match the captions drawn in the picture: the picture starts at y 4, so the
    // caption drawn at 31 stands at 35, the place of N_LabInformation1, and both go on in steps of
    // 14.
    const struct {
        QWidget* control;
        QRect place;
    } places[] = {
        {N_ImaInformation1, {8, 4, 396, 150}},
        {N_ImaInformation2, {8, 4, 396, 150}},
        {N_LabInformation1, {178, 35, 222, 12}},
        {N_LabInformation2, {178, 49, 222, 12}},
        {N_LabInformation3, {178, 63, 222, 12}},
        {N_LabInformation4, {178, 77, 222, 12}},
        {N_LabInformation5, {178, 91, 222, 12}},
        {N_LabInformation6, {178, 105, 222, 12}},
        {N_LisSystem1, {8, 4, 396, 150}},
        {N_RaGBgm1, {8, 4, 185, 65}},
        {N_RaBBgm1, {23, 20, 113, 17}},
        {N_RaBBgm2, {23, 44, 113, 17}},
        {N_GroBgm1, {8, 72, 185, 81}},
        {N_ChePlay1, {23, 88, 97, 17}},
        {N_ChePlay2, {23, 108, 97, 17}},
        {N_ChePlay3, {23, 128, 97, 17}},
        {N_ComBgm1, {216, 17, 179, 20}},
        {N_EdiBgm1, {216, 57, 153, 20}},
        {N_ButOpen1, {374, 57, 20, 20}},
        {N_StaBgm1, {232, 86, 153, 30}},
        {N_SpeBgm1, {219, 123, 30, 30}},
        {N_SpeBgm2, {251, 123, 30, 30}},
        {N_SpeBgm3, {283, 123, 30, 30}},
        {N_SpeBgm4, {331, 123, 30, 30}},
        {N_SpeBgm5, {363, 123, 30, 30}},
        {N_ButCDCheck1, {219, 123, 174, 30}},
        {N_ButTab4, {10, 160, 92, 21}},
        {N_ButTab3, {110, 160, 92, 21}},
        {N_ButTab2, {210, 160, 92, 21}},
        {N_ButTab1, {310, 160, 92, 21}},
        {N_StaHelp1, {8, 186, 396, 39}},
    };
    for (const auto& p : places)
        p.control->setGeometry(p.place);
    // The pictures get the same 396 by 150 as their widgets, so that a point in the picture is the
    // same point on the widget.
    N_ImaInformation1->picture().setSize(396, 150);
    N_ImaInformation2->picture().setSize(396, 150);

    // Starts from the window's own font, so the status display differs from the rest only in size
    // and weight.
    QFont status = font();
    status.setPointSize(18);
    status.setBold(true);
    N_StaBgm1->setFont(status);
    // The CD check button spans x 219 to 393, just the room of the five transport buttons. It must
    // lie on top to cover them when it is shown.
    N_ButCDCheck1->raise();
    // The source captions need more room in this font than the frame's layout gave
    // them; they may take the frame's width.
    for (QRadioButton* button : {N_RaBBgm1, N_RaBBgm2})
        button->resize(std::min(std::max(button->width(), button->sizeHint().width()), 165), button->height());
}
