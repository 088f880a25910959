// The floor of a start to the title: a bare SDL program that loads the game's font with SDL_ttf,
// decodes the title's background picture and draws it scaled onto a 540 x 960 surface, then ends.
// Run it beside the game's own start to the title, as whole processes, to compare the two:
//   build/bench/bench/floor/title_floor [FONT_FILE [PICTURE]]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
  const char* font = argc > 1 ? argv[1] : TAVISU_FONT_FILE;
  const char* picture = argc > 2 ? argv[2] : TAVISU_RESOURCES "/game_res/material/bg/bg_title.jpg";
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "title_floor: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* ttf = TTF_OpenFont(font, 24);
  SDL_Surface* image = IMG_Load(picture);
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  if (!ttf || !image || !frame) {
    std::fprintf(stderr, "title_floor: %s\n", SDL_GetError());
    return 1;
  }
  SDL_BlitScaled(image, nullptr, frame, nullptr);
  SDL_FreeSurface(frame);
  SDL_FreeSurface(image);
  TTF_CloseFont(ttf);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
