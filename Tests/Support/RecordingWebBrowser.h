#pragma once
#include <string>
#include <vector>

#include "Platform/Services/WebBrowser.h"

// Keeps every address it is asked to open, and opens none.
class RecordingWebBrowser : public WebBrowser {
public:
    bool Open(const std::string& url) override {
        m_opened.push_back(url);
        return true;
    }
    const std::vector<std::string>& Opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};
