#include "platform/PictureDialog.h"

#include "platform/Guard.h"
#include "platform/PictureReader.h"

#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace platform {
namespace {

const QSize kPreviewSize(200, 200);
const QColor kFrame(255, 64, 64);

} // namespace

PictureDialog::PictureDialog(QWidget* parent, const QString& filter, QSize frame) : QFileDialog(parent), frame_(frame)
{
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setWindowTitle(QStringLiteral("開く"));

    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        captions_ << parts[i];
        patterns_ << parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }

    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    preview_ = new QLabel(panel);
    preview_->setFixedSize(kPreviewSize);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    facts_ = new QLabel(panel);
    facts_->setWordWrap(true);
    facts_->setFixedWidth(kPreviewSize.width());
    column->addWidget(preview_);
    column->addWidget(facts_);
    column->addStretch();
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(panel, 1, grid->columnCount(), 1, 1);

    connect(this, &QFileDialog::currentChanged, this, &PictureDialog::showPreview);
    // A name typed, or completed while typing, selects a file without making it current.
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        connect(name, &QLineEdit::textChanged, this,
                [this](const QString& text) { showPreview(directory().absoluteFilePath(text)); });
    connect(this, &QFileDialog::filterSelected, this, &PictureDialog::useFilter);
    setNameFilters(captions_);
    if (!captions_.isEmpty()) {
        selectNameFilter(captions_.first());
        useFilter(captions_.first());
    }
    showPreview({});
}

// Qt reads a filter's patterns from the caption's last parentheses, split at
// blanks; "JPEG(*.jpg;*.jpeg)" would match nothing. The file list follows the
// patterns written beside the caption instead.
void PictureDialog::useFilter(const QString& caption)
{
    const qsizetype index = captions_.indexOf(caption);
    if (auto* model = findChild<QFileSystemModel*>(); model && index >= 0)
        model->setNameFilters(patterns_[index]);
}

void PictureDialog::showPreview(const QString& path)
{
    preview_->clear();
    facts_->clear();
    // A name half typed is no error; a pipe or a device is, and says so.
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists() || file.isDir())
        return;
    try {
        const PicturePreview p = readPicturePreview(path, kPreviewSize);
        QImage shown = p.picture.scaled(kPreviewSize - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // Frame the part the caller takes.
        const double scale = double(shown.width()) / p.fullSize.width();
        QPainter painter(&shown);
        painter.setPen(QPen(kFrame, 2));
        const int width = qRound(frame_.width() * scale), height = qRound(frame_.height() * scale);
        painter.drawRect(QRect(1, 1, qMin(width, shown.width()) - 2, qMin(height, shown.height()) - 2));
        painter.end();
        preview_->setPixmap(QPixmap::fromImage(shown));
        const bool whole = p.fullSize.width() <= frame_.width() && p.fullSize.height() <= frame_.height();
        const QString part = QStringLiteral("枠の中（左上の %1×%2）が使われます").arg(frame_.width()).arg(frame_.height());
        facts_->setText(QStringLiteral("%1 × %2 ドット\n%3")
                            .arg(p.fullSize.width())
                            .arg(p.fullSize.height())
                            .arg(whole ? QStringLiteral("全体が使われます") : part));
    } catch (const std::exception& e) {
        // Nothing may leave a Qt slot: the error is shown where the preview would be.
        preview_->setText(QStringLiteral("表示できません"));
        facts_->setText(errorMessage(e));
    }
}

} // namespace platform
