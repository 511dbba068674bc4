#pragma once
#include <memory>
#include <string>

// Opens web addresses in the system's browser. Main thread only.
class WebBrowser {
public:
    virtual ~WebBrowser() = default;

    // Asks the system to show url; false when it reports that it cannot.
    [[nodiscard]] virtual bool Open(const std::string& url) = 0;

    // The process-wide browser; until the app or a test installs another, one that only logs
    // the address (headless runs open nothing).
    static WebBrowser& Current();
    // Installs browser as the current one (null installs the logging one); returns the previous.
    static std::unique_ptr<WebBrowser> SetCurrent(std::unique_ptr<WebBrowser> browser);
};
