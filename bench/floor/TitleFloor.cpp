// The floor of a start to the title: a bare SDL program that loads the game's font with SDL_ttf,
// decodes the title's background picture and draws it scaled onto a 540 x 960 surface, then ends.
// With --window it opens a real 540 x 960 window with the renderer the game asks for and shows the
// picture there for one frame: the floor of a windowed start, whose renderer start (the GL
// driver) is most of it. Run it beside the game's own start to the title, as whole processes:
//   build/bench/bench/floor/title_floor [--window] [FONT_FILE [PICTURE]]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>

namespace {
bool fail(const char* what) {
  std::fprintf(stderr, "title_floor: %s: %s\n", what, SDL_GetError());
  return false;
}

bool drawOffscreen(SDL_Surface* image) {
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
  if (!frame) return fail("surface");
  SDL_BlitScaled(image, nullptr, frame, nullptr);
  SDL_FreeSurface(frame);
  return true;
}

bool drawInWindow(SDL_Surface* image) {
  SDL_Window* window = SDL_CreateWindow("title_floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return fail("window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  SDL_Texture* texture = renderer ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
  const bool ok = texture != nullptr;
  if (ok) {
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    SDL_DestroyTexture(texture);
  } else {
    fail("renderer");
  }
  if (renderer) SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  return ok;
}
}  // namespace

int main(int argc, char** argv) {
  const bool inWindow = argc > 1 && std::strcmp(argv[1], "--window") == 0;
  const int first = inWindow ? 2 : 1;
  const char* font = argc > first ? argv[first] : TAVISU_FONT_FILE;
  const char* picture = argc > first + 1 ? argv[first + 1] : TAVISU_RESOURCES "/game_res/material/bg/bg_title.jpg";
  if (!inWindow) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    fail("start");
    return 1;
  }
  TTF_Font* ttf = TTF_OpenFont(font, 24);
  SDL_Surface* image = IMG_Load(picture);
  bool ok = ttf && image ? (inWindow ? drawInWindow(image) : drawOffscreen(image)) : fail("font or picture");
  if (image) SDL_FreeSurface(image);
  if (ttf) TTF_CloseFont(ttf);
  TTF_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
