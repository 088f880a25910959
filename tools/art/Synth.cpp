#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>

namespace art {
namespace {

double waveValue(Wave wave, double phase, std::minstd_rand& noise) {
    const double frac = phase - std::floor(phase);
    switch (wave) {
        case Wave::kSine: return std::sin(2 * M_PI * frac);
        case Wave::kTriangle: return 4 * std::fabs(frac - 0.5) - 1;
        case Wave::kSquare: return frac < 0.5 ? 0.6 : -0.6;
        case Wave::kNoise: return std::uniform_real_distribution<double>(-1, 1)(noise);
    }
    return 0;
}

void putLe(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

double noteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

void Synth::add(const Note& note) {
    const size_t first = static_cast<size_t>(note.start * kRate);
    const size_t count = static_cast<size_t>(note.length * kRate);
    if (samples_.size() < first + count) samples_.resize(first + count, 0.0);
    std::minstd_rand noise(static_cast<unsigned>(first + 7));  // fixed seed: the files are reproducible
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double progress = static_cast<double>(i) / count;
        const double hz = note.startHz + (note.endHz - note.startHz) * progress;
        phase += hz / kRate;
        const double envelope = std::min(1.0, t / note.attack) * std::pow(1.0 - progress, 1.6);
        samples_[first + i] += note.gain * envelope * waveValue(note.wave, phase, noise);
    }
}

void Synth::addMelody(double start, double step, const std::vector<double>& hz, Wave wave, double gain) {
    for (size_t i = 0; i < hz.size(); ++i) {
        if (hz[i] > 0) add({start + i * step, step * 0.95, hz[i], hz[i], wave, gain, 0.01});
    }
}

bool Synth::writeWav(const std::string& path) const {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = static_cast<uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    putLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, kRate, 4);
    putLe(out, kRate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out.write("data", 4);
    putLe(out, dataBytes, 4);
    for (double s : samples_) {
        const double clipped = std::clamp(s, -1.0, 1.0);
        putLe(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(clipped * 32000))), 2);
    }
    return static_cast<bool>(out);
}

}  // namespace art
