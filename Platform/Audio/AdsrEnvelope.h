#pragma once
#include "Platform/Audio/SynthDefinition.h"

// Attack, decay, sustain, release over a part held for a given time. Decay and release follow a
// curve that falls fast and lands on its target exactly, so nothing is cut off with a click.
class AdsrEnvelope {
public:
    AdsrEnvelope(const EnvelopeDefinition& definition, float held_seconds);

    // The level, 0..1, at seconds after the start.
    float Level(float seconds) const;
    // Seconds from the start to the end of the release.
    float Length() const { return m_held + m_definition.release; }
    // Seconds from the start until the level stays 0: a part with no sustain falls silent at the
    // end of its decay even if it is held longer.
    float AudibleLength() const;

private:
    float HeldLevel(float seconds) const;

    EnvelopeDefinition m_definition;
    float m_held;
    float m_release_from;
};
