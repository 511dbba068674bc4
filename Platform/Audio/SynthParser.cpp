/*
 * Turns JSON text into clip definitions and a list of error messages. Parse reads the shared
 * instruments first and then each clip, whose own instruments, patterns and tracks build on them.
 * Each JSON object goes through Fields, which refuses unknown keys and values out of range and
 * names the path of the fault. Note texts are split into tokens, with patterns expanded, and then
 * turned into timed notes. A fault is thrown as DefinitionError: inside a clip it costs only that
 * clip, while at file level it ends the reading but keeps what was already gathered.
 */
#include "Platform/Audio/SynthParser.h"

#include <cmath>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "Platform/Audio/NoteName.h"
#include "Platform/Core/TextExcerpt.h"
#include "Platform/Core/Toolchain.h"
#include "Platform/Data/ContentJson.h"

using nlohmann::json;

namespace {
constexpr float LONGEST = 120.0f; // seconds of any one time value
// What one clip may ask for: pitches over all its tracks (chords and repeats counted), and parts
// in one list. Beyond these a definition of a few bytes would allocate gigabytes.
constexpr size_t MOST_NOTES = 20000;
// Applies to each list by itself, so a clip with several instruments may hold more parts in total.
constexpr size_t MOST_PARTS = 64;

// Thrown at a definition's first fault and caught where that definition (or the file) is read:
// nothing thrown leaves the parser.
struct DefinitionError {
    std::string message;
};

// Does not return, so callers need no value after it. An empty path, meaning the clip or file
// itself, adds no prefix; otherwise a message reads like "tracks[0].gate: must be a number".
[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
    throw DefinitionError{(path.empty() ? "" : path + ": ") + reason};
}

std::string Quoted(std::string_view text) {
    return "'" + TextExcerpt::Of(text) + "'";
}

// A stream drops trailing zeros, so a limit reads 0.05 and not 0.050000 as std::to_string would
// give.
std::string Describe(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// An object of a definition: refuses keys it does not know, reads values with their ranges.
class Fields {
public:
    // Checks all keys before any value is read, so a misspelt key is reported instead of silently
    // leaving its default in place.
    Fields(const json& value, std::string path, std::initializer_list<const char*> keys)
        : m_value(value), m_path(std::move(path)) {
        if (!value.is_object())
            Fail(m_path, "must be an object");
        for (const auto& item : value.items()) {
            bool known = false;
            for (const char* key : keys)
                known = known || item.key() == key;
            if (!known)
                Fail(m_path, "unknown key " + Quoted(item.key()));
        }
    }

    // Key "gate" under "tracks[0]" gives "tracks[0].gate"; at the top level the key stands alone.
    std::string Path(const std::string& key) const { return m_path.empty() ? key : m_path + "." + key; }
    // The pointer leads into the JSON document and is null only for an absent key. A key written
    // with a JSON null is found, and then fails the type check of its reader.
    const json* Find(const char* key) const {
        auto it = m_value.find(key);
        return it == m_value.end() ? nullptr : &*it;
    }
    bool Has(const char* key) const { return Find(key) != nullptr; }

    // The fallback is returned without a range check, so a caller may pass a default outside the
    // range to mark an absent key, as sweep_time does.
    float Number(const char* key, float fallback, float low, float high) const {
        const json* value = Find(key);
        if (!value)
            return fallback;
        if (!value->is_number())
            Fail(Path(key), "must be a number");
        const float number = value->get<float>();
        // Written as a negated test so that a NaN, which fails both comparisons, is refused too.
        if (!(number >= low && number <= high))
            Fail(Path(key), "must be between " + Describe(low) + " and " + Describe(high));
        return number;
    }
    // Goes through float, which holds whole numbers exactly up to 16777216; keep limits below
    // that. 3.0 is accepted as 3, and 3.5 is refused.
    int Whole(const char* key, int fallback, int low, int high) const {
        const float number =
            Number(key, static_cast<float>(fallback), static_cast<float>(low), static_cast<float>(high));
        if (number != std::floor(number))
            Fail(Path(key), "must be a whole number");
        return static_cast<int>(number);
    }
    std::optional<float> OptionalNumber(const char* key, float low, float high) const {
        if (!Has(key))
            return std::nullopt;
        // The key is known to be present here, so the fallback of 0 is never returned.
        return Number(key, 0.0f, low, high);
    }
    std::string Text(const char* key, const std::string& fallback) const {
        const json* value = Find(key);
        if (!value)
            return fallback;
        if (!value->is_string())
            Fail(Path(key), "must be a text");
        return value->get<std::string>();
    }
    bool Flag(const char* key, bool fallback) const {
        const json* value = Find(key);
        if (!value)
            return fallback;
        if (!value->is_boolean())
            Fail(Path(key), "must be true or false");
        return value->get<bool>();
    }

private:
    // A reference, not a copy: the JSON value must outlive this object.
    const json& m_value;
    std::string m_path;
};

using Instruments = std::map<std::string, std::vector<PartDefinition>>;
using Patterns = std::map<std::string, std::string>;

// Maps a text to an enum value by exact, case-sensitive match. An absent key gives the fallback,
// but an unknown text is an error and never falls back.
template <typename E>
E Choice(const Fields& fields, const char* key, E fallback,
         std::initializer_list<std::pair<const char*, E>> names) {
    if (!fields.Has(key))
        return fallback;
    const std::string text = fields.Text(key, "");
    for (const auto& [name, value] : names)
        if (text == name)
            return value;
    Fail(fields.Path(key), "unknown value " + Quoted(text));
}

EnvelopeDefinition ReadEnvelope(const json& value, const std::string& path) {
    Fields f(value, path, {"attack", "decay", "sustain", "release"});
    EnvelopeDefinition e;
    // Each member's own initialiser serves as the fallback, so the defaults stay in the definition
    // struct alone.
    e.attack = f.Number("attack", e.attack, 0.0f, LONGEST);
    e.decay = f.Number("decay", e.decay, 0.0f, LONGEST);
    e.sustain = f.Number("sustain", e.sustain, 0.0f, 1.0f);
    e.release = f.Number("release", e.release, 0.0f, LONGEST);
    return e;
}

FilterDefinition ReadFilter(const json& value, const std::string& path) {
    Fields f(value, path, {"type", "cutoff", "cutoff_end", "resonance"});
    FilterDefinition filter;
    // Writing a filter object without a type means a low-pass. FilterType::None cannot be named
    // here; it is what a part keeps when it has no filter object.
    filter.type = Choice(f, "type", FilterType::LowPass,
                         {{"lowpass", FilterType::LowPass},
                          {"highpass", FilterType::HighPass},
                          {"bandpass", FilterType::BandPass}});
    filter.cutoff = f.Number("cutoff", filter.cutoff, 10.0f, 20000.0f);
    // Falls back to the cutoff just read, so the order matters: a cutoff of 500 alone stays at 500
    // instead of gliding to the struct's default of 1000.
    filter.cutoff_end = f.Number("cutoff_end", filter.cutoff, 10.0f, 20000.0f);
    filter.resonance = f.Number("resonance", filter.resonance, 0.1f, 20.0f);
    return filter;
}

void ReadPitch(const Fields& f, PartDefinition& part) {
    // Both keys set the same member, so giving both is refused rather than letting one win unseen.
    if (f.Has("frequency") && f.Has("note"))
        Fail(f.Path("note"), "give either a frequency or a note");
    part.frequency = f.Number("frequency", part.frequency, 1.0f, 20000.0f);
    if (f.Has("note")) {
        std::optional<int> midi = NoteName::ToMidi(f.Text("note", ""));
        if (!midi)
            Fail(f.Path("note"), "not a note name like \"C4\" or \"F#3\"");
        part.frequency = NoteName::MidiToFrequency(static_cast<float>(*midi));
    }
    part.transpose = f.Number("transpose", part.transpose, -48.0f, 48.0f);
    part.sweep = f.Number("sweep", part.sweep, -96.0f, 96.0f);
    // When absent this stays at -1, which stands for the part's whole duration. A written -1 is
    // out of range and refused.
    part.sweep_time = f.Number("sweep_time", part.sweep_time, 0.0f, LONGEST);
    part.duty = f.Number("duty", part.duty, 0.01f, 0.99f);
    // These defaults count only once a vibrato object is written, even an empty one. Without it,
    // rate and depth keep the struct's zeros.
    if (const json* vibrato = f.Find("vibrato")) {
        Fields v(*vibrato, f.Path("vibrato"), {"rate", "depth"});
        part.vibrato_rate = v.Number("rate", 5.0f, 0.0f, 30.0f);
        part.vibrato_depth = v.Number("depth", 0.2f, 0.0f, 12.0f);
    }
}

// An instrument's parts take their pitch and held time from each note.
PartDefinition ReadPart(const json& value, const std::string& path, bool instrument) {
    // The key list is the same for instruments and plain parts, so that an instrument's pitch or
    // duration gets the specific message below instead of "unknown key".
    Fields f(value, path,
             {"wave", "frequency", "note", "transpose", "sweep", "sweep_time", "duty", "vibrato", "start",
              "duration", "volume", "envelope", "filter"});
    for (const char* key : {"frequency", "note", "duration"})
        if (instrument && f.Has(key))
            Fail(f.Path(key), "is set by the notes in an instrument");
    PartDefinition part;
    part.wave = Choice(f, "wave", Waveform::Sine,
                       {{"sine", Waveform::Sine},
                        {"square", Waveform::Square},
                        {"triangle", Waveform::Triangle},
                        {"saw", Waveform::Saw},
                        {"noise", Waveform::Noise}});
    ReadPitch(f, part);
    part.start = f.Number("start", part.start, 0.0f, LONGEST);
    part.duration = f.Number("duration", part.duration, 0.0f, LONGEST);
    part.volume = f.Number("volume", part.volume, 0.0f, 4.0f);
    if (const json* envelope = f.Find("envelope"))
        part.envelope = ReadEnvelope(*envelope, f.Path("envelope"));
    if (const json* filter = f.Find("filter"))
        part.filter = ReadFilter(*filter, f.Path("filter"));
    return part;
}

std::vector<PartDefinition> ReadParts(const json& value, const std::string& path, bool instrument) {
    // A lone object is a list of one, and its path carries no index. An empty list is refused.
    if (value.is_object())
        return {ReadPart(value, path, instrument)};
    if (!value.is_array() || value.empty())
        Fail(path, "must be a part or a list of parts");
    // Checked before any part is read, so an oversized list allocates no definitions.
    if (value.size() > MOST_PARTS)
        Fail(path, "has more than " + std::to_string(MOST_PARTS) + " parts");
    std::vector<PartDefinition> parts;
    for (size_t i = 0; i < value.size(); ++i)
        parts.push_back(ReadPart(value[i], path + "[" + std::to_string(i) + "]", instrument));
    return parts;
}

void ReadInstruments(const json* value, const std::string& path, Instruments& into) {
    if (!value)
        return;
    if (!value->is_object())
        Fail(path, "must be an object of instruments by name");
    // A name already in the map is replaced. This is how a clip's own instrument overrides a
    // shared one, as a whole and not part by part.
    for (const auto& item : value->items())
        into[item.key()] = ReadParts(item.value(), path + "." + TextExcerpt::Of(item.key()), true);
}

std::string JoinedText(const json& value, const std::string& path) {
    if (value.is_string())
        return value.get<std::string>();
    if (!value.is_array())
        Fail(path, "must be a text or a list of texts");
    std::string joined;
    for (const json& line : value) {
        if (!line.is_string())
            Fail(path, "must be a text or a list of texts");
        // The added space keeps the last note of one line apart from the first of the next: ["C4
        // D4", "E4"] joins to "C4 D4 E4 ".
        joined += line.get<std::string>() + " ";
    }
    return joined;
}

// Only collects the texts. Their notes are checked when a track uses the pattern, so a bad note in
// an unused pattern raises no error.
Patterns ReadPatterns(const Fields& clip) {
    Patterns patterns;
    const json* value = clip.Find("patterns");
    if (!value)
        return patterns;
    if (!value->is_object())
        Fail(clip.Path("patterns"), "must be an object of note texts by name");
    for (const auto& item : value->items())
        patterns[item.key()] =
            JoinedText(item.value(), clip.Path("patterns") + "." + TextExcerpt::Of(item.key()));
    return patterns;
}

// "C4", "C4+E4+G4" (a chord) or "r" (a rest).
std::vector<int> ReadPitches(std::string_view text, int transpose, const std::string& path) {
    std::vector<int> notes;
    if (text == "r")
        return notes;
    while (!text.empty()) {
        const size_t plus = text.find('+');
        // Without a plus the position is npos, and substr then takes all the remaining text, so a
        // single note needs no case of its own.
        std::optional<int> midi = NoteName::ToMidi(text.substr(0, plus));
        if (!midi)
            Fail(path, Quoted(text.substr(0, plus)) + " is not a note name or r");
        notes.push_back(*midi + transpose);
        text = plus == std::string_view::npos ? std::string_view() : text.substr(plus + 1);
    }
    return notes;
}

float ReadBeats(std::string_view text, const std::string& path) {
    float beats = 0.0f;
    auto [end, error] = Toolchain::FromChars(text.data(), text.data() + text.size(), beats);
    // The number must fill the whole text, so "1.5x" is refused. The range test is negated to
    // refuse NaN as well.
    if (error != std::errc() || end != text.data() + text.size() || !(beats > 0.0f && beats <= 64.0f))
        Fail(path, Quoted(text) + " is not a length in beats above 0");
    return beats;
}

void AddToken(std::vector<std::string>& tokens, std::string token, const std::string& path) {
    // Tested before adding, so a list holds at most MOST_NOTES tokens. Repeated patterns can turn
    // a short text into a long list, and this stops them during the expansion.
    if (tokens.size() == MOST_NOTES)
        Fail(path, "has more than " + std::to_string(MOST_NOTES) + " notes");
    tokens.push_back(std::move(token));
}

// Splits at white space, drops bar lines and puts a pattern's tokens in place of its name. With
// pattern "a" as "C4 | D4", the text "@a | E4" gives C4, D4 and E4.
std::vector<std::string> Tokens(const std::string& text, const Patterns& patterns, const std::string& path) {
    std::vector<std::string> tokens;
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word == "|")
            continue;
        // Extraction never yields an empty word, so reading the first character is valid.
        if (word[0] != '@') {
            AddToken(tokens, word, path);
            continue;
        }
        auto pattern = patterns.find(word.substr(1));
        if (pattern == patterns.end())
            Fail(path, "no pattern named " + Quoted(word.substr(1)));
        std::istringstream inner(pattern->second);
        for (std::string part; inner >> part;) {
            // Patterns expand one level deep only, so a pattern that names itself cannot make the
            // expansion endless.
            if (part[0] == '@')
                Fail(path, "pattern " + Quoted(pattern->first) + " uses another pattern");
            if (part != "|")
                AddToken(tokens, part, path);
        }
    }
    return tokens;
}

