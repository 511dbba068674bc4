/*
 * Parses sound definitions from JSON text and checks the clips and error messages that come back.
 * Small helpers wrap a few members into a complete file, so each test shows just the part that
 * matters. Good input is compared field by field, with notes turned into MIDI numbers and beats;
 * bad input must leave its clip out and give one message with the path to the fault. A result can
 * hold both, since one bad clip doesn't cost the file its other clips.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Audio/SynthParser.h"

namespace {
// A file with one clip made of the given members.
std::string OneClip(const std::string& members) {
    // The members follow the name and a comma, so they must be given without a leading comma and
    // without the outer braces.
    return R"({"clips": [{"name": "c", )" + members + "}]}";
}

// Wraps the members of a single track, which plays an instrument named lead at tempo 120. The
// members come last, so a case can add notes, repeat or volume without writing the rest.
std::string Song(const std::string& track_members) {
    return OneClip(
        R"("tempo": 120, "instruments": {"lead": {"wave": "square"}}, "tracks": [{"instrument": "lead", )" +
        track_members + "}]");
}

std::string Repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Returns a reference into the result, so it lasts as long as the result does. A caller that
// passes a temporary has to copy what it needs in the same statement, as the track tests do.
const ClipDefinition& Only(const SynthParseResult& result) {
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(result.errors.empty()) << result.errors.front();
    EXPECT_EQ(result.clips.size(), 1u);
    return result.clips.front();
}

TEST(SynthParser, PartTakesEveryFieldAndDefaultsTheRest) {
    const SynthParseResult result = SynthParser::Parse(OneClip(R"(
        "parts": [{"wave": "saw", "note": "A5", "sweep": -12, "duration": 0.3, "volume": 0.5,
                   "vibrato": {"rate": 6},
                   "envelope": {"attack": 0.01, "sustain": 0.5},
                   "filter": {"type": "highpass", "cutoff": 800}}])"));
    const PartDefinition& part = Only(result).parts.at(0);
    EXPECT_EQ(part.wave, Waveform::Saw);
    // A5 lies an octave above A4 at 440 Hz, so its frequency is 880.
    EXPECT_FLOAT_EQ(part.frequency, 880.0f);
    EXPECT_FLOAT_EQ(part.sweep, -12.0f);
    EXPECT_FLOAT_EQ(part.duration, 0.3f);
    EXPECT_FLOAT_EQ(part.volume, 0.5f);
    EXPECT_FLOAT_EQ(part.vibrato_rate, 6.0f);
    EXPECT_FLOAT_EQ(part.envelope.attack, 0.01f);
    EXPECT_FLOAT_EQ(part.envelope.sustain, 0.5f);
    // The envelope gives attack and sustain but no release, so that field must equal the one of a
    // default envelope.
    EXPECT_FLOAT_EQ(part.envelope.release, EnvelopeDefinition{}.release);
    EXPECT_EQ(part.filter.type, FilterType::HighPass);
    EXPECT_FLOAT_EQ(part.filter.cutoff_end, 800.0f) << "no glide unless asked";
}

TEST(SynthParser, NotesReadPitchLengthRestsAndChords) {
    // C4 takes beats 0 to 2 and the rest beat 2 to 3. The bar sign takes no time, the chord takes
    // beat 3 to 4, and Bb3 adds half a beat, which ends the track at 4.5. A note without a length
    // lasts one beat here.
    const TrackDefinition track =
        Only(SynthParser::Parse(Song(R"("notes": "C4:2 r | D#4+F4 Bb3:0.5")"))).tracks.at(0);
    // The rest makes no entry and the chord makes a single one with two pitches.
    ASSERT_EQ(track.notes.size(), 3u);
    // Middle C, C4, is MIDI note 60, and each semitone counts one: D#4 is 63, F4 is 65 and Bb3 is
    // 58.
    EXPECT_EQ(track.notes[0].midi_notes, std::vector<int>{60});
    EXPECT_FLOAT_EQ(track.notes[0].beats, 2.0f);
    EXPECT_FLOAT_EQ(track.notes[1].beat, 3.0f) << "after the 2-beat note and a 1-beat rest";
    EXPECT_EQ(track.notes[1].midi_notes, (std::vector<int>{63, 65}));
    EXPECT_EQ(track.notes[2].midi_notes, std::vector<int>{58});
    EXPECT_FLOAT_EQ(track.notes[2].beats, 0.5f);
    EXPECT_FLOAT_EQ(track.length_beats, 4.5f);
}

TEST(SynthParser, TrackOptionsShapeItsNotes) {
    const std::string text = OneClip(R"(
        "instruments": {"lead": {"wave": "sine"}},
        "patterns": {"riff": "C4 E4"},
        "tracks": [{"instrument": "lead", "start": 2, "length": 0.5, "transpose": 12, "repeat": 3,
                    "notes": ["@riff", "G4:1"]}])");
    // A round is C4 and E4 at the track's length of 0.5 beats, then G4 with its own length of 1,
    // so 2 beats in all. Starting at beat 2, the three rounds begin at beats 2, 4 and 6 and end at
    // 8. The transpose of 12 lifts C4 from 60 to 72 and G4 from 67 to 79.
    const TrackDefinition track = Only(SynthParser::Parse(text)).tracks.at(0);
    // A repeat of 3 means three rounds in total, not three more after the first: 3 * 3 notes.
    ASSERT_EQ(track.notes.size(), 9u);
    EXPECT_FLOAT_EQ(track.notes[0].beat, 2.0f);
    EXPECT_EQ(track.notes[0].midi_notes, std::vector<int>{72});
    EXPECT_FLOAT_EQ(track.notes[1].beats, 0.5f);
    EXPECT_EQ(track.notes[2].midi_notes, std::vector<int>{79});
    EXPECT_FLOAT_EQ(track.notes[3].beat, 4.0f) << "the second round";
    EXPECT_FLOAT_EQ(track.length_beats, 8.0f);
}

TEST(SynthParser, FileInstrumentsServeEveryClipAndAClipMayOverrideThem) {
    // An instrument may be one part or a list of parts, and both end up as a list. Clip b's own
    // lead replaces the file's lead as a whole, while clip a still gets the square one.
    const SynthParseResult result = SynthParser::Parse(R"({
        "instruments": {"lead": {"wave": "square"}},
        "clips": [
            {"name": "a", "tracks": [{"instrument": "lead", "notes": "C4"}]},
            {"name": "b", "instruments": {"lead": [{"wave": "sine"}, {"wave": "noise"}]},
             "tracks": [{"instrument": "lead", "notes": "C4"}]}]})");
    ASSERT_TRUE(result.errors.empty()) << result.errors.front();
    ASSERT_EQ(result.clips.size(), 2u);
    EXPECT_EQ(result.clips[0].instruments.at("lead").at(0).wave, Waveform::Square);
    EXPECT_EQ(result.clips[1].instruments.at("lead").size(), 2u);
}

struct BadCase {
    const char* label;
    std::string text;
    // The whole message, compared for equality, including the path to the fault such as
    // parts[0].wave.
    const char* message;
};

class SynthParserBadDefinition : public ::testing::TestWithParam<BadCase> {};

TEST_P(SynthParserBadDefinition, IsLeftOutWithTheReason) {
    const SynthParseResult result = SynthParser::Parse(GetParam().text);
    EXPECT_TRUE(result.clips.empty());
    // Exactly one error is expected, so a single mistake must not set off further messages.
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_EQ(result.errors[0], GetParam().message);
}

// A valid list of parts for the cases whose mistake lies elsewhere in the clip; without it they
// would also lack any sound.
const std::string PART = R"("parts": [{"wave": "sine"}])";

// The large cases go just past a limit. Five patterns of 5000 notes make 25,000 in one round,
// before any repeat counts. Thirty notes repeated 1000 times make 30,000, which is refused for the
// clip as a whole. The chord is one entry with 20,001 pitches, so the limit of 20,000 counts
// pitches and not entries. The parts list has 64 entries and one more.
INSTANTIATE_TEST_SUITE_P(
    Cases, SynthParserBadDefinition,
    ::testing::Values(
        BadCase{"UnknownKey", OneClip(R"("parts": [{"wave": "sine", "atack": 1}])"),
                "clip 'c': parts[0]: unknown key 'atack'"},
        BadCase{"UnknownWave", OneClip(R"("parts": [{"wave": "sinus"}])"),
                "clip 'c': parts[0].wave: unknown value 'sinus'"},
        BadCase{"WrongType", OneClip(R"("parts": [{"duration": "long"}])"),
                "clip 'c': parts[0].duration: must be a number"},
        BadCase{"OutOfRange", OneClip(R"("parts": [{"envelope": {"sustain": 1.5}}])"),
                "clip 'c': parts[0].envelope.sustain: must be between 0 and 1"},
        BadCase{"BadNoteName", OneClip(R"("parts": [{"note": "H4"}])"),
                "clip 'c': parts[0].note: not a note name like \"C4\" or \"F#3\""},
        BadCase{"FrequencyAndNote", OneClip(R"("parts": [{"note": "A4", "frequency": 440}])"),
                "clip 'c': parts[0].note: give either a frequency or a note"},
        BadCase{"PeakAndVolume", OneClip(R"("peak": 0.5, "volume": 0.5, )" + PART),
                "clip 'c': peak: give either a volume or a peak"},
        BadCase{"OddSampleRate", OneClip(R"("sample_rate": 48000, )" + PART),
                "clip 'c': sample_rate: must be 11025, 22050 or 44100"},
        BadCase{"Nothing", OneClip(R"("duration": 1)"), "clip 'c': has neither parts nor tracks"},
        BadCase{"NoName", R"({"clips": [{"parts": [{"wave": "sine"}]}]})", "clips[0]: needs a \"name\""},
        BadCase{"UnknownInstrument", OneClip(R"("tracks": [{"instrument": "lute", "notes": "C4"}])"),
                "clip 'c': tracks[0].instrument: no instrument named 'lute'"},
        BadCase{"InstrumentSetsPitch", OneClip(R"("instruments": {"x": {"frequency": 200}}, "parts": [{}])"),
                "clip 'c': instruments.x.frequency: is set by the notes in an instrument"},
        BadCase{"BadToken", Song(R"("notes": "C4 X9")"),
                "clip 'c': tracks[0].notes: 'X9' is not a note name or r"},
        BadCase{"BadLength", Song(R"("notes": "C4:0")"),
                "clip 'c': tracks[0].notes: '0' is not a length in beats above 0"},
        BadCase{"NoPattern", Song(R"("notes": "@verse")"),
                "clip 'c': tracks[0].notes: no pattern named 'verse'"},
        BadCase{"HalfARepeat", Song(R"("repeat": 1.5, "notes": "C4")"),
                "clip 'c': tracks[0].repeat: must be a whole number"},
        BadCase{"NoNotes", Song(R"("volume": 1)"), "clip 'c': tracks[0].notes: is missing"},
        BadCase{
            "NotesByTheBillion",
            OneClip(R"("instruments": {"lead": {}}, "patterns": {"p": ")" + Repeated("C4 ", 5000) +
                    R"("}, "tracks": [{"instrument": "lead", "repeat": 1000, "notes": "@p @p @p @p @p"}])"),
            "clip 'c': tracks[0].notes: has more than 20000 notes"},
        BadCase{"RepeatsPastTheNotes", Song(R"("repeat": 1000, "notes": ")" + Repeated("C4 ", 30) + R"(")"),
                "clip 'c': tracks[0].notes: the clip has more than 20000 notes"},
        BadCase{"ChordOfThousands", Song(R"("notes": ")" + Repeated("C4+", 20000) + R"(C4")"),
                "clip 'c': tracks[0].notes: the clip has more than 20000 notes"},
        BadCase{"PartsByTheHundred", OneClip(R"("parts": [)" + Repeated("{}, ", 64) + "{}]"),
                "clip 'c': parts: has more than 64 parts"},
        BadCase{"ClipsNotAList", R"({"clips": {}})", "clips: must be a list of clip definitions"},
        BadCase{"UnknownFileKey", R"({"clip": []})", "unknown key 'clip'"}),
    [](const auto& test_case) { return std::string(test_case.param.label); });

TEST(SynthParser, ABadDefinitionLeavesTheOthersOfItsFile) {
    const SynthParseResult result = SynthParser::Parse(R"({"clips": [
        {"name": "good", "parts": [{"wave": "sine"}]},
        {"name": "bad", "parts": [{"wave": "sine", "volume": -1}]},
        {"name": "also_good", "parts": [{"wave": "noise"}]}]})");
    // The good clips keep their order in the file, with the bad one between them left out.
    ASSERT_EQ(result.clips.size(), 2u);
    EXPECT_EQ(result.clips[0].name, "good");
    EXPECT_EQ(result.clips[1].name, "also_good");
    EXPECT_EQ(result.errors,
              std::vector<std::string>{"clip 'bad': parts[0].volume: must be between 0 and 4"});
}

TEST(SynthParser, MalformedJsonIsOneErrorWithTheSpot) {
    // The comma before the closing brace on the second line is what breaks the JSON. The text
    // can't be read as a whole, so there are no clips, and the one error has to name that line.
    const SynthParseResult result = SynthParser::Parse("{\"clips\": [\n  {\"name\": \"x\",}\n]}");
    EXPECT_TRUE(result.clips.empty());
    ASSERT_EQ(result.errors.size(), 1u);
    EXPECT_NE(result.errors[0].find("line 2"), std::string::npos) << result.errors[0];
}
} // namespace
