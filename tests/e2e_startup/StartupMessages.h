#pragma once

#include <memory>
#include <string>
#include <vector>

// Listens on an X display's root window for the startup-notification messages
// clients send there (the desktop's launch feedback), reassembled whole.
class StartupMessages {
public:
    explicit StartupMessages(const std::string& display);
    ~StartupMessages();
    bool ok() const;
    // The messages that have arrived since the last call.
    std::vector<std::string> take();

private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};
