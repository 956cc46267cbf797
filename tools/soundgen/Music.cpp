// The music: small written compositions (melody, chords, bass and soft
// percussion) played by the synthesised instruments. Each track ends where
// it began and carries its own reverb tail over into its start, so it loops
// without a seam.

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Instruments.h"
#include "Sounds.h"

namespace snd {

namespace {

// Turns a chord name into note numbers, root first and unsorted by octave placement; RenderSection
// relies on element 0 being the root when it writes the bass line.
std::vector<int> ChordNotes(const std::string& name) {
  // Root (octave 3), quality and an optional seventh.
  size_t i = 1;
  std::string root = name.substr(0, 1);
  if (i < name.size() && (name[i] == 'b' || name[i] == '#')) root += name[i++];
  int r = ParseNote(root + "3");
  std::string q = name.substr(i);
  std::vector<int> iv;
  // Longer names are tested before their prefixes: "m" would also match "maj7" and "m7". A suffix
  // that matches nothing, including an empty one, gives a major triad, so a mistyped quality
  // raises no error.
  if (q.rfind("maj7", 0) == 0)
    iv = {0, 4, 7, 11};
  else if (q.rfind("m7", 0) == 0)
    iv = {0, 3, 7, 10};
  else if (q.rfind("m", 0) == 0)
    iv = {0, 3, 7};
  else if (q.rfind("7", 0) == 0)
    iv = {0, 4, 7, 10};
  else if (q.rfind("sus", 0) == 0)
    iv = {0, 5, 7};
  else if (q.rfind("add9", 0) == 0)
    iv = {0, 4, 7, 14};
  else
    iv = {0, 4, 7};
  std::vector<int> notes;
  for (int k : iv) notes.push_back(r + k);
  return notes;
}

// The chord's tones placed close around centre, for smooth voice leading.
std::vector<int> Voicing(const std::vector<int>& chord, int centre) {
  // Each tone moves by whole octaves on its own, up to three either way, to land nearest centre.
  // Around 62, {53, 57, 60} becomes {57, 60, 65}: 53 rises to 65, which is 3 away instead of 9,
  // and the sort restores low-to-high order for callers that index the result.
  std::vector<int> out;
  for (int n : chord) {
    int best = n;
    for (int o = -36; o <= 36; o += 12) {
      if (std::abs(n + o - centre) < std::abs(best - centre)) best = n + o;
    }
    out.push_back(best);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Both times are in beats, and beat counts from the start of the song, not of the section.
struct MelodyNote {
  int midi;
  double beat, dur;
};

// Bars are separated by "|"; each must fill exactly beatsPerBar beats.
std::vector<MelodyNote> ParseMelody(const std::string& text, double startBeat, int beatsPerBar) {
  std::vector<MelodyNote> out;
  // The added bar line makes the last bar go through the length check too. Text must therefore not
  // end in its own "|", which would leave an empty bar and throw.
  std::stringstream in(text + " |");
  std::string tok;
  double beat = startBeat, barStart = startBeat;
  while (in >> tok) {
    if (tok == "|") {
      if (std::fabs(beat - barStart - beatsPerBar) > 1e-6) {
        throw std::runtime_error("a bar of \"" + text + "\" has " + std::to_string(beat - barStart) + " beats");
      }
      barStart = beat;
      continue;
    }
    size_t colon = tok.find(':');
    if (colon == std::string::npos) throw std::runtime_error("bad melody token " + tok);
    double dur = std::stod(tok.substr(colon + 1));
    int midi = ParseNote(tok.substr(0, colon));
    // A negative number from ParseNote adds no note, but its duration still moves beat forward, so
    // a rest such as the last beat of "C5:3 r:1" keeps the following notes in place.
    if (midi >= 0) out.push_back({midi, beat, dur});
    beat += dur;
  }
  return out;
}

// Stabs is written for bars of four beats and Waltz for bars of three, as their note positions are
// fixed; Sustain and Arp follow beatsPerBar.
enum class Comp { Stabs, Sustain, Arp, Waltz };
enum class Lead { None, Flute, Kalimba, Celesta, Marimba };

struct Section {
  // The number of chords sets the section's length. A melody should have the same number of bars,
  // because nothing compares the two and extra bars would sound over the next section.
  std::vector<std::string> chords;  // one per bar
  std::string melody;
  Lead lead = Lead::None;
  // Doubled notes are made inside the lead's loop, so this has no effect without a lead and a
  // melody.
  Lead doubling = Lead::None;  // an octave up
  Comp comp = Comp::Stabs;
  double drums = 0;      // 0 none .. 1 full
  bool counter = false;  // a mallet arpeggio over the chords
};

// Collects sections, then mixes them all into one buffer and folds that into a loop. Call Add for
// each section in playing order, then Render once: out keeps the finished mix, so a second call
// would play the song on top of it.
class Song {
 public:
  Song(double _bpm, int _beatsPerBar, uint64_t seed) : bpm(_bpm), beatsPerBar(_beatsPerBar), rng(seed) {}

  void Add(const Section& s) { sections.push_back(s); }

  Buffer Render(double reverbRoom, double reverbWet) {
    double bar = 0;
    for (const Section& s : sections) {
      RenderSection(s, bar);
      bar += s.chords.size();
    }
    // The loop length comes from the bar count alone, not from where the sound stops. Morning Lawn
    // has 40 bars of 4 beats at 96 a minute, which makes 160 beats or 100 s.
    size_t length = Samples(Seconds(bar * beatsPerBar));
    out.Grow(length + Samples(4.0));
    // Reverb runs on the long buffer before the fold, so its own tail is carried round to the
    // start as well.
    Reverb rev(reverbRoom, 0.35, 0.9);
    rev.Process(out, reverbWet, 1.0);
    // Fold the tail past the end over the start, so that the loop is seamless.
    Buffer loop(length);
    // Frames before length map to themselves and later ones wrap to the beginning, where they add
    // to what is there. A song needs at least one chord, or length is 0 and the modulo divides by
    // zero.
    for (size_t i = 0; i < out.Frames(); ++i) {
      size_t j = i % length;
      loop.l[j] += out.l[i];
      loop.r[j] += out.r[i];
    }
    return loop;
  }

 private:
  double Seconds(double beats) const { return beats * 60.0 / bpm; }

  // Each sound is shifted by up to 4 ms either way, so layers on the same beat do not start in
  // lockstep. The clamp matters for the first beat, where the shift could put the start before
  // zero.
  void Place(const Mono& m, double beat, double gain, double pan) {
    double jitter = rng.Uniform(-0.004, 0.004);
    double t = std::max(0.0, Seconds(beat) + jitter);
    out.Mix(m, Samples(t), gain, pan);
  }

  // Lead::None gives an empty signal.
  Mono Play(Lead lead, int midi, double dur, double vel) {
    double f = NoteFreq(midi);
    switch (lead) {
      case Lead::Flute: return Flute(f, dur, vel, rng.White() * 1e6 + 7);
      case Lead::Kalimba: return Kalimba(f, dur, vel);
      case Lead::Celesta: return Celesta(f, dur, vel);
      case Lead::Marimba: return Marimba(f, dur, vel);
      case Lead::None: break;
    }
    return {};
  }

  // Writes one section into out, starting at bar firstBar: first the whole melody, then pad, keys,
  // bass, counter melody and percussion chord by chord, one chord to a bar.
  void RenderSection(const Section& s, double firstBar) {
    double b0 = firstBar * beatsPerBar;
    double spb = 60.0 / bpm;
    // Lead melody, with a touch of expression on the long notes.
    if (s.lead != Lead::None && !s.melody.empty()) {
      for (const MelodyNote& n : ParseMelody(s.melody, b0, beatsPerBar)) {
        // The first beat of a bar gets an accent of 0.08, so it lands between 0.82 and 0.94, the
        // others between 0.74 and 0.86. The remainder can be taken from the song's beat because
        // each section starts on a bar line.
        double vel = 0.8 + rng.Uniform(-0.06, 0.06) + (std::fmod(n.beat, beatsPerBar) < 0.01 ? 0.08 : 0);
        double g = s.lead == Lead::Flute ? 0.34 : 0.42;
        Place(Play(s.lead, n.midi, n.dur * spb * 0.95, vel), n.beat, g, -0.1);
        if (s.doubling != Lead::None) {
          // The doubling sounds a hundredth of a beat late, softer, and on the other side of the
          // stereo field, so it colours the lead without covering it.
          Place(Play(s.doubling, n.midi + 12, n.dur * spb * 0.9, vel * 0.8), n.beat + 0.01, 0.16, 0.35);
        }
      }
    }
    // Each section starts its voicings around 62 again; from then on the centre follows the
    // chords.
    int centre = 62;
    for (size_t k = 0; k < s.chords.size(); ++k) {
      double bb = b0 + k * beatsPerBar;
      std::vector<int> chord = ChordNotes(s.chords[k]);
      std::vector<int> voiced = Voicing(chord, centre);
      // Pad underneath everything.
      std::vector<double> pf;
      // The pad is voiced around a fixed 57, apart from the moving centre of the keys.
      for (int n : Voicing(chord, 57)) pf.push_back(NoteFreq(n));
      // Holding the pad for 2% more than the bar makes it overlap the next one, so no gap opens
      // between chords. The seed comes from the beat, so bars start with different oscillator
      // phases.
      Place(Pad(pf, Seconds(beatsPerBar) * 1.02, 0.5, static_cast<uint64_t>(bb * 13 + 1)), bb, 0.16, 0.0);
      // Keys.
      auto chordAt = [&](double beat, double dur, double vel) {
        for (size_t v = 0; v < voiced.size(); ++v) {
          // The notes are rolled from low to high, 0.012 beats apart. The fourth note of a seventh
          // chord comes 0.036 beats late, about 22 ms at 96 beats a minute.
          double spread = v * 0.012;
          Place(EPiano(NoteFreq(voiced[v]), Seconds(dur), vel), bb + beat + spread, 0.13, -0.3 + 0.2 * v);
        }
      };
      switch (s.comp) {
        case Comp::Stabs:
          chordAt(0, 1.4, 0.62);
          chordAt(2.5, 1.3, 0.5);
          break;
        case Comp::Sustain: chordAt(0, beatsPerBar - 0.2, 0.55); break;
        case Comp::Arp:
          for (int e = 0; e < beatsPerBar * 2; ++e) {
            // The arpeggio climbs the chord once, then stays an octave higher. In four-beat bars
            // {57, 60, 65} gives 57, 60, 65, 69, 72, 77, 69, 72.
            int n = voiced[e % voiced.size()] + (e >= static_cast<int>(voiced.size()) ? 12 : 0);
            Place(EPiano(NoteFreq(n), Seconds(0.9), 0.45), bb + e * 0.5, 0.12, -0.2 + 0.1 * (e % 4));
          }
          break;
        case Comp::Waltz: {
          std::vector<int> harp = Voicing(chord, 55);
          int pattern[] = {0, 1, 2, 3, 2, 1};
          for (int e = 0; e < 6; ++e) {
            int idx = pattern[e];
            // A triad has no fourth tone for index 3, so its lowest note is used an octave up:
            // {52, 55, 60} plays 52, 55, 60, 64, 60, 55.
            int n = idx < static_cast<int>(harp.size()) ? harp[idx] : harp[0] + 12;
            Place(Pluck(NoteFreq(n), Seconds(1.2), 0.55, 0.35, static_cast<uint64_t>(bb * 31 + e)), bb + e * 0.5, 0.2,
                  0.25);
          }
          break;
        }
      }
      // The next chord is voiced around this one's middle note, so the keys move by small steps.
      // This must come after the voicing above, which still needs the old centre.
      centre = voiced[voiced.size() / 2];
      // Bass.
      int root = chord[0] - 12;
      // Roots below 38 go up an octave to keep the bass from getting too low: 36 becomes 48, while
      // 38 stays.
      if (root < 38) root += 12;
      if (beatsPerBar == 3) {
        Place(Bass(NoteFreq(root), Seconds(2.6), 0.8), bb, 0.4, 0.0);
      } else {
        Place(Bass(NoteFreq(root), Seconds(1.4), 0.85), bb, 0.4, 0.0);
        Place(Bass(NoteFreq(root + 7), Seconds(0.9), 0.7), bb + 2, 0.36, 0.0);
        // The last chord of a section does not look into the next section; it treats its own root
        // as the target.
        int next = k + 1 < s.chords.size() ? ChordNotes(s.chords[k + 1])[0] - 12 : root;
        if (next < 38) next += 12;
        // The last half beat leads into the next root, from a semitone below when the line rises
        // and from two semitones above otherwise. From 41 to 46 it plays 45, and from 48 to 41 it
        // plays 43.
        int approach = next + (next > root ? -1 : 2);
        Place(Bass(NoteFreq(approach), Seconds(0.45), 0.6), bb + 3.5, 0.32, 0.0);
      }
      // Counter melody: a mallet arpeggio high up.
      if (s.counter) {
        std::vector<int> hi = Voicing(chord, 79);
        // Only the three lowest tones are used, so the highest one of a four-note voicing is left
        // out.
        int order[] = {0, 1, 2, 1, 0, 2, 1, 2};
        for (int e = 0; e < beatsPerBar * 2; ++e) {
          int n = hi[order[e % 8] % hi.size()];
          Place(Marimba(NoteFreq(n), Seconds(0.4), 0.5 + (e % 2 ? 0 : 0.1)), bb + e * 0.5, 0.12, 0.45);
        }
      }
      // Percussion.
      if (s.drums > 0) {
        double d = s.drums;
        // Seeds are 28 apart between four-beat bars and the offsets below reach only 20, so no two
        // noise hits share a seed there.
        uint64_t seed = static_cast<uint64_t>(bb * 7 + 3);
        if (beatsPerBar == 4) {
          Place(Kick(0.9), bb, 0.42 * d, 0);
          Place(Kick(0.7), bb + 2, 0.34 * d, 0);
          Place(Brush(0.8, seed), bb + 1, 0.2 * d, 0.15);
          Place(Brush(0.8, seed + 1), bb + 3, 0.2 * d, 0.15);
          for (int e = 0; e < 8; ++e) {
            // Off-beat shakers come 0.07 beats late, about 44 ms at 96 beats a minute, and are hit
            // harder than those on the beat.
            double swing = (e % 2) ? 0.07 : 0;
            Place(Shaker(e % 2 ? 0.9 : 0.55, seed + 10 + e), bb + e * 0.5 + swing, 0.14 * d, -0.35);
          }
          // The rim marks the end of each group of four bars, counted from the start of the
          // section.
          if (k % 4 == 3) Place(Rim(0.7, seed + 20), bb + 3.5, 0.14 * d, 0.2);
        } else {
          Place(Kick(0.7), bb, 0.3 * d, 0);
          Place(Shaker(0.7, seed), bb + 1, 0.14 * d, -0.3);
          Place(Shaker(0.6, seed + 1), bb + 2, 0.12 * d, -0.3);
          Place(Shaker(0.4, seed + 2), bb + 2.5, 0.09 * d, -0.3);
        }
      }
    }
  }

  double bpm;
  int beatsPerBar;
  // Shared by the note timing and the melody's velocities, and drawn in rendering order, so adding
  // or removing a note changes the small variations of those after it.
  Noise rng;
  Buffer out;
  std::vector<Section> sections;
};

// "Morning Lawn": F major, 96 beats a minute, a flute over keys and brushes.
Buffer MorningLawn() {
  Song song(96, 4, 11);
  std::vector<std::string> a = {"F", "Am", "Bb", "C", "F", "Dm", "Gm7", "C7"};
  std::vector<std::string> b = {"Dm", "Bb", "F", "C", "Dm", "Bb", "Gm7", "C7"};
  std::string melodyA =
      "C5:1 A4:0.5 C5:0.5 F5:1.5 E5:0.5 | E5:1 C5:1 A4:1.5 G4:0.5 | F4:1 Bb4:1 D5:1 C5:0.5 Bb4:0.5 | "
      "A4:1 G4:1 C5:2 | C5:1 A4:0.5 C5:0.5 F5:1 G5:0.5 A5:0.5 | F5:1.5 D5:0.5 A4:2 | "
      "Bb4:1 D5:0.5 F5:0.5 E5:1 D5:0.5 Bb4:0.5 | C5:2 Bb4:1 G4:1";
  // The first five bars repeat melodyA; the last three take a different turn.
  std::string melodyA2 =
      "C5:1 A4:0.5 C5:0.5 F5:1.5 E5:0.5 | E5:1 C5:1 A4:1.5 G4:0.5 | F4:1 Bb4:1 D5:1 C5:0.5 Bb4:0.5 | "
      "A4:1 G4:1 C5:2 | C5:1 A4:0.5 C5:0.5 F5:1 G5:0.5 A5:0.5 | Bb5:1.5 A5:0.5 F5:2 | "
      "D5:1 F5:0.5 E5:0.5 D5:1 C5:0.5 Bb4:0.5 | A4:1 G4:1 E4:1 G4:1";
  std::string melodyB =
      "A5:1.5 F5:0.5 D5:2 | D5:1 F5:1 Bb4:2 | A4:1 C5:1 F5:1.5 E5:0.5 | G5:2 E5:1 C5:1 | "
      "A5:1.5 F5:0.5 D5:1 E5:1 | F5:1 D5:1 Bb4:1 C5:1 | D5:1 Bb4:1 G4:1 A4:1 | C5:3 r:1";
  std::string outro = "C5:2 A4:2 | D5:2 Bb4:2 | A4:2 G4:1 F4:1 | F4:4";
  // The opening has no melody or drums and starts on F, the chord that the closing section ends
  // on, so the loop point falls within one harmony.
  song.Add({{"F", "Bb", "F", "C"}, "", Lead::None, Lead::None, Comp::Arp, 0.0, false});
  song.Add({a, melodyA, Lead::Flute, Lead::None, Comp::Stabs, 0.8, false});
  song.Add({a, melodyA2, Lead::Flute, Lead::None, Comp::Stabs, 1.0, true});
  song.Add({b, melodyB, Lead::Kalimba, Lead::None, Comp::Sustain, 0.6, false});
  song.Add({a, melodyA, Lead::Flute, Lead::Celesta, Comp::Stabs, 1.0, true});
  song.Add({{"F", "Bb", "F", "F"}, outro, Lead::Flute, Lead::None, Comp::Arp, 0.35, false});
  return song.Render(0.84, 0.3);
}

// "Nap in the Sun": C major waltz, 84 beats a minute, kalimba over a harp.
Buffer NapInTheSun() {
  // Three beats to a bar also select the single long bass note and the lighter percussion in
  // RenderSection, and they fit the six half-beat notes of Comp::Waltz.
  Song song(84, 3, 23);
  std::vector<std::string> a = {"C", "Em", "F", "C", "Am", "Dm", "G", "G7"};
  // Same as a except for the last bar, which settles on C where a ends with G7 leading onward.
  std::vector<std::string> a2 = {"C", "Em", "F", "C", "Am", "Dm", "G", "C"};
  std::vector<std::string> b = {"F", "G", "Em", "Am", "Dm", "G", "C", "C"};
  std::string melodyA =
      "E5:1 G5:1 E5:1 | D5:1.5 C5:0.5 B4:1 | A4:1 C5:1 F5:1 | E5:2 G4:1 | A4:1 C5:1 E5:1 | "
      "F5:1.5 E5:0.5 D5:1 | B4:1 D5:1 G5:1 | F5:2 D5:1";
  std::string melodyA2 =
      "E5:1 G5:1 E5:1 | D5:1.5 C5:0.5 B4:1 | A4:1 C5:1 F5:1 | E5:2 G4:1 | A4:1 C5:1 E5:1 | "
      "F5:1.5 E5:0.5 D5:1 | D5:1 B4:1 G4:1 | C5:3";
  std::string melodyB =
      "A5:1.5 G5:0.5 F5:1 | G5:1 F5:1 D5:1 | E5:1.5 D5:0.5 B4:1 | C5:1 E5:1 A5:1 | "
      "F5:1 E5:1 D5:1 | B4:1 D5:1 G5:1 | E5:1.5 D5:0.5 C5:1 | G4:1 C5:2";
  std::string outro = "A4:1 C5:1 F5:1 | D5:1 B4:1 G4:1 | E4:1 G4:1 C5:1 | C5:3";
  song.Add({{"C", "F", "C", "G"}, "", Lead::None, Lead::None, Comp::Waltz, 0.0, false});
  song.Add({a, melodyA, Lead::Kalimba, Lead::None, Comp::Waltz, 0.5, false});
  song.Add({a2, melodyA2, Lead::Kalimba, Lead::Celesta, Comp::Waltz, 0.7, false});
  song.Add({b, melodyB, Lead::Flute, Lead::None, Comp::Waltz, 0.7, false});
  song.Add({a2, melodyA2, Lead::Kalimba, Lead::Celesta, Comp::Waltz, 0.8, true});
  song.Add({{"F", "G", "C", "C"}, outro, Lead::Kalimba, Lead::None, Comp::Waltz, 0.3, false});
  return song.Render(0.86, 0.34);
}

// "Pond Stroll": G major, 104 beats a minute, marimba and flute, light and bouncy.
Buffer PondStroll() {
  Song song(104, 4, 37);
  std::vector<std::string> a = {"G", "Em", "C", "D", "G", "Em", "Am", "D7"};
  std::vector<std::string> b = {"C", "D", "Bm", "Em", "C", "D", "G", "G"};
  std::string melodyA =
      "D5:0.5 B4:0.5 G4:1 B4:1 D5:1 | E5:1.5 D5:0.5 B4:2 | C5:1 E5:1 G5:1 E5:1 | "
      "D5:3 r:1 | D5:0.5 B4:0.5 G4:1 B4:1 D5:1 | G5:1.5 F#5:0.5 E5:2 | "
      "C5:1 E5:0.5 D5:0.5 C5:1 A4:1 | A4:2 F#4:1 r:1";
  std::string melodyB =
      "E5:1 G5:1 E5:1 C5:1 | F#5:1.5 E5:0.5 D5:2 | D5:1 F#5:1 B4:2 | E5:2 G4:2 | "
      "E5:1 G5:1 E5:1 C5:1 | A5:1.5 G5:0.5 F#5:2 | G5:1 D5:1 B4:1 D5:1 | G4:3 r:1";
  // Drums enter at a low level here, where the other two tracks open without them.
  song.Add({{"G", "C", "G", "D"}, "", Lead::None, Lead::None, Comp::Arp, 0.4, false});
  song.Add({a, melodyA, Lead::Marimba, Lead::None, Comp::Stabs, 0.9, false});
  song.Add({b, melodyB, Lead::Flute, Lead::None, Comp::Sustain, 0.7, false});
  song.Add({a, melodyA, Lead::Marimba, Lead::Celesta, Comp::Stabs, 1.0, true});
  song.Add({b, melodyB, Lead::Flute, Lead::Kalimba, Comp::Arp, 0.8, false});
  song.Add({{"C", "D", "G", "G"},
            "E5:2 C5:2 | F#5:2 D5:2 | G5:2 D5:1 B4:1 | G4:4",
            Lead::Marimba,
            Lead::None,
            Comp::Arp,
            0.3,
            false});
  return song.Render(0.82, 0.28);
}

}  // namespace

// Each entry holds a function, so a track is composed and rendered only when that function is
// called, not when the list is built. Normalize comes after Render because folding the tail over
// the start can change the levels.
std::vector<Clip> MusicClips() {
  return {
      {"Audio/Music/0", true,
       [] {
         Buffer b = MorningLawn();
         Normalize(b, 0.85);
         return b;
       },
       true},
      {"Audio/Music/1", true,
       [] {
         Buffer b = NapInTheSun();
         Normalize(b, 0.85);
         return b;
       },
       true},
      {"Audio/Music/2", true,
       [] {
         Buffer b = PondStroll();
         Normalize(b, 0.85);
         return b;
       },
       true},
  };
}

}  // namespace snd
