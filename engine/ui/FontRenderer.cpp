#include "ui/FontRenderer.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "base/Log.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "scene/Director.h"

namespace engine {

namespace {
std::string findJapaneseFont() {
  // A private configuration, destroyed afterwards: only the file name is kept.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return "";
  std::string path;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("IPAexGothic:lang=ja"));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) path = reinterpret_cast<char*>(file);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return path;
}

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n') lines.emplace_back();
    else lines.back() += c;
  }
  return lines;
}

// Copies one rendered line into the RGBA picture at (x, y); white with the glyph coverage as alpha.
void blitLine(SDL_Surface* line, Image& image, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(line, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return;
  for (int row = 0; row < rgba->h && y + row < image.getHeight(); ++row) {
    const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
    for (int col = 0; col < rgba->w && x + col < image.getWidth(); ++col) {
      uint8_t* dst = &image.pixels()[((y + row) * image.getWidth() + x + col) * 4];
      dst[0] = dst[1] = dst[2] = 255;
      dst[3] = src[col * 4 + 3];
    }
  }
  SDL_FreeSurface(rgba);
}
}  // namespace

FontRenderer& FontRenderer::getInstance() {
  static FontRenderer* renderer = new FontRenderer();  // textures must not outlive the director at exit
  return *renderer;
}

const std::string& FontRenderer::getFontPath() {
  if (!searched_) {
    searched_ = true;
    fontPath_ = findJapaneseFont();
    if (fontPath_.empty()) log("FontRenderer: no font found through fontconfig");
  }
  return fontPath_;
}

void FontRenderer::clearCache() { cache_.clear(); }

Texture2D* FontRenderer::render(const TextStyle& style) {
  if (style.text.empty()) return nullptr;
  // Textures belong to one backend; a new backend starts a new cache.
  RenderBackend* backend = Director::getInstance()->getRenderer()->getBackend();
  if (backend != backend_) {
    cache_.clear();
    backend_ = backend;
  }
  auto cached = cache_.find(style);
  if (cached != cache_.end()) return cached->second.get();
  if (getFontPath().empty() || (!TTF_WasInit() && TTF_Init() != 0)) return nullptr;
  TTF_Font* font = TTF_OpenFont(fontPath_.c_str(), std::max(1, static_cast<int>(style.fontSize + 0.5f)));
  if (!font) {
    log("FontRenderer: cannot open %s: %s", fontPath_.c_str(), TTF_GetError());
    return nullptr;
  }
  const int lineHeight = TTF_FontLineSkip(font);
  std::vector<SDL_Surface*> rendered;
  int width = 1;
  for (const std::string& line : splitLines(style.text)) {
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) width = std::max(width, s->w);
    rendered.push_back(s);
  }
  Image image(width, std::max(1, lineHeight * static_cast<int>(rendered.size())));
  std::fill(image.pixels().begin(), image.pixels().end(), 0);
  for (size_t i = 0; i < rendered.size(); ++i) {
    if (!rendered[i]) continue;
    int x = 0;
    if (style.alignment == TextHAlignment::kCenter) x = (width - rendered[i]->w) / 2;
    if (style.alignment == TextHAlignment::kRight) x = width - rendered[i]->w;
    blitLine(rendered[i], image, x, static_cast<int>(i) * lineHeight);
    SDL_FreeSurface(rendered[i]);
  }
  TTF_CloseFont(font);
  Texture2D* texture = Texture2D::createWithImage(image);
  // Counters and timers make new texts all the time: keep the cache bounded. Labels keep
  // their own reference, so dropping entries never pulls a texture from under a node.
  if (cache_.size() >= kMaxCachedTexts) cache_.clear();
  cache_[style] = texture;
  return texture;
}

}  // namespace engine
