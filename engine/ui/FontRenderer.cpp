#include "ui/FontRenderer.h"

#include <SDL_ttf.h>
#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "FontSettings.h"
#include "base/FileUtils.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "render/Texture2D.h"
#include "scene/Director.h"

namespace engine {

namespace {
std::string askFontconfig() {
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

// The configured font file when it is there, else whatever fontconfig names.
std::string findJapaneseFont(const std::string& configured) {
  if (!configured.empty() && FileUtils::getInstance().isFileExist(configured)) return configured;
  if (!configured.empty()) log("FontRenderer: font file %s not found; asking fontconfig", configured.c_str());
  return askFontconfig();
}

// Open fonts by pixel size: opening one parses the font file's tables, too slow to repeat for
// every text. Few sizes are in use; past the bound all are closed and opened again as needed.
// The file is mapped into memory once and every size opens from the mapping: a large font file
// is not opened, sought through and read again for each size, and only the pages in use are read.
class OpenFonts {
 public:
  TTF_Font* get(const std::string& path, int pixels) {
    if (!map(path)) return nullptr;  // another file closes the sizes open from the last one
    const auto found = fonts_.find(pixels);
    if (found != fonts_.end()) return found->second;
    if (fonts_.size() >= kMaxOpen) closeAll();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_, static_cast<int>(size_));
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixels) : nullptr;
    if (font) fonts_[pixels] = font;
    return font;
  }