// What stays the same for all notes of one track, fixed before the first repeat.
struct NoteReading {
    float default_beats;
    int transpose;
    std::string path;
};

// Pitches of the clip read so far, against MOST_NOTES.
class NoteBudget {
public:
    void Spend(size_t pitches, const std::string& path) {
        m_spent += pitches;
        if (m_spent > MOST_NOTES)
            Fail(path, "the clip has more than " + std::to_string(MOST_NOTES) + " notes");
    }

private:
    size_t m_spent = 0;
};

// Appends the tokens at the track's current end and moves that end on, so calling it again repeats
// the notes right after the last ones. With a default of 1 beat and an end at 0, "C4 r:0.5 E4"
// puts C4 at 0 and E4 at 1.5, and leaves the end at 2.5.
void AddNotes(TrackDefinition& track, const std::vector<std::string>& tokens, const NoteReading& reading,
              NoteBudget& budget) {
    for (const std::string& token : tokens) {
        const size_t colon = token.find(':');
        NoteEvent note;
        note.beat = track.length_beats;
        note.midi_notes =
            ReadPitches(std::string_view(token).substr(0, colon), reading.transpose, reading.path);
        if (colon != std::string::npos)
            note.beats = ReadBeats(std::string_view(token).substr(colon + 1), reading.path);
        else
            note.beats = reading.default_beats;
        track.length_beats += note.beats;
        // A rest costs one as well. Otherwise a track of rests with a high repeat count would run
        // through up to 20000 tokens 1000 times without ever meeting the limit.
        budget.Spend(std::max<size_t>(note.midi_notes.size(), 1), reading.path);
        // A rest is not stored; it has already done its work by moving the track's end.
        if (!note.midi_notes.empty())
            track.notes.push_back(std::move(note));
    }
}

