#pragma once

#include <QString>
#include <memory>

namespace platform {

// Opens a document in the desktop's program for it (a web page in the
// browser), through the desktop's own opener: no shell, no command line.
class DocumentOpener {
public:
    virtual ~DocumentOpener() = default;
    // `path` may be relative to the current directory. The result is the
    // desktop's answer; the game does not act on it.
    virtual bool open(const QString& path) = 0;
};

DocumentOpener& documentOpener();
void setDocumentOpener(std::unique_ptr<DocumentOpener> opener);

} // namespace platform
