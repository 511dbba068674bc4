#include "Platform/Services/SdlWebBrowser.h"

#include <SDL.h>

#include "Platform/Core/Log.h"

// NOTE: SDL reports success once the opener starts, even when no browser answers it.
bool SdlWebBrowser::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    Log::Warning("WebBrowser: cannot open " + url + " (" + SDL_GetError() + ")");
    return false;
}
