/*
 * Redraws a bar over itself with a carriage return, and ends the line on destruction if one was
 * drawn.
 */
#include "ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int WIDTH = 30;
}

ProgressBar::ProgressBar() : m_terminal(isatty(STDERR_FILENO) == 1) {}

ProgressBar::~ProgressBar() {
    if (m_shown)
        std::fputc('\n', stderr);
}

void ProgressBar::Show(long done, long total, const std::string& note) {
    if (!m_terminal || total <= 0)
        return;
    // Capped at WIDTH and multiplied before dividing: 7 of 20 fills 210 / 20 = 10 cells.
    const int filled = static_cast<int>(std::min(done, total) * WIDTH / total);
    std::fprintf(stderr, "\r[%s%s] %ld/%ld %s\033[K", std::string(filled, '#').c_str(),
                 std::string(WIDTH - filled, ' ').c_str(), done, total, note.c_str());
    std::fflush(stderr);
    m_shown = true;
}
