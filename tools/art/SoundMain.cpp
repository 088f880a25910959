// Synthesises every sound effect and music loop of the game as WAV files.
#include "Synth.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using art::Note;
using art::noteHz;
using art::Synth;
using art::Wave;

struct Sound {
    std::string path;
    std::function<void(Synth&)> compose;
};

void chime(Synth& s, const std::vector<int>& steps, double step, Wave wave) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const double hz = noteHz(steps[i]);
        s.add({i * step, step * 3, hz, hz, wave, 0.35});
    }
}

void mainLoop(Synth& s) {
    const double beat = 0.25;
    const std::vector<int> tune = {3, 7, 10, 7, 5, 8, 12, 8, 3, 7, 10, 15, 14, 10, 7, 5};
    for (int bar = 0; bar < 2; ++bar) {
        std::vector<double> melody;
        for (int n : tune) melody.push_back(noteHz(n + (bar == 1 && n > 9 ? 2 : 0)));
        s.addMelody(bar * 4.0, beat, melody, Wave::kTriangle, 0.3);
        const int roots[] = {-21, -16, -14, -16};
        for (int i = 0; i < 4; ++i) s.addMelody(bar * 4.0 + i, 0.5, {noteHz(roots[i]), noteHz(roots[i] + 12)}, Wave::kSine, 0.35);
        for (int i = 0; i < 8; ++i) s.add({bar * 4.0 + i * 0.5, 0.06, 8000, 6000, Wave::kNoise, 0.08, 0.001});
    }
}

std::vector<Sound> allSounds() {
    const std::string se = "game_res/sound/se/";
    return {
        {se + "se_tap.wav", [](Synth& s) { s.add({0, 0.08, 1200, 900, Wave::kSine, 0.6, 0.002}); }},
        {se + "se_coin_get.wav", [](Synth& s) { chime(s, {14, 19}, 0.07, Wave::kSquare); }},
        {se + "se_draw.wav", [](Synth& s) { s.add({0, 0.12, 3000, 2000, Wave::kNoise, 0.25}); }},
        {se + "se_frame.wav", [](Synth& s) { s.add({0, 0.1, 500, 700, Wave::kTriangle, 0.5}); }},
        {se + "se_throw.wav", [](Synth& s) { s.add({0, 0.25, 300, 900, Wave::kTriangle, 0.5}); }},
        {se + "se_hit.wav", [](Synth& s) {
             s.add({0, 0.15, 220, 80, Wave::kSquare, 0.5, 0.001});
             s.add({0, 0.1, 4000, 1000, Wave::kNoise, 0.3, 0.001});
         }},
        {se + "se_die.wav", [](Synth& s) { s.add({0, 0.6, 700, 120, Wave::kSquare, 0.4}); }},
        {se + "se_clear.wav", [](Synth& s) { chime(s, {3, 7, 10, 15, 19}, 0.1, Wave::kTriangle); }},
        {se + "se_gameover.wav", [](Synth& s) { chime(s, {7, 6, 5, 4, -5}, 0.18, Wave::kTriangle); }},
        {se + "se_blackhall.wav", [](Synth& s) { s.add({0, 0.8, 300, 40, Wave::kSine, 0.6, 0.1}); }},
        {se + "se_wind.wav", [](Synth& s) { s.add({0, 0.8, 1500, 600, Wave::kNoise, 0.2, 0.2}); }},
        {se + "se_canon_enter.wav", [](Synth& s) { s.add({0, 0.15, 200, 500, Wave::kSine, 0.6}); }},
        {se + "se_canon_fire.wav", [](Synth& s) {
             s.add({0, 0.35, 2500, 200, Wave::kNoise, 0.6, 0.001});
             s.add({0, 0.3, 120, 50, Wave::kSine, 0.7, 0.001});
         }},
        {se + "se_gacha_gingle.wav", [](Synth& s) { chime(s, {0, 4, 7, 12, 7, 12, 16, 19}, 0.09, Wave::kSine); }},
        {se + "se_gacha_result_n.wav", [](Synth& s) { chime(s, {7, 12}, 0.12, Wave::kTriangle); }},
        {se + "se_gacha_result_r.wav", [](Synth& s) { chime(s, {7, 11, 14, 19, 23, 26}, 0.08, Wave::kSine); }},
        {"game_res/sound/bgm/bgm_main.wav", mainLoop},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s RESOURCES_DIR\n", argv[0]);
        return 2;
    }
    int failures = 0;
    for (const Sound& sound : allSounds()) {
        Synth synth;
        sound.compose(synth);
        const std::string path = std::string(argv[1]) + "/" + sound.path;
        if (!synth.writeWav(path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
