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
    for (auto& [key, f] : fonts_) {
      if (f) TTF_CloseFont(f);
    }
  }
  float width(std::string_view utf8, float size) override { return measure(utf8, size, false); }
  float boldWidth(std::string_view utf8, float size) override { return measure(utf8, size, true); }
  float lineHeight(float size) override {
    TTF_Font* f = font(size, false);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) * size / static_cast<float>(pixelSize(size)) : size * 1.17f;
  }

 private:
  float measure(std::string_view utf8, float size, bool bold) {
    TTF_Font* f = font(size, bold);
    if (!f) return fallback_.width(utf8, size);
    int w = 0, h = 0;
    const std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return fallback_.width(utf8, size);
    // Measured at a whole pixel size; scale to the size asked for.
    const int px = pixelSize(size);
    return static_cast<float>(w) * size / static_cast<float>(px);
  }
  static int pixelSize(float size) { return std::max(1, static_cast<int>(std::lround(size))); }
  // The faces the painter draws with: bold falls back to regular as it does there.
  TTF_Font* font(float size, bool bold) {
    const int px = pixelSize(size);
    const auto key = std::make_pair(px, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(bold ? kBoldFontPath : kFontPath, px);
    if (!f && bold) f = TTF_OpenFont(kFontPath, px);
    fonts_[key] = f;
    return f;
  }
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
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
