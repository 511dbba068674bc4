/*
 * Holds the process-wide browser in one slot that SetCurrent() always refills, so Current() can
 * dereference it unchecked.
 */
#include "Platform/Services/WebBrowser.h"

#include "Platform/Core/Log.h"

namespace {
class LoggingWebBrowser : public WebBrowser {
public:
    bool Open(const std::string& url) override {
        Log::Info("WebBrowser: no browser in this run; not opening " + url);
        return true;
    }
};

std::unique_ptr<WebBrowser>& CurrentSlot() {
    // Built on first use, so it is ready even during static initialization.
    static std::unique_ptr<WebBrowser> current = std::make_unique<LoggingWebBrowser>();
    return current;
}
} // namespace

WebBrowser& WebBrowser::Current() {
    return *CurrentSlot();
}

std::unique_ptr<WebBrowser> WebBrowser::SetCurrent(std::unique_ptr<WebBrowser> browser) {
    std::unique_ptr<WebBrowser> previous = std::move(CurrentSlot());
    // Null becomes a new logging browser, which keeps the slot filled.
    CurrentSlot() = browser ? std::move(browser) : std::make_unique<LoggingWebBrowser>();
    return previous;
}
