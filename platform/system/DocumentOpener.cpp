#include "platform/system/DocumentOpener.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

namespace {

const QString kOpener = QStringLiteral("xdg-open");

// The desktop's opener, xdg-open, which says by its exit status whether a
// program took the document. It may run as long as the browser it started:
// it is left running when the game ends, and the browser with it.
class DesktopOpener : public DocumentOpener {
public:
    void open(const QString& path, Failed failed) override
    {
        auto* opener = new QProcess;
        opener->setProgram(kOpener);
        opener->setArguments({QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString()});
        opener->setStandardOutputFile(QProcess::nullDevice());
        opener->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            failed(QCoreApplication::translate("DocumentOpener", "%1 がありません").arg(kOpener));
            opener->deleteLater();
        });
        QObject::connect(opener, &QProcess::finished, opener,
                         [opener, failed](int code, QProcess::ExitStatus status) {
                             if (status != QProcess::NormalExit || code != 0)
                                 failed(
                                     QCoreApplication::translate("DocumentOpener", "%1 が失敗しました: 終了コード %2")
                                         .arg(kOpener)
                                         .arg(code));
                             opener->deleteLater();
                         });
        opener->start();
    }
};

std::unique_ptr<DocumentOpener>& current()
{
    static std::unique_ptr<DocumentOpener> opener = std::make_unique<DesktopOpener>();
    return opener;
}

} // namespace

DocumentOpener& documentOpener() { return *current(); }

void setDocumentOpener(std::unique_ptr<DocumentOpener> opener) { current() = std::move(opener); }

} // namespace platform