 private:
  // `path` mapped, on first use (and again when another file is named); logged once when it cannot be.
  bool map(const std::string& path) {
    if (path == path_ && bytes_) return true;
    if (path == unreadable_) return false;
    closeAll();
    unmap();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    void* mapped = MAP_FAILED;
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= INT32_MAX)
      mapped = ::mmap(nullptr, static_cast<size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (fd >= 0) ::close(fd);
    if (mapped == MAP_FAILED) {
      log("FontRenderer: cannot read the font file %s", path.c_str());
      unreadable_ = path;
      return false;
    }
    bytes_ = mapped;
    size_ = static_cast<size_t>(info.st_size);
    path_ = path;
    return true;
  }
  void unmap() {
    if (bytes_) ::munmap(bytes_, size_);
    bytes_ = nullptr;
    size_ = 0;
    path_.clear();
  }
  void closeAll() {
    for (const auto& entry : fonts_) TTF_CloseFont(entry.second);
    fonts_.clear();
  }
  static constexpr size_t kMaxOpen = 16;
  std::map<int, TTF_Font*> fonts_;
  std::string path_, unreadable_;
  void* bytes_ = nullptr;  // outlives every font opened from it
  size_t size_ = 0;
};

OpenFonts& openFonts() {
  static OpenFonts* fonts = new OpenFonts();  // lives as long as the renderer: never closed at exit
  return *fonts;
}

bool fitsWidth(TTF_Font* font, const std::string& text, int width) {
  int w = 0;
  return text.empty() || (TTF_SizeUTF8(font, text.c_str(), &w, nullptr) == 0 && w <= width);
}

// The longest prefix of `line` (cut on a code point boundary) no wider than `width`; 0 when
// not even the first code point fits.
size_t fittingPrefix(TTF_Font* font, const std::string& line, int width) {
  size_t low = 0, high = line.size();
  while (low < high) {
    const size_t mid = Utf8::boundaryAtOrBefore(line, low + (high - low + 1) / 2);
    if (mid <= low) break;
    if (fitsWidth(font, line.substr(0, mid), width))
      low = mid;
    else
      high = mid - 1;
  }
  return Utf8::boundaryAtOrBefore(line, low);
}

// Where a wrapped line ends within the `fits` bytes that fit, and where the next one starts:
// at the last space when there is one (words stay whole, the space is dropped), else before a
// closing mark that may not start a line, else at `fits`.
std::pair<size_t, size_t> wrapPoint(const std::string& line, size_t fits) {
  const size_t space = line.rfind(' ', fits);
  if (space != std::string::npos && space > 0) return {space, space + 1};
  static const char* const kNoLineStart[] = {"、", "。", "，", "．", "！", "？", "」", "』",
                                             "）", "ー", "…",  "!",  "?",  ",",  "."};
  for (const char* mark : kNoLineStart) {
    if (line.compare(fits, std::strlen(mark), mark) != 0) continue;
    const size_t back = Utf8::boundaryAtOrBefore(line, fits - 1);
    if (back > 0) return {back, back};
  }
  return {fits, fits};
}

// The bytes of the first code point of `text` (at least one).
size_t firstCodePoint(const std::string& text) {
  size_t n = 1;
  while (n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) ++n;
  return n;
}

// The lines to draw: the text's own lines, each wrapped at `wrapWidth` when it is above zero;
// at most `maxLines`, none wider than the widest picture (cut on a code point boundary). Sets
// `cut` when anything was left out.
std::vector<std::string> fittingLines(TTF_Font* font, const std::string& text, size_t maxLines, int wrapWidth,
                                      bool& cut) {
  const bool wraps = wrapWidth > 0;
  const int width = wraps ? std::min(wrapWidth, FontRenderer::kMaxTextureSide) : FontRenderer::kMaxTextureSide;
  std::vector<std::string> lines;
  bool full = false;  // maxLines reached
  for (size_t begin = 0; begin <= text.size() && !full;) {
    const size_t feed = text.find('\n', begin);
    std::string rest = text.substr(begin, feed == std::string::npos ? std::string::npos : feed - begin);
    begin = feed == std::string::npos ? text.size() + 1 : feed + 1;
    do {
      if (lines.size() >= maxLines) {
        full = cut = true;
        break;
      }
      if (fitsWidth(font, rest, width)) {
        lines.push_back(rest);
        break;
      }
      size_t fits = fittingPrefix(font, rest, width);
      if (!wraps) {
        lines.push_back(rest.substr(0, fits));
        cut = true;
        break;
      }
      if (fits == 0) fits = firstCodePoint(rest);  // a box narrower than one character: one a line
      const auto [end, next] = wrapPoint(rest, fits);
      lines.push_back(rest.substr(0, end));
      rest.erase(0, next);
    } while (!rest.empty());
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

FontRenderer::FontRenderer() : configuredFont_(TAVISU_FONT_FILE) {}

FontRenderer& FontRenderer::getInstance() {
  static FontRenderer* renderer = new FontRenderer();  // textures must not outlive the director at exit
  return *renderer;
}

const std::string& FontRenderer::getFontPath() {
  if (!searched_) {
    searched_ = true;
    fontPath_ = findJapaneseFont(configuredFont_);
    if (fontPath_.empty()) log("FontRenderer: no font file (build setting or fontconfig)");
  }
  return fontPath_;
}

void FontRenderer::setFontFile(const std::string& file) {
  configuredFont_ = file;
  searched_ = false;
  fontPath_.clear();
  clearCache();
}

void FontRenderer::clearCache() {
  cache_.clear();
  cachedBytes_ = 0;
}

bool FontRenderer::isUsableFontSize(float size) { return std::isfinite(size) && size > 0 && size <= kMaxFontSize; }

float FontRenderer::currentPixelScale() {
  const float scale = Director::getInstance()->getOutputScale();
  if (!std::isfinite(scale)) return 1.f;
  // Steps of 1/64 keep the cache from holding a copy of each text for every size a dragged window passes.
  return std::round(std::clamp(scale, kMinPixelScale, kMaxPixelScale) * 64.f) / 64.f;
}

Texture2D* FontRenderer::render(const TextStyle& style) {
  if (style.text.empty()) return nullptr;
  // Textures belong to one backend; a new backend starts a new cache.
  RenderBackend* backend = Director::getInstance()->getRenderer()->getBackend();
  if (backend != backend_) {
    clearCache();
    backend_ = backend;
  }
  auto cached = cache_.find(style);
  if (cached != cache_.end()) return cached->second.get();
  Texture2D* texture = draw(style);
  // Counters and timers make new texts all the time: keep the cache bounded. Labels keep
  // their own reference, so dropping entries never pulls a texture from under a node.
  if (cache_.size() >= kMaxCachedTexts || cachedBytes_ >= kMaxCachedBytes) {
    cache_.clear();
    cachedBytes_ = 0;
  }
  if (texture) {
    cache_[style] = texture;
    cachedBytes_ += texture->getBytes();
  }
  return texture;
}

Texture2D* FontRenderer::draw(const TextStyle& style) {
  if (!isUsableFontSize(style.fontSize)) {
    log("FontRenderer: font size %g refused (above 0, at most %g)", static_cast<double>(style.fontSize),
        static_cast<double>(kMaxFontSize));
    return nullptr;
  }
  if (getFontPath().empty() || (!TTF_WasInit() && TTF_Init() != 0)) return nullptr;
  const float pixelScale = std::clamp(style.pixelScale, kMinPixelScale, kMaxPixelScale);
  TTF_Font* font = openFonts().get(fontPath_, std::max(1, static_cast<int>(style.fontSize * pixelScale + 0.5f)));
  if (!font) {
    log("FontRenderer: cannot open %s: %s", fontPath_.c_str(), TTF_GetError());
    return nullptr;
  }
  const int lineHeight = std::max(1, TTF_FontLineSkip(font));
  bool cut = style.text.size() > kMaxTextBytes;
  const std::string text = style.text.substr(0, Utf8::boundaryAtOrBefore(style.text, kMaxTextBytes));
  const std::vector<std::string> lines =
      fittingLines(font, text, static_cast<size_t>(std::max(1, kMaxTextureSide / lineHeight)),
                   static_cast<int>(static_cast<float>(style.wrapWidth) * pixelScale), cut);
  std::vector<SDL_Surface*> rendered;
  int width = 1;
  for (const std::string& line : lines) {
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) width = std::max(width, s->w);
    rendered.push_back(s);
  }
  width = std::min(width, kMaxTextureSide);
  const int height = std::min(kMaxTextureSide, std::max(1, lineHeight * static_cast<int>(rendered.size())));
  if (cut) {
    log("FontRenderer: text of %zu bytes cut to %zu lines in %d x %d pixels", style.text.size(), lines.size(), width,
        height);
  }
  Image image(width, height);
  std::fill(image.pixels().begin(), image.pixels().end(), 0);
  for (size_t i = 0; i < rendered.size(); ++i) {
    if (!rendered[i]) continue;
    int x = 0;
    if (style.alignment == TextHAlignment::kCenter) x = (width - rendered[i]->w) / 2;
    if (style.alignment == TextHAlignment::kRight) x = width - rendered[i]->w;
    blitLine(rendered[i], image, std::max(0, x), static_cast<int>(i) * lineHeight);
    SDL_FreeSurface(rendered[i]);
  }
  return Texture2D::createWithImage(image);
}

}  // namespace engine
