#pragma once

#include <vector>

namespace art {

enum class Wave { kSine, kTriangle, kSquare, kPulse, kSaw, kNoise, kBell };
enum class Filter { kNone, kLowPass, kBandPass, kHighPass };

// One voice: a wave whose pitch glides (exponentially) from startHz to endHz, shaped by an
// attack, a fall over the note and a short release, optionally through a sweeping filter.
struct Note {
  double start;  // seconds from the beginning of the sound
  double length;
  double startHz;
  double endHz;
  Wave wave;
  double gain;
  double attack = 0.005;
  double fall = 1.6;  // power of the decay across the note: 0 holds the level, 3 is a pluck
  double release = 0.01;
  double vibratoHz = 0;
  double vibratoSemitones = 0;
  Filter filter = Filter::kNone;
  double cutoffStartHz = 0;
  double cutoffEndHz = 0;
  double resonance = 0.7;  // 0.5 is soft, 4 rings

  Note& shape(double attackSeconds, double fallPower, double releaseSeconds);
  Note& vibrato(double hz, double semitones);
  Note& filtered(Filter type, double fromHz, double toHz, double q = 0.7);
};

// A note of one pitch.
Note tone(double start, double length, double hz, Wave wave, double gain);
// A note gliding between two pitches.
Note slide(double start, double length, double fromHz, double toHz, Wave wave, double gain);

// Mono samples mixed from notes at the device's rate; normalize() brings them into -1..1.
class Synth {
 public:
  static constexpr int kRate = 44100;

  void add(const Note& note);
  void mix(const Synth& other, double gain);
  // A feedback echo; the buffer grows by the echo's tail.
  void echo(double delaySeconds, double feedback, double wet);
  // Folds everything past `seconds` back onto the beginning, so that the sound loops without a seam.
  void loopAt(double seconds);
  // Scales the whole sound so that its loudest sample reaches `peak`.
  void normalize(double peak);

  const std::vector<float>& samples() const { return samples_; }
  double seconds() const { return static_cast<double>(samples_.size()) / kRate; }

 private:
  std::vector<float> samples_;
};

double noteHz(int semitonesFromA4);

}  // namespace art
