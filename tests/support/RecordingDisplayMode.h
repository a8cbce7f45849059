#pragma once

#include "platform/display/DisplayMode.h"

#include <QStringList>

// Records the requests to the display-mode service; `area` is what a switch
// answers (an empty rectangle: the server refused it).
class RecordingDisplayMode : public platform::DisplayMode {
public:
    QStringList calls;
    QRect area{0, 0, 640, 480};

    QRect enter(const QRect&) override
    {
        calls << QStringLiteral("enter");
        return area;
    }
    void restore() override { calls << QStringLiteral("restore"); }
};
