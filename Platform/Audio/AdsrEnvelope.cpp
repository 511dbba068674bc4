/*
 * Computes the level of a sound over time from its attack, decay, sustain and release. The
 * constructor works out the level reached when holding ends, and Level scales the release curve
 * from it, so a part let go during attack or decay fades from where it was.
 */
#include "Platform/Audio/AdsrEnvelope.h"

namespace {
// Falls from 1 at x = 0 to 0 at x = 1, steep first.
float Fall(float x) {
    const float left = 1.0f - x;
    return left * left;
}
} // namespace

// HeldLevel reads m_definition, so that member must stay declared before m_release_from.
AdsrEnvelope::AdsrEnvelope(const EnvelopeDefinition& definition, float held_seconds)
    : m_definition(definition), m_held(held_seconds), m_release_from(HeldLevel(held_seconds)) {}

float AdsrEnvelope::Level(float seconds) const {
    if (seconds < 0.0f)
        return 0.0f;
    if (seconds < m_held)
        return HeldLevel(seconds);
    const float into_release = seconds - m_held;
    // A release of 0 returns here, which keeps the division below from dividing by 0.
    if (into_release >= m_definition.release)
        return 0.0f;
    return m_release_from * Fall(into_release / m_definition.release);
}

float AdsrEnvelope::AudibleLength() const {
    const float fallen = m_definition.attack + m_definition.decay;
    if (m_definition.sustain == 0.0f && fallen <= m_held)
        return fallen;
    return Length();
}

float AdsrEnvelope::HeldLevel(float seconds) const {
    const EnvelopeDefinition& d = m_definition;
    if (seconds < d.attack)
        return seconds / d.attack;
    const float into_decay = seconds - d.attack;
    // With sustain 0.5, halfway through the decay Fall gives 0.25 and the level is 0.5 + 0.5 *
    // 0.25 = 0.625.
    if (into_decay < d.decay)
        return d.sustain + (1.0f - d.sustain) * Fall(into_decay / d.decay);
    return d.sustain;
}
