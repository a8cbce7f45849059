#include "platform/system/DocumentOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

namespace {

class DesktopOpener : public DocumentOpener {
public:
    bool open(const QString& path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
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
