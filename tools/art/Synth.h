#pragma once

#include <string>
#include <vector>

namespace art {

enum class Wave { kSine, kTriangle, kSquare, kNoise };

// One voice: a wave whose pitch glides from startHz to endHz, shaped by an attack/decay envelope.
struct Note {
    double start;  // seconds from the beginning of the sound
    double length;
    double startHz;
    double endHz;
    Wave wave;
    double gain;
    double attack = 0.005;
};

// Mono 16-bit samples mixed from notes; written as a RIFF WAVE file.
class Synth {
public:
    static constexpr int kRate = 22050;

    void add(const Note& note);
    // A melody of equal-length steps; 0 Hz is a rest.
    void addMelody(double start, double step, const std::vector<double>& hz, Wave wave, double gain);
    bool writeWav(const std::string& path) const;

private:
    std::vector<double> samples_;
};

double noteHz(int semitonesFromA4);

}  // namespace art
