#pragma once

#include "platform/widgets/Dialogs.h"

#include <QStringList>
#include <deque>
#include <functional>

// Dialogs for tests: questions are answered from a script (Yes when the script
// is empty) and everything shown is recorded as "kind: text".
class ScriptedDialogs : public platform::Dialogs {
public:
    std::deque<bool> answers;
    std::deque<QString> files;
    // The frame chosen with each scripted file; the default when none is left.
    std::deque<framing::Frame> frames;
    QStringList shown;
    QString lastFilter;
    // The file the box named when its picker opened.
    QString lastNamed;
    QSize lastFrame;
    // Runs while a question is open, before it is answered, to look at what
    // stands behind it.
    std::function<void()> whileAsking;

    bool confirm(QWidget*, const QString& text) override;
    // Recorded as "confirm (default No): text"; answered from the same script.
    bool confirmDefaultNo(QWidget*, const QString& text) override;
    void warning(QWidget*, const QString& text) override;
    void message(QWidget*, const QString& text) override;
    void error(const QString& text) override;
    QString openFile(QWidget*, const QString& title, const QString& filter) override;
    platform::PictureChoice openPicture(QWidget*, const QString& filter, QSize frame, const QString& named) override;

private:
    bool nextAnswer();
    // The next scripted file; an empty text (a cancel) when none is left.
    QString nextFile();
};

// The dialogs installed for the running test.
ScriptedDialogs& scriptedDialogs();
