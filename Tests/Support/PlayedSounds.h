#pragma once
#include <string>
#include <vector>

#include "Platform/Audio/AudioClip.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Event.h"
#include "Platform/Core/Time.h"

// What one audio source was asked to play, with the scaled clock of each call.
class PlayedSounds {
public:
    struct Entry {
        std::string clip; // "" for no clip
        bool one_shot;
        float volume;
        double time;
    };

    explicit PlayedSounds(AudioSource& source)
        : m_listening(source.Playback().played.Add([this](const AudioPlayRecord& r) {
              m_entries.push_back(
                  {r.clip ? r.clip->Name() : "", r.one_shot, r.volume, Time::TimeSinceStartPrecise()});
          })) {}

    const std::vector<Entry>& Entries() const { return m_entries; }
    size_t Count() const { return m_entries.size(); }
    // Each entry as "clip" or "clip*" for a one-shot, joined with spaces.
    std::string Joined() const {
        std::string out;
        for (const Entry& e : m_entries)
            out += (out.empty() ? "" : " ") + e.clip + (e.one_shot ? "*" : "");
        return out;
    }

private:
    std::vector<Entry> m_entries;
    Subscription m_listening;
};
