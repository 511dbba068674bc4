/*
 * Appends points to a line renderer as the object moves, with lastPosition kept equal to the
 * line's last point. Start has to run first, as it lays the point that Update measures from.
 */
#include "Scripts/Player/MinigameLegTrack.h"

#include "Platform/Core/ComponentRegistry.h"
#include "Platform/Render/LineRenderer.h"

REGISTER_COMPONENT(MinigameLegTrack) {
    r.Field("m_linerender", &MinigameLegTrack::m_linerender)
        .Field("m_min_delta", &MinigameLegTrack::m_min_delta)
        .State("lastPosition", &MinigameLegTrack::lastPosition);
}

void MinigameLegTrack::Start() {
    lastPosition = gameObject().Position();
    m_linerender->SetPositionCount(1);
    m_linerender->SetPosition(0, lastPosition);
}

void MinigameLegTrack::Update() {
    const Vector3 position = gameObject().Position();
    // Slow movement adds up over frames until it reaches m_min_delta; at 0 this never returns, so
    // even a resting object adds a point each frame.
    if (Vector3::Distance(lastPosition, position) < m_min_delta)
        return;
    // Points are never removed: the track grows as long as the object moves.
    lastPosition = position;
    const int count = m_linerender->PositionCount() + 1;
    m_linerender->SetPositionCount(count);
    m_linerender->SetPosition(count - 1, position);
}
