#pragma once
#include <string>

// One line on stderr redrawn in place, only when stderr is a terminal.
class ProgressBar {
public:
    ProgressBar();
    ~ProgressBar();
    // done of total, with a note after the bar.
    void Show(long done, long total, const std::string& note);

private:
    bool m_terminal;
    bool m_shown = false;
};
