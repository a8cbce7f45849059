#pragma once

#include <exception>

namespace platform {

// A picture decode ended early because its caller asked it to stop (a
// std::stop_token): nothing went wrong and there is nothing to tell the player.
class DecodeCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "picture decode cancelled"; }
};

} // namespace platform
