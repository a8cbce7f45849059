#include "main/TN_FrmMain1.h"

#include "main/AccessibleNames.h"
#include "platform/pictures/BackgroundDecode.h"
#include "platform/pictures/PictureDecoders.h"

#include <QDropEvent>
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

// Hands a box's drops and hovering to the window.
class BoxEvents : public QObject {
public:
    BoxEvents(QObject* parent, int box, std::function<void(int, const QString&)> dropped,
              std::function<void(int, QPoint)> hovered, std::function<void()> left)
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
            hovered_(box_, static_cast<QHelpEvent*>(e)->globalPos());
            return true;
        case QEvent::Leave:
        case QEvent::Hide:
            left_();
            return false;
        default:
            return false;
        }
    }

private:
    int box_;
    std::function<void(int, const QString&)> dropped_;
    std::function<void(int, QPoint)> hovered_;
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
    boxDecode_ = new platform::BackgroundDecode(this);
    for (int n = 1; n <= 12; ++n) {
        QLineEdit* box = Edit[n - 1];
        box->setAcceptDrops(true);
        connect(box, &QLineEdit::textEdited, this, [this, n] {
            editFrames_[n - 1] = framing::Frame{};
            describeFrame(Edit[n - 1], {});
        });
        box->installEventFilter(new BoxEvents(
            box, n,
            [this](int b, const QString& file) {
                Edit[b - 1]->setText(file);
                editFrames_[b - 1] = framing::Frame{};
                describeFrame(Edit[b - 1], {});
            },
            [this](int b, QPoint at) { showBoxPicture(b, at); },
            [this] {
                boxDecode_->cancel();
                boxPicture_->hide();
            }));
    }
}

// The stage picture a box will write, read as the write reads it, off the UI
// thread: a large photo keeps the window waiting for nothing.
void TN_FrmMain1::showBoxPicture(int box, QPoint at)
{
    boxPicture_->setText(platform::loadingText());
    placeBoxPicture(at);
    boxDecode_->start(
        [decode = platform::pictureDecoders().stagePicture, path = Edit[box - 1]->text(),
         frame = editFrames_[box - 1]](std::stop_token stop) { return decode(path, frame, framing::kStageSide, stop); },
        [this, at](const QImage& picture) {
            boxPicture_->setPixmap(QPixmap::fromImage(picture));
            placeBoxPicture(at);
        },
        // A box may name anything; the write will say what is wrong with it.
        [this, at](const QString& message) {
            boxPicture_->setText(message);
            placeBoxPicture(at);
        });
}

// Beside the pointer, inside the screen even at 640×480.
void TN_FrmMain1::placeBoxPicture(QPoint at)
{
    boxPicture_->adjustSize();
    const QRect screen = this->screen()->availableGeometry();
    QRect place(at + QPoint(16, 16), boxPicture_->size());
    if (place.right() > screen.right())
        place.moveRight(at.x() - 16);
    if (place.bottom() > screen.bottom())
        place.moveBottom(at.y() - 16);
    boxPicture_->move(std::max(place.left(), screen.left()), std::max(place.top(), screen.top()));
    boxPicture_->show();
}
