/*
 * Renders notes into one growing buffer of mono samples. For each sample of a note, add() works
 * out the gliding pitch, advances the phase, takes the wave's value, filters it, applies the
 * envelope and adds the result to what is already there. The other methods work on the finished
 * buffer, so their order matters: an echo has to come before loopAt() for its tail to be folded
 * in, and normalize() belongs last because the others change the peak.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace art {
namespace {

constexpr double kTwoPi = 2 * M_PI;

// The phase counts cycles, not radians, and may grow without limit because the stepped waves use
// only its fractional part. Only the bell looks at progress, and only noise draws from the
// generator.
double waveValue(Wave wave, double phase, double progress, std::minstd_rand& noise) {
  const double frac = phase - std::floor(phase);
  switch (wave) {
    case Wave::kSine:
      return std::sin(kTwoPi * phase);
    case Wave::kTriangle:
      return 4 * std::fabs(frac - 0.5) - 1;
    case Wave::kSquare:
      return frac < 0.5 ? 0.6 : -0.6;
    case Wave::kPulse:
      return frac < 0.25 ? 0.9 : -0.3;  // a quarter-duty pulse centred on zero
    case Wave::kSaw:
      return 0.8 * (2 * frac - 1);
    case Wave::kNoise:
      return std::uniform_real_distribution<double>(-1, 1)(noise);
    case Wave::kBell: {
      // A modulator at 3.5 times the pitch gives the metallic partials; they fade first.
      const double index = 2.2 * (1 - progress) * (1 - progress);
      return std::sin(kTwoPi * phase + index * std::sin(kTwoPi * 3.5 * phase));
    }
  }
  return 0;
}

// A state-variable filter in trapezoidal form: stable for every cutoff below half the rate.
class SweptFilter {
 public:
  // Keeps a reference, so the note must outlive the filter.
  explicit SweptFilter(const Note& note) : note_(note) {}

  double step(double in, double progress) {
    if (note_.filter == Filter::kNone) return in;
    const double cutoff = glide(note_.cutoffStartHz, note_.cutoffEndHz, progress);
    // The clamp stops at 19845 Hz, because the tangent grows without bound as the cutoff nears
    // half the rate.
    const double g = std::tan(M_PI * std::clamp(cutoff, 20.0, 0.45 * Synth::kRate) / Synth::kRate);
    // Damping is the inverse of resonance: 0.7 gives about 1.43, and a higher resonance rings
    // longer. The floor of 0.1 prevents a division by zero.
    const double k = 1 / std::max(0.1, note_.resonance);
    const double a1 = 1 / (1 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    // The two integrator states carry over to the next sample, so step() must run exactly once per
    // sample and in order.
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    switch (note_.filter) {
      case Filter::kLowPass:
        return v2;
      case Filter::kBandPass:
        return k * v1;
      case Filter::kHighPass:
        return in - k * v1 - v2;
      case Filter::kNone:
        break;
    }
    return in;
  }

  static double glide(double from, double to, double progress) {
    // An exponential glide needs two positive ends. Otherwise the start value holds, which lets
    // noise pass a pitch of 0. Halfway from 130 to 45 Hz the result is about 76 Hz, not the linear
    // 87.5.
    if (from <= 0 || to <= 0) return from;
    return from * std::pow(to / from, progress);
  }

 private:
  const Note& note_;
  double ic1_ = 0;
  double ic2_ = 0;
};

// Multiplies a linear attack, a power-curve fall and a linear release, so on a short note they may
// overlap. With a fall of 3 the middle of the note is at 0.125 of full level.
double envelope(const Note& note, double t, double progress) {
  const double attack = note.attack > 0 ? std::min(1.0, t / note.attack) : 1.0;
  const double release = note.release > 0 ? std::min(1.0, (note.length - t) / note.release) : 1.0;
  return attack * std::pow(1.0 - progress, note.fall) * std::max(0.0, release);
}

}  // namespace

Note& Note::shape(double attackSeconds, double fallPower, double releaseSeconds) {
  attack = attackSeconds;
  fall = fallPower;
  release = releaseSeconds;
  return *this;
}

Note& Note::vibrato(double hz, double semitones) {
  vibratoHz = hz;
  vibratoSemitones = semitones;
  return *this;
}

Note& Note::filtered(Filter type, double fromHz, double toHz, double q) {
  filter = type;
  cutoffStartHz = fromHz;
  cutoffEndHz = toHz;
  resonance = q;
  return *this;
}

Note tone(double start, double length, double hz, Wave wave, double gain) {
  return Note{start, length, hz, hz, wave, gain};
}

Note slide(double start, double length, double fromHz, double toHz, Wave wave, double gain) {
  return Note{start, length, fromHz, toHz, wave, gain};
}

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

void Synth::add(const Note& note) {
  // The start must not be negative, since it becomes an unsigned index.
  const size_t first = static_cast<size_t>(std::lround(note.start * kRate));
  const size_t count = static_cast<size_t>(std::lround(note.length * kRate));
  if (count == 0) return;
  if (samples_.size() < first + count) samples_.resize(first + count, 0.0f);
  // A fixed seed per note keeps the files reproducible while two noises never match.
  std::minstd_rand noise(static_cast<unsigned>(first * 31 + count + 7));
  SweptFilter filter(note);
  double phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double progress = static_cast<double>(i) / count;
    double hz = SweptFilter::glide(note.startHz, note.endHz, progress);
    if (note.vibratoHz > 0) hz *= std::pow(2.0, note.vibratoSemitones / 12 * std::sin(kTwoPi * note.vibratoHz * t));
    // The phase is summed step by step because the pitch changes within the note; multiplying the
    // current pitch by the time would make the wave jump.
    phase += hz / kRate;
    const double value = filter.step(waveValue(note.wave, phase, progress, noise), progress);
    samples_[first + i] += static_cast<float>(note.gain * envelope(note, t, progress) * value);
  }
}

void Synth::mix(const Synth& other, double gain) {
  if (samples_.size() < other.samples_.size()) samples_.resize(other.samples_.size(), 0.0f);
  for (size_t i = 0; i < other.samples_.size(); ++i) samples_[i] += static_cast<float>(gain * other.samples_[i]);
}

void Synth::echo(double delaySeconds, double feedback, double wet) {
  const size_t delay = static_cast<size_t>(std::lround(delaySeconds * kRate));
  if (delay == 0 || feedback <= 0 || feedback >= 1) return;
  // Counts the repeats until the feedback drops to one percent: 0.3 gives 3.8, rounded up to 4, so
  // the buffer grows by four delays. Feedback of 1 or more would never fade and is refused above.
  const size_t repeats = static_cast<size_t>(std::ceil(std::log(0.01) / std::log(feedback)));
  const size_t dryLength = samples_.size();
  samples_.resize(dryLength + delay * repeats, 0.0f);
  std::vector<float> line(samples_.size(), 0.0f);
  for (size_t i = delay; i < samples_.size(); ++i) {
    const float dry = i - delay < dryLength ? samples_[i - delay] : 0.0f;
    // The line holds only echoes: the first repeat arrives at full level, the next at 0.3 for a
    // feedback of 0.3, then 0.09. The samples stay dry until the loop below adds the line, scaled
    // by wet.
    line[i] = dry + static_cast<float>(feedback) * line[i - delay];
  }
  for (size_t i = 0; i < samples_.size(); ++i) samples_[i] += static_cast<float>(wet) * line[i];
}

void Synth::loopAt(double seconds) {
  const size_t length = static_cast<size_t>(std::lround(seconds * kRate));
  if (length == 0) return;
  if (samples_.size() < length) samples_.resize(length, 0.0f);
  // The modulo lets a tail longer than the loop wrap more than once. With a loop of 1000 samples,
  // sample 2300 lands on 300.
  for (size_t i = length; i < samples_.size(); ++i) samples_[i % length] += samples_[i];
  samples_.resize(length);
}

void Synth::normalize(double peak) {
  float loudest = 0;
  for (float s : samples_) loudest = std::max(loudest, std::fabs(s));
  // Silence has no peak to scale by and is left as it is.
  if (loudest <= 0) return;
  const float scale = static_cast<float>(peak / loudest);
  for (float& s : samples_) s *= scale;
}

}  // namespace art
