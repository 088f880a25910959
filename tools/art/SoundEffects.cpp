#include "SoundEffects.h"

#include <vector>

namespace art {
namespace {

// Equal steps of one voice, each ringing for `ring` seconds.
void arpeggio(Synth& s, double start, double step, double ring, const std::vector<int>& steps, Wave wave, double gain) {
  for (size_t i = 0; i < steps.size(); ++i) {
    s.add(tone(start + i * step, ring, pitch(steps[i]), wave, gain).shape(0.003, 1.8, 0.04));
  }
}

// A brassy voice: a saw whose filter opens at the attack.
Note brass(double start, double length, int semitones, double gain) {
  return tone(start, length, pitch(semitones), Wave::kSaw, gain)
      .shape(0.025, 0.6, 0.12)
      .filtered(Filter::kLowPass, 3200, 900, 0.9);
}

// A soft pop with a glint on top: the sound of a touch.
void tap(Synth& s) {
  s.add(slide(0, 0.07, 1800, 1050, Wave::kSine, 1).shape(0.001, 2.5, 0.006));
  s.add(tone(0, 0.025, 3600, Wave::kTriangle, 0.12).shape(0.001, 3, 0.005));
}

// The two-step chime of a coin, the second step ringing.
void coin(Synth& s) {
  s.add(tone(0, 0.085, pitch(11), Wave::kPulse, 0.5).shape(0.002, 0, 0.012).filtered(Filter::kLowPass, 5000, 5000));
  s.add(tone(0.08, 0.42, pitch(16), Wave::kPulse, 0.5).shape(0.002, 1.3, 0.05).filtered(Filter::kLowPass, 5000, 2500));
  s.add(tone(0.08, 0.4, pitch(28), Wave::kBell, 0.1).shape(0.002, 2, 0.05));
}

// Three quick pencil strokes.
void draw(Synth& s) {
  const double strokes[][3] = {{0, 2400, 4200}, {0.1, 3900, 2600}, {0.19, 2800, 4600}};
  for (const auto& stroke : strokes) {
    s.add(tone(stroke[0], 0.1, 0, Wave::kNoise, 1)
              .shape(0.02, 0.9, 0.02)
              .filtered(Filter::kBandPass, stroke[1], stroke[2], 1.4));
  }
}

// A double knock on wood.
void frame(Synth& s) {
  const double knocks[][2] = {{0, 760}, {0.085, 900}};
  for (const auto& knock : knocks) {
    s.add(tone(knock[0], 0.09, knock[1], Wave::kTriangle, 1).shape(0.001, 4, 0.01));
    s.add(tone(knock[0], 0.02, 0, Wave::kNoise, 0.5).shape(0.001, 2, 0.005).filtered(Filter::kBandPass, 1600, 1600, 3));
  }
}

// A rising whoosh through the air.
void throwing(Synth& s) {
  s.add(tone(0, 0.34, 0, Wave::kNoise, 1).shape(0.12, 1.2, 0.03).filtered(Filter::kBandPass, 600, 3000, 1.5));
  s.add(slide(0, 0.3, 250, 600, Wave::kSine, 0.15).shape(0.08, 1.5, 0.03));
}

// A round thump.
void hit(Synth& s) {
  s.add(slide(0, 0.2, 190, 55, Wave::kSine, 1).shape(0.001, 2, 0.02));
  s.add(tone(0, 0.06, 0, Wave::kNoise, 0.5).shape(0.001, 2, 0.01).filtered(Filter::kLowPass, 2500, 600));
  s.add(slide(0, 0.08, 380, 200, Wave::kTriangle, 0.3).shape(0.001, 2, 0.01));
}

// A wobbling fall and a puff: the ball is lost.
void die(Synth& s) {
  s.add(slide(0, 0.6, 900, 110, Wave::kSquare, 0.8)
            .vibrato(14, 1.0)
            .shape(0.005, 1.2, 0.05)
            .filtered(Filter::kLowPass, 3000, 600));
  s.add(tone(0.45, 0.2, 0, Wave::kNoise, 0.4).shape(0.01, 2, 0.03).filtered(Filter::kLowPass, 1500, 300));
}

// A short brass fanfare that lands on a held major chord with a sparkle above.
void clear(Synth& s) {
  const int run[] = {-5, 0, 4, 7};
  for (int i = 0; i < 4; ++i) s.add(brass(i * 0.12, 0.13, run[i], 0.5));
  for (int note : {4, 7, 12}) s.add(brass(0.52, 1.2, note, 0.4).vibrato(5.5, 0.12));
  s.add(tone(0.52, 1.2, pitch(-12), Wave::kTriangle, 0.5).shape(0.01, 1.2, 0.2));
  arpeggio(s, 0.56, 0.07, 0.5, {24, 28, 31, 36}, Wave::kBell, 0.18);
  s.echo(0.15, 0.25, 0.25);
}

// A slow sliding descent that fades on a trembling low note.
void gameOver(Synth& s) {
  const int steps[] = {-5, -6, -7};
  for (int i = 0; i < 3; ++i) {
    s.add(tone(i * 0.32, 0.3, pitch(steps[i]), Wave::kSaw, 0.6)
              .shape(0.02, 0.7, 0.06)
              .filtered(Filter::kLowPass, 1600, 500, 1.2));
  }
  s.add(slide(0.96, 1.1, pitch(-8), pitch(-9), Wave::kSaw, 0.6)
            .vibrato(5, 0.35)
            .shape(0.02, 1.0, 0.2)
            .filtered(Filter::kLowPass, 1800, 300, 1.2));
  s.add(tone(0.96, 1.1, pitch(-32), Wave::kTriangle, 0.4).shape(0.02, 1.2, 0.2));
  s.echo(0.2, 0.18, 0.2);
}

// A warbling swirl that sinks into a rumble.
void blackHole(Synth& s) {
  s.add(slide(0, 1.0, 520, 45, Wave::kSine, 0.8).vibrato(9, 2.5).shape(0.05, 1, 0.05));
  s.add(tone(0, 1.0, 0, Wave::kNoise, 0.5).shape(0.2, 1.3, 0.05).filtered(Filter::kBandPass, 2000, 150, 2));
  s.add(slide(0, 1.0, 260, 30, Wave::kTriangle, 0.3).shape(0.05, 1, 0.05));
}

// A gust swelling and passing, with a faint whistle.
void wind(Synth& s) {
  s.add(tone(0, 1.3, 0, Wave::kNoise, 1).shape(0.45, 1.2, 0.05).filtered(Filter::kBandPass, 350, 1300, 1.3));
  s.add(tone(0.2, 1.1, 0, Wave::kNoise, 0.5).shape(0.4, 1.4, 0.05).filtered(Filter::kBandPass, 900, 500, 3));
  s.add(slide(0.3, 0.9, 1200, 900, Wave::kSine, 0.04).vibrato(3, 0.5).shape(0.3, 1.5, 0.05));
}

// The ball slides into the barrel and clunks against the metal.
void cannonEnter(Synth& s) {
  s.add(slide(0, 0.12, 300, 900, Wave::kTriangle, 0.4).shape(0.01, 0.8, 0.01).filtered(Filter::kLowPass, 2500, 2500));
  s.add(slide(0.12, 0.18, 220, 140, Wave::kSquare, 0.5).shape(0.001, 2.5, 0.02).filtered(Filter::kLowPass, 1500, 400));
  s.add(tone(0.12, 0.22, 620, Wave::kBell, 0.3).shape(0.001, 2, 0.03));
}

// A boom: a burst of noise closing down over a falling low thump.
void cannonFire(Synth& s) {
  s.add(tone(0, 0.75, 0, Wave::kNoise, 1).shape(0.001, 2.2, 0.05).filtered(Filter::kLowPass, 4000, 150));
  s.add(slide(0, 0.5, 120, 38, Wave::kSine, 1).shape(0.002, 1.5, 0.05));
  s.add(slide(0, 0.05, 1200, 300, Wave::kTriangle, 0.4).shape(0.001, 1.5, 0.01));
}

// A shaker that grows under bells climbing to a held chord: the draw is coming.
void gachaJingle(Synth& s) {
  for (int i = 0; i < 16; ++i) {
    s.add(tone(i * 0.06, 0.035, 0, Wave::kNoise, 0.15 + 0.02 * i)
              .shape(0.003, 2, 0.01)
              .filtered(Filter::kHighPass, 6000, 6000));
  }
  arpeggio(s, 0, 0.12, 0.45, {0, 4, 7, 12, 16, 19, 24}, Wave::kBell, 0.35);
  for (int note : {19, 24}) s.add(tone(0.9, 0.7, pitch(note), Wave::kBell, 0.3).shape(0.003, 1.4, 0.1));
  s.echo(0.12, 0.3, 0.25);
}

// A warm ding-dong upwards.
void resultNormal(Synth& s) {
  s.add(tone(0, 0.5, pitch(7), Wave::kBell, 0.6).shape(0.002, 1.5, 0.05));
  s.add(tone(0.18, 0.7, pitch(12), Wave::kBell, 0.6).shape(0.002, 1.5, 0.1));
  s.add(tone(0.18, 0.7, pitch(0), Wave::kTriangle, 0.25).shape(0.01, 1.2, 0.1));
}

// A glittering run, a bright held chord and a trill on top: something rare.
void resultRare(Synth& s) {
  arpeggio(s, 0, 0.05, 0.4, {12, 16, 19, 24, 28}, Wave::kBell, 0.35);
  for (int note : {0, 4, 7, 11}) {
    s.add(tone(0.25, 1.4, pitch(note), Wave::kSaw, 0.3)
              .shape(0.03, 0.8, 0.2)
              .filtered(Filter::kLowPass, 800, 4000)
              .vibrato(5, 0.1));
  }
  for (int i = 0; i < 12; ++i) {
    s.add(tone(0.3 + i * 0.08, 0.12, pitch(i % 2 ? 31 : 28), Wave::kSine, 0.15).shape(0.003, 1.5, 0.02));
  }
  s.add(tone(0.25, 1.4, 0, Wave::kNoise, 0.2).shape(0.5, 1.5, 0.2).filtered(Filter::kHighPass, 8000, 8000));
  s.echo(0.16, 0.3, 0.25);
}

}  // namespace

std::vector<SoundRecipe> SoundEffects::all() {
  const std::string se = "game_res/sound/se/";
  return {
      {se + "se_tap", 0.55, tap},
      {se + "se_coin_get", 0.6, coin},
      {se + "se_draw", 0.45, draw},
      {se + "se_frame", 0.55, frame},
      {se + "se_throw", 0.5, throwing},
      {se + "se_hit", 0.75, hit},
      {se + "se_die", 0.5, die},
      {se + "se_clear", 0.8, clear},
      {se + "se_gameover", 0.75, gameOver},
      {se + "se_blackhall", 0.65, blackHole},
      {se + "se_wind", 0.5, wind},
      {se + "se_canon_enter", 0.65, cannonEnter},
      {se + "se_canon_fire", 0.85, cannonFire},
      {se + "se_gacha_gingle", 0.7, gachaJingle},
      {se + "se_gacha_result_n", 0.6, resultNormal},
      {se + "se_gacha_result_r", 0.75, resultRare},
  };
}

}  // namespace art