TrackDefinition ReadTrack(const json& value, const std::string& path, const Instruments& instruments,
                          const Patterns& patterns, NoteBudget& budget) {
    Fields f(value, path,
             {"instrument", "volume", "gate", "transpose", "length", "repeat", "start", "notes"});
    TrackDefinition track;
    track.instrument = f.Text("instrument", "");
    // The clip's merged instruments must be complete by now, since the name is checked here and
    // not when the clip is rendered.
    if (!instruments.count(track.instrument))
        Fail(f.Path("instrument"), "no instrument named " + Quoted(track.instrument));
    track.volume = f.Number("volume", track.volume, 0.0f, 4.0f);
    track.gate = f.Number("gate", track.gate, 0.05f, 4.0f);
    const NoteReading reading{f.Number("length", 1.0f, 0.01f, 64.0f), f.Whole("transpose", 0, -48, 48),
                              f.Path("notes")};
    const int repeat = f.Whole("repeat", 1, 1, 1000);
    // The start offset is simply the initial end of the track, so the first note lands there and
    // the repeats do not add it again.
    track.length_beats = f.Number("start", 0.0f, 0.0f, 10000.0f);
    const json* notes = f.Find("notes");
    if (!notes)
        Fail(f.Path("notes"), "is missing");
    // Patterns are expanded once and the tokens reused for each repeat; AddNotes gives them new
    // beats each time.
    const std::vector<std::string> tokens =
        Tokens(JoinedText(*notes, f.Path("notes")), patterns, f.Path("notes"));
    for (int i = 0; i < repeat; ++i)
        AddNotes(track, tokens, reading, budget);
    return track;
}

