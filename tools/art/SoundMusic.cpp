/*
 * Composes a sixteen-bar background loop from synthesized notes. mainLoop() walks the melody and
 * chord tables bar by bar, and the bar functions turn beats and semitones into notes added to a
 * Synth. The melody has a Synth of its own so that the echo touches nothing else; it is then mixed
 * into the accompaniment and the whole is folded to the exact loop length.
 */
#include "SoundMusic.h"

#include <vector>

namespace art {
namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr double kBar = 4 * kBeat;
constexpr double kEighth = kBeat / 2;
// Lies far below the pitches in the tables, the lowest of which is -31, so it cannot be mistaken
// for a note.
constexpr int kRest = -100;

struct Step {
  int pitch;  // semitones from C5, or kRest
  int eighths;
};

struct Chord {
  int bass;                // the bass root, semitones from C5
  std::vector<int> tones;  // the voicing, semitones from C5
};

// Sixteen bars: a bright first half and an answering second half that leads back to the start.
const std::vector<std::vector<Step>>& melody() {
  // The steps of each bar add up to eight eighths. A longer bar would run into the next one, since
  // mainLoop() starts every bar at its own fixed time.
  static const std::vector<std::vector<Step>> bars = {
      {{4, 2}, {7, 2}, {12, 3}, {11, 1}},           {{14, 2}, {11, 2}, {7, 4}},
      {{9, 2}, {12, 2}, {16, 3}, {14, 1}},          {{12, 2}, {9, 2}, {5, 4}},
      {{4, 1}, {5, 1}, {7, 2}, {4, 2}, {0, 2}},     {{2, 2}, {7, 2}, {11, 2}, {14, 2}},
      {{12, 2}, {9, 1}, {7, 1}, {5, 2}, {9, 2}},    {{7, 5}, {kRest, 1}, {11, 1}, {12, 1}},
      {{16, 3}, {14, 1}, {12, 2}, {9, 2}},          {{12, 3}, {9, 1}, {5, 4}},
      {{7, 2}, {12, 2}, {16, 2}, {19, 2}},          {{17, 2}, {14, 2}, {11, 4}},
      {{9, 1}, {11, 1}, {12, 2}, {16, 2}, {12, 2}}, {{9, 2}, {12, 2}, {17, 4}},
      {{17, 2}, {16, 2}, {14, 2}, {9, 2}},          {{11, 2}, {14, 2}, {7, 3}, {kRest, 1}},
  };
  return bars;
}

const std::vector<Chord>& chords() {
  const Chord c{-24, {-12, -8, -5}}, g{-29, {-13, -10, -5}}, am{-27, {-12, -8, -3}}, f{-31, {-12, -7, -3}},
      dm{-22, {-10, -7, -3}};
  // mainLoop() indexes this table with the melody's bar number, so it must have at least as many
  // bars.
  static const std::vector<Chord> bars = {c, g, am, f, c, g, f, g, am, f, c, g, am, f, dm, g};
  return bars;
}

// A mellow lead: a triangle doubled by a soft, filtered square.
void lead(Synth& s, double start, double length, int note) {
  const double hz = pitch(note);
  s.add(tone(start, length, hz, Wave::kTriangle, 0.6).shape(0.01, 0.6, 0.05).vibrato(5, 0.08));
  s.add(tone(start, length, hz, Wave::kSquare, 0.25).shape(0.01, 0.9, 0.05).filtered(Filter::kLowPass, 2800, 1200));
}

void melodyBar(Synth& s, double barStart, const std::vector<Step>& bar) {
  double at = barStart;
  for (const Step& step : bar) {
    const double length = step.eighths * kEighth;
    // Sounding 92 percent of the step leaves a short gap between neighbours: a step of 0.5 s
    // sounds for 0.46 s. A rest only moves the time on.
    if (step.pitch != kRest) lead(s, at, length * 0.92, step.pitch);
    at += length;
  }
}

// Root on one and three, a skip up to the octave and back through the fifth.
void bassBar(Synth& s, double barStart, int root) {
  // Each row holds the start in beats, the length in beats and the semitones above the root: {3,
  // 0.4, 7} starts 1.5 s into the bar and sounds for 0.2 s.
  const double hits[][3] = {{0, 0.9, 0}, {1.5, 0.4, 0}, {2, 0.9, 12}, {3, 0.4, 7}, {3.5, 0.4, 12}};
  for (const auto& hit : hits) {
    const double hz = pitch(root + static_cast<int>(hit[2]));
    const double start = barStart + hit[0] * kBeat;
    s.add(tone(start, hit[1] * kBeat, hz, Wave::kTriangle, 0.35).shape(0.005, 0.8, 0.03));
    s.add(tone(start, hit[1] * kBeat, hz, Wave::kSine, 0.3).shape(0.005, 0.8, 0.03));
  }
}

// Plucked chords on the off-beats over a quiet held pad.
void chordBar(Synth& s, double barStart, const std::vector<int>& tones) {
  for (int beat = 0; beat < 4; ++beat) {
    for (int note : tones) {
      const double at = barStart + beat * kBeat + kEighth;
      s.add(tone(at, 0.22, pitch(note), Wave::kTriangle, 0.16).shape(0.003, 3, 0.02));
    }
  }
  for (int note : tones) {
    s.add(
        tone(barStart, kBar, pitch(note), Wave::kSaw, 0.06).shape(0.25, 0.3, 0.3).filtered(Filter::kLowPass, 900, 700));
  }
}

void drumBar(Synth& s, double barStart) {
  for (int beat : {0, 2}) {
    s.add(slide(barStart + beat * kBeat, 0.18, 130, 45, Wave::kSine, 0.6).shape(0.002, 1.8, 0.02));
  }
  for (int beat : {1, 3}) {
    const double at = barStart + beat * kBeat;
    // The pitch of 0 has no effect: noise ignores the phase, so the filter alone sets its colour.
    s.add(tone(at, 0.14, 0, Wave::kNoise, 0.35).shape(0.001, 2.5, 0.02).filtered(Filter::kBandPass, 1800, 1800, 0.8));
    s.add(slide(at, 0.08, 200, 160, Wave::kTriangle, 0.25).shape(0.001, 2, 0.01));
  }
  for (int eighth = 0; eighth < 8; ++eighth) {
    s.add(tone(barStart + eighth * kEighth, 0.03, 0, Wave::kNoise, eighth % 2 ? 0.12 : 0.2)
              .shape(0.001, 2, 0.005)
              .filtered(Filter::kHighPass, 7000, 7000));
  }
}

void mainLoop(Synth& s) {
  Synth voice;
  const auto& tune = melody();
  const auto& harmony = chords();
  for (size_t bar = 0; bar < tune.size(); ++bar) {
    const double at = bar * kBar;
    melodyBar(voice, at, tune[bar]);
    bassBar(s, at, harmony[bar].bass);
    chordBar(s, at, harmony[bar].tones);
    drumBar(s, at);
  }
  // The delay is three eighths, 0.75 s, so the repeats stay on the eighth grid. This must come
  // before loopAt(), which folds the tail past 32 s onto the opening bars.
  voice.echo(3 * kEighth, 0.3, 0.22);
  s.mix(voice, 1.0);
  s.loopAt(tune.size() * kBar);
}

}  // namespace

std::vector<SoundRecipe> SoundMusic::all() { return {{"game_res/sound/bgm/bgm_main", 0.72, mainLoop}}; }

}  // namespace art
