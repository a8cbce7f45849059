/*
 * Answers dialog requests without opening a window: each call is logged in `shown`, and a call
 * that needs a reply takes it from the front of a queue. Both kinds of question go through
 * nextAnswer and both kinds of file request through nextFile.
 */
#include "tests/support/ScriptedDialogs.h"

bool ScriptedDialogs::confirm(QWidget*, const QString& text)
{
    shown << QStringLiteral("confirm: ") + text;
    return nextAnswer();
}

bool ScriptedDialogs::confirmDefaultNo(QWidget*, const QString& text)
{
    shown << QStringLiteral("confirm (default No): ") + text;
    return nextAnswer();
}

bool ScriptedDialogs::nextAnswer()
{
    // The hook runs before the queue is looked at, so it can still push the answer to this very
    // question.
    if (whileAsking)
        whileAsking();
    if (answers.empty())
        return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedDialogs::warning(QWidget*, const QString& text) { shown << QStringLiteral("warning: ") + text; }

void ScriptedDialogs::message(QWidget*, const QString& text) { shown << QStringLiteral("message: ") + text; }

void ScriptedDialogs::error(const QString& text) { shown << QStringLiteral("error: ") + text; }

QString ScriptedDialogs::openFile(QWidget*, const QString& title, const QString& filter)
{
    lastFilter = filter;
    shown << QStringLiteral("open: ") + title;
    return nextFile();
}

platform::PictureChoice ScriptedDialogs::openPicture(QWidget*, const QString& filter, QSize frame, const QString& named)
{
    lastFilter = filter;
    lastNamed = named;
    lastFrame = frame;
    shown << QStringLiteral("picture: ") + filter;
    platform::PictureChoice choice{nextFile(), {}};
    // A frame is used up even when the file came back empty, so a scripted cancel takes one too.
    if (!frames.empty()) {
        choice.frame = frames.front();
        frames.pop_front();
    }
    return choice;
}

QString ScriptedDialogs::nextFile()
{
    if (files.empty())
        return {};
    QString f = files.front();
    files.pop_front();
    return f;
}
