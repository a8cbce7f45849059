#pragma once

#include "platform/core/AppError.h"

#include <QString>
#include <functional>

// The message of the game's error that `f` raises; empty when it raises none.
inline QString messageOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::AppError& e) {
        return e.message();
    }
    return {};
}
