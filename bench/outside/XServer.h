#pragma once

#include <string>

// The benchmark's own Xvfb, started with -displayfd so it takes a free display number
// itself; ended with the object.
class XServer {
public:
    XServer();
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& display() const { return display_; }

private:
    int pid_ = -1;
    std::string display_;
};
