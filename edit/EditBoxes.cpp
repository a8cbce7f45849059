#include "main/TN_FrmMain1.h"

#include "main/AccessibleNames.h"
#include "platform/pictures/BackgroundDecode.h"
#include "platform/pictures/PictureDecoders.h"

#include <QDropEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <functional>

namespace {

// The first local file among dropped ones, or an empty text.
QString droppedFile(const QMimeData* data)
{
    if (data == nullptr)
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

// What a box's picture keeps clear of when the keyboard brings it: the box's
// row, up to its 参照 at the box's end.
QRect boxRow(const QWidget* box)
{
    return {box->mapToGlobal(QPoint(0, 0)), QSize(box->width() + 50, box->height())};
}

bool byKeyboard(const QEvent* e)
{
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(e)->reason();
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// Hands a box's drops, hovering and keyboard focus to the window.
class BoxEvents : public QObject {
public:
    BoxEvents(QLineEdit* parent, int box, std::function<void(int, const QString&)> dropped,
              std::function<void(int, QRect)> hovered, std::function<void()> left)
        : QObject(parent), box_(box), dropped_(std::move(dropped)), hovered_(std::move(hovered)), left_(std::move(left))
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(e);
            if (droppedFile(drag->mimeData()).isEmpty())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(e);
            const QString file = droppedFile(drop->mimeData());
            if (file.isEmpty())
                return false;
            drop->acceptProposedAction();
            dropped_(box_, file);
            return true;
        }
        case QEvent::ToolTip:
            hovered_(box_, QRect(static_cast<QHelpEvent*>(e)->globalPos(), QSize(1, 1)));
            return true;
        // The box the keyboard comes to shows its picture as hovering does.
        case QEvent::FocusIn:
            if (byKeyboard(e))
                hovered_(box_, boxRow(box()));
            return false;
        case QEvent::Leave:
        case QEvent::FocusOut:
        case QEvent::Hide:
            left_();
            return false;
        default:
            return false;
        }
    }

private:
    QLineEdit* box() const { return static_cast<QLineEdit*>(parent()); }
    int box_;
    std::function<void(int, const QString&)> dropped_;
    std::function<void(int, QRect)> hovered_;
    std::function<void()> left_;
};

} // namespace

// A file dropped from the file manager is a name like a typed one: the write
// checks it. Typing or dropping starts the box's frame afresh.
void TN_FrmMain1::watchEditBoxes()
{
    boxPicture_ = new QLabel(this, Qt::ToolTip);
    boxPicture_->setObjectName(QStringLiteral("boxPicture"));
    boxPicture_->setMargin(2);
    boxPicture_->setTextFormat(Qt::PlainText); // a message names the box's file as typed
    boxDecode_ = new platform::BackgroundDecode(this);
    for (int n = 1; n <= 12; ++n) {
        QLineEdit* box = Edit[n - 1];
        box->setAcceptDrops(true);
        connect(box, &QLineEdit::textEdited, this, [this, n] {
            editFrames_[n - 1] = framing::Frame{};
            describeFrame(Edit[n - 1], {});
        });
        // Typed over while its picture shows: the picture it names now.
        connect(box, &QLineEdit::textChanged, this, [this, box, n] {
            if (box->hasFocus() && boxPicture_->isVisible())
                showBoxPicture(n, boxRow(box));
        });
        box->installEventFilter(new BoxEvents(
            box, n,
            [this](int b, const QString& file) {
                Edit[b - 1]->setText(file);
                editFrames_[b - 1] = framing::Frame{};
                describeFrame(Edit[b - 1], {});
            },
            [this](int b, QRect clear) { showBoxPicture(b, clear); },
            [this] {
                boxDecode_->cancel();
                boxPicture_->hide();
            }));
    }
}

// The stage picture a box will write, read as the write reads it, off the UI
// thread: a large photo keeps the window waiting for nothing.
void TN_FrmMain1::showBoxPicture(int box, QRect clear)
{
    boxPicture_->setText(platform::loadingText());
    placeBoxPicture(clear);
    boxDecode_->start(
        [decode = platform::pictureDecoders().stagePicture, path = Edit[box - 1]->text(),
         frame = editFrames_[box - 1]](std::stop_token stop) { return decode(path, frame, framing::kStageSide, stop); },
        [this, clear](const QImage& picture) {
            boxPicture_->setPixmap(QPixmap::fromImage(picture));
            placeBoxPicture(clear);
        },
        // A box may name anything; the write will say what is wrong with it.
        [this, clear](const QString& message) {
            boxPicture_->setText(message);
            placeBoxPicture(clear);
        });
}

// Beside what it keeps clear of (the pointer, or the row the keyboard is
// on): right of it, else left, below or above, whichever the screen holds;
// at 640×480 where none does, right of it moved into the screen.
void TN_FrmMain1::placeBoxPicture(QRect clear)
{
    boxPicture_->adjustSize();
    const QRect screen = this->screen()->availableGeometry();
    const QSize size = boxPicture_->size();
    const int gap = 16;
    const QPoint places[] = {
        {clear.right() + gap, clear.top() + gap},
        {clear.left() - gap - size.width(), clear.top() + gap},
        {clear.left(), clear.bottom() + gap},
        {clear.left(), clear.top() - gap - size.height()},
    };
    QRect place(places[0], size);
    for (const QPoint& p : places)
        if (screen.contains(QRect(p, size))) {
            place.moveTopLeft(p);
            break;
        }
    if (!screen.contains(place)) {
        place.moveRight(std::min(place.right(), screen.right()));
        place.moveBottom(std::min(place.bottom(), screen.bottom()));
    }
    boxPicture_->move(std::max(place.left(), screen.left()), std::max(place.top(), screen.top()));
    boxPicture_->show();
}