void ReadTracks(const Fields& clip, ClipDefinition& definition, const Patterns& patterns) {
    const json* tracks = clip.Find("tracks");
    if (!tracks)
        return;
    if (!tracks->is_array())
        Fail(clip.Path("tracks"), "must be a list of tracks");
    // One budget for all tracks: two tracks of 12000 single notes pass the token limit one by one,
    // but together they fail here.
    NoteBudget budget;
    for (size_t i = 0; i < tracks->size(); ++i)
        definition.tracks.push_back(ReadTrack((*tracks)[i], "tracks[" + std::to_string(i) + "]",
                                              definition.instruments, patterns, budget));
}

int ReadSampleRate(const Fields& clip) {
    // The wide range lets a plausible but unsupported rate such as 48000 reach the message that
    // lists the accepted ones.
    const int rate = clip.Whole("sample_rate", 44100, 0, 1000000);
    if (rate != 11025 && rate != 22050 && rate != 44100)
        Fail(clip.Path("sample_rate"), "must be 11025, 22050 or 44100");
    return rate;
}

ClipDefinition ReadClip(const json& value, const Instruments& shared) {
    Fields f(value, "",
             {"name", "sample_rate", "volume", "peak", "duration", "wrap", "tempo", "parts", "instruments",
              "patterns", "tracks"});
    ClipDefinition clip;
    clip.sample_rate = ReadSampleRate(f);
    clip.volume = f.Number("volume", clip.volume, 0.0f, 4.0f);
    clip.peak = f.OptionalNumber("peak", 0.01f, 1.0f);
    // Looks for the key itself, because the value of an absent volume is the same as a written 1.
    if (clip.peak && f.Has("volume"))
        Fail("peak", "give either a volume or a peak");
    clip.duration = f.OptionalNumber("duration", 0.001f, LONGEST);
    clip.wrap = f.Flag("wrap", clip.wrap);
    clip.tempo = f.Number("tempo", clip.tempo, 20.0f, 400.0f);
    if (const json* parts = f.Find("parts"))
        clip.parts = ReadParts(*parts, "parts", false);
    // Copied before the clip's own instruments are read, so those override the shared ones for
    // this clip only and leave the next clip's set untouched.
    clip.instruments = shared;
    ReadInstruments(f.Find("instruments"), "instruments", clip.instruments);
    // Must follow the instruments, which the tracks look up by name.
    ReadTracks(f, clip, ReadPatterns(f));
    // Tests the lists and not the keys, so an empty "tracks" list without parts is refused too.
    if (clip.parts.empty() && clip.tracks.empty())
        Fail("", "has neither parts nor tracks");
    return clip;
}

