#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

namespace platform {

// The machine's name, whole; empty when it cannot be read.
QString computerName();

// The processor-type code of the machine (386, 486, 586, 4000, 21064), or 0 when
// the machine is none of those.
int processorTypeCode();
int processorTypeCode(const QString& machine);

// The operating system: Linux is none of the Win32 platform identifiers, so
// `platformId` is kNotWin32; the version is the kernel's major.minor.
struct OsVersion {
    static constexpr int kNotWin32 = -1;
    int platformId = kNotWin32;
    int major = 0;
    int minor = 0;
};
OsVersion osVersion();
OsVersion osVersion(const QString& kernelRelease);

// The primary screen in device pixels, and its colour depth in bits.
QSize screenSize();
int screenDepth();

// Physical memory available to programs, in units of 1024 bytes; 64 bits wide.
quint64 availablePhysicalMemoryKb();
quint64 availablePhysicalMemoryKb(const QByteArray& meminfo);

// The process environment, "NAME=value" entries in the order the process holds them.
QStringList environmentBlock();

// Whether a program is found on the search path.
bool programExists(const QString& program);
// Starts a program with a fixed argument list, no shell, without waiting for it.
bool startProgram(const QString& program, const QStringList& arguments);

}
