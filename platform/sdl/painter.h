// UiPainter: draws a UiSystem's draw list with an SDL renderer, in the game's
// flat style: plain or rounded shapes in the elements' colours, PNG sprites from
// data/sprites/, labels in DejaVu Sans.
//
// Sprites and rendered text are cached as textures for the painter's life; text
// is rendered white once per string and size and tinted when drawn.
//
// The window keeps its picture with update(): each call compares every drawn
// element's look (place, size, clip, alpha, colours, sprite, fill, shape, text and
// its style, the button tint, a running animation or burst) with the look it had
// at the last call, and redraws only the screen regions where something differs,
// all elements over them in drawing order. The comparison reads the components'
// fields themselves, so a change is seen however it was written (setter, a direct
// field write, a tween, a routine); a still screen draws nothing.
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

  // Clears and draws one frame into the renderer's current target (does not
  // present). `pressed` is drawn darker.
  void draw(UiSystem& ui, const GameObject* pressed = nullptr);

  // Brings the screen's picture up to date and copies it to the renderer's
  // output: false (and nothing drawn or copied) when no element looks different
  // from the last call, so there is nothing new to present. The picture lives in
  // a texture of the painter's (the whole screen is drawn when the renderer has
  // no such textures, or after invalidate()).
  bool update(UiSystem& ui, const GameObject* pressed = nullptr);
  // Copies the kept picture to the renderer's output again, drawing nothing (for
  // a screenshot of a frame in which nothing changed).
  void show();
  // The next update() draws everything (the window was resized or uncovered).
  void invalidate() { full_ = true; }
  // With a renderer whose output keeps its pixels from one frame to the next
  // (SDL's software renderer on a window surface), update() draws straight into
  // it, and the caller shows just the regions drawn (lastRegions()).
  void setDrawInPlace(bool on) {
    inPlace_ = on;
    canvasW_ = canvasH_ = -1;
    full_ = true;
  }
  // The regions the last update() drew, in output pixels (the whole output when
  // it drew everything).
  const std::vector<SDL_Rect>& lastRegions() const { return regions_; }
  // What the last update() drew.
  struct UpdateStats {
    bool drew = false;
    bool whole = false;        // the whole screen
    int regions = 0;           // regions redrawn
    long long pixels = 0;      // pixels in them
  };
  const UpdateStats& lastUpdate() const { return stats_; }

  // nullptr when data/sprites/NAME.png is missing.
  SDL_Texture* sprite(const std::string& name);
  TTF_Font* font(int pixelSize, bool bold);
  // A sprite scaled once to a pixel size (nullptr when missing).
  SDL_Texture* sizedSprite(const std::string& name, int w, int h);
  std::size_t cachedTexts() const { return texts_.size(); }

 private:
  struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  const TextTexture& text(const std::string& s, int pixelSize, bool bold);
  // The rows of a texture that hold any ink, in bands with the ink's columns:
  // blending a fully transparent pixel leaves the target as it was, and a software
  // renderer pays for every pixel it blends, so copies skip the empty parts.
  void noteInk(SDL_Texture* t, SDL_Surface* s);
  void destroy(SDL_Texture* t);
  // SDL_RenderCopyF of an upright texture, its empty parts left out when it is
  // copied at its own size (the pixels come out the same).
  void copy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst);
  // An opaque fill (no blending) of the draw colour, cut where SDL's streaming
  // fill is slow: its rows must start and end on 16-pixel columns, or every row
  // mixes plain and streaming stores over the same cache lines (several times
  // slower). The edges go as their own narrow rectangles; the pixels are the same.
  void fillOpaque(const SDL_Rect& r);
  void fillOpaque(const SDL_FRect& r);
  void trimTexts();
  // How an element is drawn this frame: what update() compares.
  struct Look {
    const GameObject* object = nullptr;
    Affine2 toWorld;
    UiBox local, clip;
    float alpha = 1;
    bool clipped = false;
    bool image = false, greyed = false, dark = false, preserveAspect = false;
    std::string sprite, fillMethod, shape;
    Color imageColor, greyTint;
    float fillAmount = 1;
    bool text = false, richText = true, bold = false, wrap = false;
    std::string str, align;
    float fontSize = 0;
    Color textColor;
    bool animating = false;  // a state bounce: differs every frame
    bool bursting = false;   // a particle burst: flies anywhere on the screen
    UiBox pixels;            // the pixels it covers (filled by boundsOf)
    bool sameAs(const Look& o) const;
  };
  struct Tints {
    std::unordered_map<const UiImage*, const Color*> greyed;
    const UiImage* darker = nullptr;
  };
  Tints tintsOf(const std::vector<UiNode>& nodes, const GameObject* pressed) const;
  void lookOf(const UiNode& n, const Tints& tints, Look& out) const;
  UiBox boundsOf(UiSystem& ui, const UiNode& n, const Look& look);
  // Draws the nodes over `region` (pixels; nullptr: all of them), clipped to it.
  void drawNodes(UiSystem& ui, const std::vector<UiNode>& nodes, const Tints& tints, const SDL_Rect* region);
  // True when the first node that draws anything is an opaque upright box with no
  // sprite, shape, fill or bounce that covers all of `area`: clearing it first
  // would be wasted (a screen's background panel).
  bool firstCovers(UiSystem& ui, const std::vector<UiNode>& nodes, const Tints& tints, const SDL_Rect& area) const;
  void drawNode(UiSystem& ui, const UiNode& n, const Tints& tints);
  void drawImage(UiSystem& ui, const UiNode& n, const Affine2& toWorld, const Color* tint, bool dark);
  // The label's lines laid out in pixels.
  struct TextItem {
    const TextTexture* tex = nullptr;
    SDL_Texture* sprite = nullptr;
    SDL_FRect dst{};
    SDL_Color color{};
  };
  void layoutText(UiSystem& ui, const UiNode& n, std::vector<TextItem>& out);
  void drawText(UiSystem& ui, const UiNode& n);
  void drawParticles(UiSystem& ui, const UiNode& n);
  // False when the node's clip and the region leave nothing to draw.
  bool setClip(UiSystem& ui, const UiNode& n);
  // A white mask of a flat shape at a pixel size; radialStep 0..100 cuts it as a
  // pie, -1 keeps it whole.
  SDL_Texture* shape(const std::string& kind, int w, int h, int radialStep);

  SDL_Renderer* renderer_;
  std::filesystem::path assets_;
  std::unordered_map<std::string, SDL_Texture*> sprites_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, TextTexture> texts_;
  std::unordered_map<std::string, SDL_Texture*> shapes_;
  std::unordered_map<std::string, SDL_Texture*> sizedSprites_;
  std::unordered_map<SDL_Texture*, std::vector<SDL_Rect>> ink_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  std::vector<TextItem> textItems_;
  bool clipOn_ = false;
  SDL_Rect clip_{};
  const SDL_Rect* region_ = nullptr;
  bool ttfReady_ = false;
  // update(): the kept picture and the looks it shows.
  SDL_Texture* canvas_ = nullptr;
  int canvasW_ = 0, canvasH_ = 0;
  bool full_ = true;
  bool inPlace_ = false;
  std::vector<SDL_Rect> regions_;
  std::vector<Look> looks_, previous_;
  std::vector<UiBox> dirty_;
  UpdateStats stats_;
};

}  // namespace vh