// Works on raw JSON before any checks, so that even a clip that fails can be named in its error. A
// value that is no object, or a name that is missing, empty or not a text, gives "".
std::string ClipName(const json& value) {
    if (value.is_object()) {
        auto name = value.find("name");
        if (name != value.end() && name->is_string() && !name->get<std::string>().empty())
            return name->get<std::string>();
    }
    return "";
}

void ReadClips(const json& clips, const Instruments& shared, SynthParseResult& result) {
    for (size_t i = 0; i < clips.size(); ++i) {
        const std::string name = ClipName(clips[i]);
        if (name.empty()) {
            result.errors.push_back("clips[" + std::to_string(i) + "]: needs a \"name\"");
            continue;
        }
        try {
            // A clip is added only after it has been read in full, so a fault leaves no
            // half-filled definition behind.
            result.clips.push_back(ReadClip(clips[i], shared));
            result.clips.back().name = name;
        } catch (const DefinitionError& error) {
            result.errors.push_back("clip " + Quoted(name) + ": " + error.message);
        }
    }
}
} // namespace

// Errors and clips may come back together, so a caller should not take a non-empty error list to
// mean there are no clips.
SynthParseResult SynthParser::Parse(std::string_view json_text) {
    SynthParseResult result;
    json document;
    std::string error;
    if (!ContentJson::Parse(json_text, document, error)) {
        result.errors.push_back(error);
        return result;
    }
    Instruments shared;
    try {
        Fields file(document, "", {"instruments", "clips"});
        // A fault in a shared instrument is caught below, outside the loop over clips, so no clip
        // of the file is read after it.
        ReadInstruments(file.Find("instruments"), "instruments", shared);
        const json* clips = file.Find("clips");
        if (!clips || !clips->is_array())
            Fail("clips", "must be a list of clip definitions");
        ReadClips(*clips, shared, result);
    } catch (const DefinitionError& failure) {
        result.errors.push_back(failure.message);
    }
    return result;
}
