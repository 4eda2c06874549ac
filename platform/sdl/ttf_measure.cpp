// Text widths from the real font, for headless runs as much as for the window:
// SDL2_ttf needs no display. Installed as the measurer factory at start.
#include <SDL_ttf.h>

#include <cmath>
#include <map>
#include <string>

#include "platform/sdl/painter.h"
#include "platform/text_measure.h"

namespace vh {
namespace {

class TtfMeasurer : public TextMeasurer {
 public:
  ~TtfMeasurer() override {
    for (auto& [size, f] : fonts_) {
      if (f) TTF_CloseFont(f);
    }
  }
  float width(std::string_view utf8, float size) override {
    TTF_Font* f = font(size);
    if (!f) return fallback_.width(utf8, size);
    int w = 0, h = 0;
    const std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return fallback_.width(utf8, size);
    // Measured at a whole pixel size; scale to the size asked for.
    const int px = pixelSize(size);
    return static_cast<float>(w) * size / static_cast<float>(px);
  }
  float lineHeight(float size) override {
    TTF_Font* f = font(size);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) * size / static_cast<float>(pixelSize(size)) : size * 1.17f;
  }

 private:
  static int pixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }
  TTF_Font* font(float size) {
    const int px = pixelSize(size);
    auto it = fonts_.find(px);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(kFontPath, px);
    fonts_[px] = f;
    return f;
  }
  std::map<int, TTF_Font*> fonts_;
  EstimatedTextMeasurer fallback_;
};

const bool installed = [] {
  setTextMeasurerFactory([]() -> std::unique_ptr<TextMeasurer> {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
    return std::make_unique<TtfMeasurer>();
  });
  return true;
}();

}  // namespace
}  // namespace vh
