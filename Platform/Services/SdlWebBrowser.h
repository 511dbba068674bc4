#pragma once
#include "Platform/Services/WebBrowser.h"

// The system's browser through SDL_OpenURL: the address goes to the platform's opener as one
// argument, never through a shell.
class SdlWebBrowser : public WebBrowser {
public:
    [[nodiscard]] bool Open(const std::string& url) override;
};
