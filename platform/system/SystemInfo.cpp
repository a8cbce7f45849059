/*
 * Asks the system about the machine, kernel, screen, memory and environment, and finds or starts
 * programs. Where a function has an overload taking text, the one without that argument fetches
 * the live text and hands it over, so the parsing works on any string given. No result is cached:
 * each call asks again.
 */
#include "platform/system/SystemInfo.h"

#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

extern char** environ;

namespace platform {

QString computerName()
{
    // Zeroed, and filled to one byte less than its size, so the name ends in a NUL even if it was
    // cut.
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

int processorTypeCode(const QString& machine)
{
    // Tried from the top, first match wins: "i686" falls to the third row and gives 586, "x86_64"
    // matches none and gives 0.
    static const struct {
        const char* pattern;
        int code;
    } table[] = {
        {"^i386$", 386}, {"^i486$", 486}, {"^i[56]86$", 586}, {"^mips", 4000}, {"^alpha", 21064},
    };
    for (const auto& row : table)
        if (QRegularExpression(QString::fromLatin1(row.pattern), QRegularExpression::CaseInsensitiveOption)
                .match(machine)
                .hasMatch())
            return row.code;
    return 0;
}

int processorTypeCode()
{
    utsname u{};
    return uname(&u) == 0 ? processorTypeCode(QString::fromLatin1(u.machine)) : 0;
}

OsVersion osVersion(const QString& kernelRelease)
{
    OsVersion v;
    // "6.8.0-45-generic" gives 6 and 8; text that doesn't start with two dotted numbers leaves
    // both at 0.
    const auto m = QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)")).match(kernelRelease);
    if (m.hasMatch()) {
        v.major = m.captured(1).toInt();
        v.minor = m.captured(2).toInt();
    }
    return v;
}

OsVersion osVersion()
{
    utsname u{};
    return uname(&u) == 0 ? osVersion(QString::fromLatin1(u.release)) : OsVersion{};
}

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt's size is in device-independent pixels: 1280x720 at ratio 1.5 becomes 1920x1080.
    return screen ? screen->size() * screen->devicePixelRatio() : QSize();
}

int screenDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

quint64 availablePhysicalMemoryKb(const QByteArray& meminfo)
{
    // Multiline lets ^ match at the start of each line, not just of the whole text.
    const auto m = QRegularExpression(QStringLiteral("^MemAvailable:\\s+(\\d+)\\s+kB"),
                                      QRegularExpression::MultilineOption)
                       .match(QString::fromLatin1(meminfo));
    return m.hasMatch() ? m.captured(1).toULongLong() : 0;
}

quint64 availablePhysicalMemoryKb()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (file.open(QIODevice::ReadOnly)) {
        // Zero also means the line was not found, so it falls through to sysinfo.
        if (const quint64 kb = availablePhysicalMemoryKb(file.readAll()))
            return kb;
    }
    struct sysinfo info{};
    if (sysinfo(&info) != 0)
        return 0;
    // Widened before multiplying, so the byte count can't overflow a 32-bit long.
    return quint64(info.freeram) * info.mem_unit / 1024;
}

QStringList environmentBlock()
{
    QStringList entries;
    for (char** entry = environ; entry && *entry; ++entry)
        entries << QString::fromLocal8Bit(*entry);
    return entries;
}

bool programExists(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

}
