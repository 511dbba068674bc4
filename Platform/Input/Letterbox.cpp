/*
 * Works out one scale and one centred area in the constructor; both point conversions then rely on
 * them and flip y.
 */
#include "Platform/Input/Letterbox.h"

#include <algorithm>

Letterbox::Letterbox(Vector2 screen_size, Vector2 output_size)
    : m_screen(screen_size), m_output(output_size) {
    if (m_screen.x <= 0.0f || m_screen.y <= 0.0f)
        m_screen = m_output;
    // The smaller ratio lets both sides fit: 320x180 in 1280x1024 gives min(4, 5.69) = 4, so the
    // area is 1280x720 at y 152.
    if (m_screen.x > 0.0f && m_screen.y > 0.0f)
        m_scale = std::min(m_output.x / m_screen.x, m_output.y / m_screen.y);
    const float width = m_screen.x * m_scale;
    const float height = m_screen.y * m_scale;
    m_area = {(m_output.x - width) * 0.5f, (m_output.y - height) * 0.5f, width, height};
}

Vector2 Letterbox::ToOutput(Vector2 screen_point) const {
    return {m_area.x + screen_point.x * m_scale, m_area.y + (m_screen.y - screen_point.y) * m_scale};
}

Vector2 Letterbox::ToScreen(Vector2 output_point) const {
    if (m_scale <= 0.0f)
        return {};
    return {(output_point.x - m_area.x) / m_scale, m_screen.y - (output_point.y - m_area.y) / m_scale};
}
