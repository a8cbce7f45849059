#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace platform {

// Opens a document in the desktop's program for it (a web page in the
// browser), through the desktop's own opener: no shell, no command line.
class DocumentOpener {
public:
    // Why the desktop could not open the document, in the player's words.
    using Failed = std::function<void(const QString& reason)>;

    virtual ~DocumentOpener() = default;
    // `path` may be relative to the current directory. When the opener is
    // missing or reports a failure, `failed` is called, at once or once the
    // opener has ended.
    virtual void open(const QString& path, Failed failed) = 0;
};

DocumentOpener& documentOpener();
void setDocumentOpener(std::unique_ptr<DocumentOpener> opener);

} // namespace platform
