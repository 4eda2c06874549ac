// UiPainter: draws a UiSystem's draw list with an SDL renderer, in the game's
// flat style: plain or rounded shapes in the elements' colours, PNG sprites from
// data/sprites/, labels in DejaVu Sans.
//
// Sprites and rendered text are cached as textures for the painter's life; text
// is rendered white once per string and size and tinted when drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/types.h"
#include "platform/ui.h"

namespace vh {

inline constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, std::filesystem::path assets);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  // Clears and draws one frame (does not present). `pressed` is drawn darker.
  void draw(UiSystem& ui, const GameObject* pressed = nullptr);

  // nullptr when data/sprites/NAME.png is missing.
  SDL_Texture* sprite(const std::string& name);
  TTF_Font* font(int pixelSize, bool bold);
  std::size_t cachedTexts() const { return texts_.size(); }

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  const TextTexture& text(const std::string& s, int pixelSize, bool bold);
  void drawImage(UiSystem& ui, const UiNode& n, const Affine2& toWorld, const Color* tint, bool dark);
  void drawText(UiSystem& ui, const UiNode& n);
  void drawParticles(UiSystem& ui, const UiNode& n);
  void setClip(UiSystem& ui, const UiNode& n);
  // A white mask of a flat shape at a pixel size; radialStep 0..100 cuts it as a
  // pie, -1 keeps it whole.
  SDL_Texture* shape(const std::string& kind, int w, int h, int radialStep);

  SDL_Renderer* renderer_;
  std::filesystem::path assets_;
  std::unordered_map<std::string, SDL_Texture*> sprites_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, TextTexture> texts_;
  std::unordered_map<std::string, SDL_Texture*> shapes_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  bool clipOn_ = false;
  SDL_Rect clip_{};
  bool ttfReady_ = false;
};

}  // namespace vh
