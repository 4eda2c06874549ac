/*
 * Draws the UI's draw list with an SDL renderer, either whole through draw or, through update,
 * just where the picture changed. update takes a Look of each node, compares it with the last
 * picture's and turns the differences into pixel rectangles. drawNodes then repaints each
 * rectangle, background first and nodes in list order, under a clip that setClip keeps. Sprites,
 * sized sprites, labels and shape masks are cached as textures under a key. For those drawn at
 * their own size noteInk records where they have visible pixels, and copy skips the rest.
 */
#include "platform/sdl/painter.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/animation.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/image_codec.h"
#include "platform/log.h"
#include "platform/ui_button.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace vh {

namespace {

// A copy of a sprite made at run time (a fetched icon), or nullptr when the name
// is not one.
SDL_Surface* runtimeSurface(const std::string& name) {
  // The view borrows the image's pixels, so the converted copy must be made while the shared
  // pointer is still held. The caller frees the surface returned.
  const std::shared_ptr<const Image> image = runtimeSprite(name);
  if (!image) return nullptr;
  SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image->rgba.data()), image->width,
                                                         image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!view) return nullptr;
  SDL_Surface* copy = SDL_ConvertSurfaceFormat(view, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(view);
  return copy;
}

constexpr float kPi = 3.14159265358979f;

// Adding a half rounds to the nearest step: 0.5 becomes 128, and an alpha of 0.999 already counts
// as 255, fully opaque.
Uint8 channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Color toSdl(const Color& c, float alpha) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

// A point on the edge of the box (or the ellipse in it) in the direction `deg`.
UiPoint edgePoint(const UiBox& b, float deg, bool ellipse) {
  // For a box the ray from the centre stops at whichever side it meets first. With half sizes 50
  // and 20 at 45 degrees it meets the upright side after 70.7 and the level one after 28.3, so the
  // point lies 20 right and 20 up. A ray parallel to a side gets a huge distance instead of a
  // division by zero.
  const UiPoint c = b.centre();
  const float hw = b.width() * 0.5f, hh = b.height() * 0.5f;
  const float r = deg * kPi / 180.0f;
  const float cs = std::cos(r), sn = std::sin(r);
  if (ellipse) return {c.x + hw * cs, c.y + hh * sn};
  const float sx = std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f;
  const float sy = std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f;
  const float s = std::min(sx, sy);
  return {c.x + cs * s, c.y + sn * s};
}

}  // namespace

UiPainter::UiPainter(SDL_Renderer* renderer, std::filesystem::path assets)
    : renderer_(renderer), assets_(std::move(assets)) {
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  // Blending is the resting state of the renderer here. Code that turns it off for an opaque fill
  // must turn it back on, as particles and translucent boxes count on it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

UiPainter::~UiPainter() {
  for (auto& [name, t] : sprites_) {
    if (t) SDL_DestroyTexture(t);
  }
  // Labels, shapes and sized sprites go through destroy because they may have ink recorded. Plain
  // sprites never do, so they are destroyed directly.
  for (auto& [key, t] : texts_) destroy(t.texture);
  for (auto& [key, t] : shapes_) destroy(t);
  for (auto& [key, t] : sizedSprites_) destroy(t);
  for (auto& [key, f] : fonts_) {
    if (f) TTF_CloseFont(f);
  }
  if (canvas_) SDL_DestroyTexture(canvas_);
}

SDL_Texture* UiPainter::sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  const auto file = assets_ / "sprites" / (name + ".png");
  SDL_Texture* t = nullptr;
  // An image made at run time wins over a file of the same name. When neither gives a texture,
  // null is cached and the disk is not asked again on later frames.
  if (SDL_Surface* made = runtimeSurface(name)) {
    t = SDL_CreateTextureFromSurface(renderer_, made);
    SDL_FreeSurface(made);
  } else if (std::filesystem::exists(file)) {
    t = IMG_LoadTexture(renderer_, file.c_str());
    if (!t) logLine("window: cannot load sprite " + file.string() + ": " + IMG_GetError());
  }
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  sprites_[name] = t;
  return t;
}

SDL_Texture* UiPainter::sizedSprite(const std::string& name, int w, int h) {
  // Null for an empty or very large size makes drawImage scale the plain sprite instead, so large
  // copies do not fill the cache.
  if (w <= 0 || h <= 0 || w > 1024 || h > 1024) return nullptr;
  const std::string key = name + ':' + std::to_string(w) + 'x' + std::to_string(h);
  auto it = sizedSprites_.find(key);
  if (it != sizedSprites_.end()) return it->second;
  // The cache is emptied as a whole when it grows past its limit, for example while an element is
  // being resized and asks for a new size each frame. drawImage uses the texture at once, so it
  // holds no pointer from before.
  if (sizedSprites_.size() > 512) {
    for (auto& [k, t] : sizedSprites_) destroy(t);
    sizedSprites_.clear();
  }
  SDL_Texture* t = nullptr;
  const auto file = assets_ / "sprites" / (name + ".png");
  SDL_Surface* raw = runtimeSurface(name);
  if (!raw && std::filesystem::exists(file)) raw = IMG_Load(file.c_str());
  if (raw) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    SDL_Surface* dst = src ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (dst) {
      // Without this the blit would blend into the empty surface and multiply the colours by their
      // alpha. Drawing the texture would do so again, and soft edges would turn dark.
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
      if (SDL_BlitScaled(src, nullptr, dst, nullptr) == 0) t = SDL_CreateTextureFromSurface(renderer_, dst);
      if (t) noteInk(t, dst);
      SDL_FreeSurface(dst);
    }
    if (src) SDL_FreeSurface(src);
  }
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  sizedSprites_[key] = t;
  return t;
}

void UiPainter::noteInk(SDL_Texture* t, SDL_Surface* s) {
  // Records, for each band of rows, the span of columns that holds pixels with any alpha. A
  // surface in another format gets no entry, and copy then draws it whole. A fully transparent one
  // gets an empty list, and copy draws nothing for it.
  const SDL_PixelFormat* f = s->format;
  if (f->BytesPerPixel != 4 || !f->Amask || SDL_LockSurface(s) != 0) return;
  // Bands of a few rows: few enough copies, and most of a label's or a shape's
  // empty corners left out.
  constexpr int kBand = 4;
  std::vector<SDL_Rect> bands;
  for (int y0 = 0; y0 < s->h; y0 += kBand) {
    const int y1 = std::min(s->h, y0 + kBand);
    // The span starts inside out, so a band without ink is recognised by x1 <= x0. Each row can
    // only widen it: with ink in columns 3 to 6 of some row and nothing outside them, it ends as
    // x0 = 3 and x1 = 7, a width of 4.
    int x0 = s->w, x1 = 0;
    for (int y = y0; y < y1; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < x0; ++x) {
        if (row[x] & f->Amask) {
          x0 = x;
          break;
        }
      }
      for (int x = s->w - 1; x >= std::max(x0, x1); --x) {
        if (row[x] & f->Amask) {
          x1 = x + 1;
          break;
        }
      }
    }
    if (x1 <= x0) continue;
    SDL_Rect* last = bands.empty() ? nullptr : &bands.back();
    // Bands that follow each other with the same span are joined, so a solid 40 by 40 surface
    // costs one copy and not ten. A fully empty band in between keeps its neighbours apart.
    if (last && last->y + last->h == y0 && last->x == x0 && last->w == x1 - x0) {
      last->h += y1 - y0;
    } else {
      bands.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  }
  SDL_UnlockSurface(s);
  ink_[t] = std::move(bands);
}

void UiPainter::destroy(SDL_Texture* t) {
  if (!t) return;
  // The ink is keyed by the texture's address. If the entry stayed, a later texture at the same
  // address could be drawn with the wrong bands.
  ink_.erase(t);
  SDL_DestroyTexture(t);
}

void UiPainter::copy(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst) {
  auto it = ink_.find(t);
  // The renderer places a copy at its truncated corner (off the top or left edge
  // the whole copy goes as it is); sizes must match for a copy unscaled.
  if (it == ink_.end() || static_cast<int>(dst.w) != src.w || static_cast<int>(dst.h) != src.h || dst.x < 0 ||
      dst.y < 0) {
    SDL_RenderCopyF(renderer_, t, &src, &dst);
    return;
  }
  // The corner is truncated once, before the bands are added, so that all of them land on the same
  // pixel grid as a single copy would. At dst.x = 10.7 a band that starts at column 3 goes to 13.
  const float x = static_cast<float>(static_cast<int>(dst.x)), y = static_cast<float>(static_cast<int>(dst.y));
  for (const SDL_Rect& band : it->second) {
    SDL_Rect part{};
    // src may be only part of the texture, such as a corner or a partial fill, so each band is cut
    // to it and moved by its offset. With src.x = 80, a band starting at column 85 is drawn 5
    // pixels from the left of dst.
    if (!SDL_IntersectRect(&band, &src, &part)) continue;
    const SDL_FRect to{x + static_cast<float>(part.x - src.x), y + static_cast<float>(part.y - src.y),
                       static_cast<float>(part.w), static_cast<float>(part.h)};
    SDL_RenderCopyF(renderer_, t, &part, &to);
  }
}

void UiPainter::fillOpaque(const SDL_Rect& r) {
  // The rectangle is split where x is a multiple of 16, into a left rest, an aligned middle and a
  // right rest. From x = 5 with width 60 the parts are 11, 48 and 1 wide. One that ends before the
  // next multiple, such as x = 5 with width 6, stays a single part. The parts never overlap.
  const int x1 = r.x + r.w;
  const int a = std::min(x1, (r.x + 15) & ~15), b = std::max(a, x1 & ~15);
  const SDL_Rect parts[3] = {{r.x, r.y, a - r.x, r.h}, {a, r.y, b - a, r.h}, {b, r.y, x1 - b, r.h}};
  for (const SDL_Rect& p : parts) {
    if (p.w > 0 && p.h > 0) SDL_RenderFillRect(renderer_, &p);
  }
}

void UiPainter::fillOpaque(const SDL_FRect& r) {
  // Cut as the renderer cuts a float rectangle: truncated.
  if (r.w < 1 || r.h < 1 || r.x < 0 || r.y < 0) {
    SDL_RenderFillRectF(renderer_, &r);
    return;
  }
  fillOpaque(SDL_Rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)});
}

TTF_Font* UiPainter::font(int pixelSize, bool bold) {
  pixelSize = std::clamp(pixelSize, 1, 400);
  const auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = ttfReady_ ? TTF_OpenFont(bold ? kBoldFontPath : kFontPath, pixelSize) : nullptr;
  // Without a bold face the regular one stands in. If that fails too, null is cached, and labels
  // of this size come out with no texture and no size.
  if (!f && bold && ttfReady_) f = TTF_OpenFont(kFontPath, pixelSize);
  fonts_[key] = f;
  return f;
}

const UiPainter::TextTexture& UiPainter::text(const std::string& s, int pixelSize, bool bold) {
  // The separator keeps text and size apart: without it "a1" at size 2 and "a" at size 12 would
  // share a key. Colour is not part of the key, because the text is rendered white and tinted when
  // drawn.
  std::string key = s;
  key += '\x1f';
  key += std::to_string(pixelSize);
  key += bold ? 'b' : 'r';
  auto it = texts_.find(key);
  if (it != texts_.end()) return it->second;
  TextTexture tt;
  if (TTF_Font* f = font(pixelSize, bold); f && !s.empty()) {
    if (SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255})) {
      tt.texture = SDL_CreateTextureFromSurface(renderer_, surf);
      if (tt.texture) noteInk(tt.texture, surf);
      tt.w = surf->w;
      tt.h = surf->h;
      SDL_FreeSurface(surf);
      if (tt.texture) SDL_SetTextureBlendMode(tt.texture, SDL_BLENDMODE_BLEND);
    }
  }
  // Empty text and failed renders are cached as well. layoutText keeps pointers to these entries
  // while it adds more, so the container has to leave its entries in place, and nothing may be
  // evicted here.
  return texts_.emplace(std::move(key), tt).first->second;
}

// Sets the clip for one node, which is its own clip box cut to the region being redrawn. False
// means that nothing of the node can show, and drawNode then skips it.
bool UiPainter::setClip(UiSystem& ui, const UiNode& n) {
  SDL_Rect r{};
  bool on = false;
  if (n.clipped) {
    // World y runs up and pixel y runs down, so the box's upper edge y1 gives the top of the
    // rectangle.
    const UiPoint a = ui.worldToPixel({n.clip.x0, n.clip.y1});
    const UiPoint b = ui.worldToPixel({n.clip.x1, n.clip.y0});
    r = {static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)), static_cast<int>(std::ceil(b.x - a.x)),
         static_cast<int>(std::ceil(b.y - a.y))};
    on = true;
  }
  if (region_) {
    if (on) {
      SDL_Rect both{};
      if (!SDL_IntersectRect(&r, region_, &both)) return false;
      r = both;
    } else {
      r = *region_;
    }
    on = true;
  }
  if (!on) {
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return true;
  }
  // SDL takes an empty clip rectangle as no clipping at all.
  if (r.w <= 0 || r.h <= 0) return false;
  // clip_ and clipOn_ mirror what the renderer has set, which saves a call for neighbours that
  // share a clip. Whoever changes the renderer's clip elsewhere must update them, as drawNodes and
  // show do.
  if (clipOn_ && r.x == clip_.x && r.y == clip_.y && r.w == clip_.w && r.h == clip_.h) return true;
  SDL_RenderSetClipRect(renderer_, &r);
  clip_ = r;
  clipOn_ = true;
  return true;
}

UiPainter::Tints UiPainter::tintsOf(const std::vector<UiNode>& nodes, const GameObject* pressed) const {
  // Images that buttons tint: greyed while the button cannot be tapped, darker while pressed.
  Tints t;
  // The map holds pointers to the buttons' own tints, so a Tints is good for one drawing and must
  // not be kept. A button that cannot be tapped but is pressed gets both effects.
  for (const auto& n : nodes) {
    if (!n.button) continue;
    UiImage* img = n.button->targetImage();
    if (!img) continue;
    if (!n.button->interactable || !n.interactable) t.greyed[img] = &n.button->disabledTint;
    if (pressed && n.object == pressed) t.darker = img;
  }
  return t;
}

namespace {
constexpr Uint8 kBackground[3] = {0x1b, 0x22, 0x30};

// The comparison is exact on purpose: a tiny difference costs a redraw, while a tolerance could
// let slow movement go unseen.
bool sameMap(const Affine2& a, const Affine2& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}
}  // namespace

// Image and text fields count only when that part is shown, because lookOf leaves old values in
// them otherwise. The pixel bounds are left out, as they follow from the rest. A property that
// affects drawing has to be added both here and in lookOf, or a change to it would not be
// repainted.
bool UiPainter::Look::sameAs(const Look& o) const {
  if (object != o.object || !sameMap(toWorld, o.toWorld) || !(local == o.local) || alpha != o.alpha ||
      clipped != o.clipped || !(clip == o.clip) || image != o.image || text != o.text || animating != o.animating ||
      bursting != o.bursting) {
    return false;
  }
  if (image && (greyed != o.greyed || dark != o.dark || preserveAspect != o.preserveAspect || sprite != o.sprite ||
                fillMethod != o.fillMethod || shape != o.shape || !(imageColor == o.imageColor) ||
                (greyed && !(greyTint == o.greyTint)) || fillAmount != o.fillAmount)) {
    return false;
  }
  if (text && (richText != o.richText || bold != o.bold || wrap != o.wrap || fontSize != o.fontSize ||
               !(textColor == o.textColor) || str != o.str || align != o.align)) {
    return false;
  }
  return true;
}

void UiPainter::lookOf(const UiNode& n, const Tints& tints, Look& out) const {
  out.object = n.object;
  out.toWorld = n.toWorld;
  out.local = n.local;
  out.alpha = n.alpha;
  out.clipped = n.clipped;
  // sameAs compares the clip even for unclipped nodes, so it is reset here. A leftover box would
  // make an unchanged node look changed.
  out.clip = n.clipped ? n.clip : UiBox{};
  out.image = n.image && n.image->enabled();
  if (out.image) {
    const UiImage& i = *n.image;
    out.sprite = i.sprite.name;
    out.fillMethod = i.fillMethod;
    out.shape = i.shape;
    out.imageColor = i.color;
    out.fillAmount = i.fillAmount;
    out.preserveAspect = i.preserveAspect;
    auto g = tints.greyed.find(n.image);
    out.greyed = g != tints.greyed.end();
    if (out.greyed) out.greyTint = *g->second;
    out.dark = n.image == tints.darker;
  }
  out.text = n.text && n.text->enabled();
  if (out.text) {
    const UiText& t = *n.text;
    out.str = t.text;
    out.align = t.align;
    out.fontSize = t.fontSize;
    out.textColor = t.color;
    out.richText = t.richText;
    out.bold = t.bold;
    out.wrap = t.wrap;
  }
  out.animating = n.animation && n.animation->isPlaying();
  const ParticleBurst* p = n.particles;
  // These are the same conditions under which drawParticles draws anything, so a finished or empty
  // burst does not force repaints.
  out.bursting = p && p->enabled() && !p->isStopped() && p->count > 0 && p->duration > 0;
}

UiBox UiPainter::boundsOf(UiSystem& ui, const UiNode& n, const Look& look) {
  const Device& d = ui.engine().device();
  // Particles fly freely out of their element, so the whole screen counts as touched.
  if (look.bursting) return {0, 0, static_cast<float>(d.screenWidth), static_cast<float>(d.screenHeight)};
  const UiBox wb = n.toWorld.bounds(n.local);
  const UiPoint a = ui.worldToPixel({wb.x0, wb.y1});
  const UiPoint b = ui.worldToPixel({wb.x1, wb.y0});
  UiBox px{a.x, a.y, b.x, b.y};
  if (look.animating) {
    // The bounce grows the element by up to an eighth about its centre.
    const float gx = px.width() * 0.07f, gy = px.height() * 0.07f;
    // At its peak the bounce scales by 1.12, so an element 100 pixels wide grows by 6 on each
    // side, within the 7 added here.
    px = {px.x0 - gx, px.y0 - gy, px.x1 + gx, px.y1 + gy};
  }
  if (look.text) {
    // A label's text may run past its rectangle.
    layoutText(ui, n, textItems_);
    for (const TextItem& it : textItems_) {
      px.x0 = std::min(px.x0, it.dst.x);
      px.y0 = std::min(px.y0, it.dst.y);
      px.x1 = std::max(px.x1, it.dst.x + it.dst.w);
      px.y1 = std::max(px.y1, it.dst.y + it.dst.h);
    }
  }
  // Rounded edges and smoothed shapes reach a pixel past the box.
  return {px.x0 - 2, px.y0 - 2, px.x1 + 2, px.y1 + 2};
}

void UiPainter::trimTexts() {
  // Only between drawings: a label being laid out holds pointers into the cache.
  if (texts_.size() <= 2048) return;
  for (auto& [k, t] : texts_) destroy(t.texture);
  texts_.clear();
}

// Paints everything into the current target. It neither reads nor changes the looks, so the next
// update still compares with the picture that update last recorded.
void UiPainter::draw(UiSystem& ui, const GameObject* pressed) {
  trimTexts();
  const auto& nodes = ui.drawList();
  drawNodes(ui, nodes, tintsOf(nodes, pressed), nullptr);
}

void UiPainter::drawNodes(UiSystem& ui, const std::vector<UiNode>& nodes, const Tints& tints, const SDL_Rect* region) {
  // setClip reads the region through this pointer. It belongs to the caller, so it is cleared
  // again before returning.
  region_ = region;
  SDL_SetRenderDrawColor(renderer_, kBackground[0], kBackground[1], kBackground[2], 255);
  SDL_RenderSetClipRect(renderer_, region);
  clipOn_ = region != nullptr;
  if (region) clip_ = *region;
  SDL_Rect area{};
  if (region) {
    area = *region;
  } else {
    SDL_RenderGetViewport(renderer_, &area);
  }
  // Skipping the background is allowed only when an opaque panel is sure to hide it, since
  // otherwise the old picture would show through.
  if (firstCovers(ui, nodes, tints, area)) {
    // The background panel paints it all.
  } else if (region) {
    // SDL_RenderClear ignores the clip rectangle: a region is filled instead.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    fillOpaque(*region);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  } else {
    SDL_RenderClear(renderer_);
  }
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Nodes whose recorded bounds miss the region are skipped, and bounds that merely touch its
    // edge count as a miss. update must therefore have filled looks_ for this same list before it
    // passes a region.
    if (region && i < looks_.size()) {
      const UiBox& b = looks_[i].pixels;
      if (b.x1 <= region->x || b.x0 >= region->x + region->w || b.y1 <= region->y || b.y0 >= region->y + region->h) {
        continue;
      }
    }
    drawNode(ui, nodes[i], tints);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  region_ = nullptr;
}

bool UiPainter::firstCovers(UiSystem& ui, const std::vector<UiNode>& nodes, const Tints& tints,
                            const SDL_Rect& area) const {
  // The first node that draws anything decides the answer. It must be an opaque, upright,
  // unclipped plain box over the whole area. Every doubtful case returns false, which costs no
  // more than a background fill.
  for (const UiNode& n : nodes) {
    if (n.alpha <= 0.001f) continue;
    const bool draws = (n.image && n.image->enabled()) || (n.text && n.text->enabled()) ||
                       (n.particles && n.particles->enabled());
    if (!draws) continue;
    if (!n.image || !n.image->enabled() || n.clipped || (n.animation && n.animation->isPlaying())) return false;
    const UiImage& img = *n.image;
    if (!img.sprite.empty() || img.shape == "rounded" || img.shape == "circle" || img.fill() != FillMethod::None ||
        n.local.width() <= 0 || n.local.height() <= 0 || std::fabs(n.toWorld.rotationDegrees()) >= 1e-3) {
      return false;
    }
    auto g = tints.greyed.find(n.image);
    const float tintA = g == tints.greyed.end() ? 1.0f : g->second->a;
    // The alpha goes through the same rounding as in drawImage, so both agree on what is opaque.
    // The pressed state is not asked for, as darkening leaves alpha alone.
    if (toSdl(Color{0, 0, 0, img.color.a * tintA}, n.alpha).a != 255) return false;
    // Placed as drawImage places a plain box.
    const float k = UiSystem::unitsPerPixel(ui.engine().device());
    const float pw = n.local.width() * n.toWorld.scaleX() / k, ph = n.local.height() * n.toWorld.scaleY() / k;
    const UiPoint c = ui.worldToPixel(n.toWorld.apply(n.local.centre()));
    const float x0 = c.x - pw / 2, y0 = c.y - ph / 2;
    if (x0 < 0 || y0 < 0) return false;
    // Truncated, as fillOpaque cuts it.
    const int x = static_cast<int>(x0), y = static_cast<int>(y0);
    // Truncated sizes make the test strict: a panel 1079.6 pixels wide starting at 0 fills 1079
    // columns and does not cover a screen of 1080.
    return x <= area.x && y <= area.y && x + static_cast<int>(pw) >= area.x + area.w &&
           y + static_cast<int>(ph) >= area.y + area.h;
  }
  return false;
}

void UiPainter::drawNode(UiSystem& ui, const UiNode& n, const Tints& tints) {
  if (n.alpha <= 0.001f) return;
  if (!setClip(ui, n)) return;
  Affine2 toWorld = n.toWorld;
  if (n.animation && n.animation->isPlaying()) {
    // A state shows as a short bounce of the element about its centre.
    const float s = 1 + 0.12f * std::sin(kPi * n.animation->progress());
    const UiPoint c = n.local.centre();
    // Read from the right: move the centre to the origin, scale, move it back, then apply the
    // element's own map. The scale starts at 1, reaches 1.12 at half the progress and returns to
    // 1.
    toWorld = toWorld * Affine2::translate(c.x, c.y) * Affine2::trs(0, 0, 0, s, s) * Affine2::translate(-c.x, -c.y);
  }
  if (n.image && n.image->enabled()) {
    auto g = tints.greyed.find(n.image);
    drawImage(ui, n, toWorld, g == tints.greyed.end() ? nullptr : g->second, n.image == tints.darker);
  }
  if (n.text && n.text->enabled()) drawText(ui, n);
  if (n.particles && n.particles->enabled()) drawParticles(ui, n);
}

// Copies the kept canvas to the window's output. It can be called again without redrawing any
// node, and presenting the frame is left to the caller.
void UiPainter::show() {
  if (!canvas_) return;  // drawn in place: the output holds the picture
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
}

// Brings the picture up to date and tells whether anything was painted. The looks are refreshed on
// every call, even when it returns false.
bool UiPainter::update(UiSystem& ui, const GameObject* pressed) {
  stats_ = {};
  trimTexts();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  const auto& nodes = ui.drawList();
  const Tints tints = tintsOf(nodes, pressed);
  bool whole = full_;
  // A new canvas has no defined content, so a change of size forces a whole redraw. The size is
  // stored even when no canvas could be made, and creation is tried again at the next size change.
  if (canvasW_ != w || canvasH_ != h) {
    if (canvas_) SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
    if (!inPlace_ && SDL_RenderTargetSupported(renderer_)) {
      canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      if (canvas_) SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    }
    canvasW_ = w;
    canvasH_ = h;
    whole = true;
  }

  // What differs from the last picture: where each changed element was and is.
  std::swap(looks_, previous_);
  // After the swap previous_ describes the last picture, and looks_ holds older entries to be
  // overwritten. Looks are matched by their position in the draw list, so a node inserted early
  // makes the ones after it differ and repaints them too.
  looks_.resize(nodes.size());
  dirty_.clear();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    Look& l = looks_[i];
    lookOf(nodes[i], tints, l);
    const Look* old = i < previous_.size() ? &previous_[i] : nullptr;
    // A running animation or burst is always repainted, because its progress is not part of the
    // look. When it ends, the changed flag triggers one last repaint over the old bounds.
    if (old && !l.animating && !l.bursting && l.sameAs(*old)) {
      l.pixels = old->pixels;
      continue;
    }
    l.pixels = boundsOf(ui, nodes[i], l);
    if (l.bursting) whole = true;
    // Both places matter: an element that moves from x 100 to x 300 must be wiped at the first and
    // drawn at the second.
    if (old) dirty_.push_back(old->pixels);
    dirty_.push_back(l.pixels);
  }
  // A shorter list leaves old entries without a partner, and their places are repainted so that
  // removed elements vanish.
  for (std::size_t i = nodes.size(); i < previous_.size(); ++i) dirty_.push_back(previous_[i].pixels);
  if (!whole && dirty_.empty()) return false;

  // Whole pixels inside the screen; overlapping or touching regions become one.
  std::vector<SDL_Rect>& regions = regions_;
  regions.clear();
  long long area = 0;
  if (!whole) {
    for (const UiBox& b : dirty_) {
      SDL_Rect r{static_cast<int>(std::floor(std::max(0.0f, b.x0))), static_cast<int>(std::floor(std::max(0.0f, b.y0))), 0, 0};
      // Left and top round down, right and bottom round up. A box from 10.3 to 20.2 becomes x = 10
      // with width 11, so partly covered pixels are included. A box beyond the screen ends with no
      // width or height and is dropped.
      r.w = static_cast<int>(std::ceil(std::min(static_cast<float>(w), b.x1))) - r.x;
      r.h = static_cast<int>(std::ceil(std::min(static_cast<float>(h), b.y1))) - r.y;
      if (r.w > 0 && r.h > 0) regions.push_back(r);
    }
    // Joins regions until none are within about 4 pixels of each other: 0 to 100 and 103 to 200
    // become one. The search starts over after every join, since the larger rectangle may now
    // reach others. Each join removes a region, so the loop ends.
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < regions.size() && !merged; ++i) {
        for (std::size_t j = i + 1; j < regions.size(); ++j) {
          const SDL_Rect& a = regions[i];
          const SDL_Rect grown{a.x - 4, a.y - 4, a.w + 8, a.h + 8};
          if (!SDL_HasIntersection(&grown, &regions[j])) continue;
          SDL_UnionRect(&regions[i], &regions[j], &regions[i]);
          regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
      }
    }
    for (const SDL_Rect& r : regions) area += static_cast<long long>(r.w) * r.h;
    // Past half the screen one pass over everything is cheaper than many small ones.
    if (area * 2 > static_cast<long long>(w) * h || regions.size() > 32) whole = true;
    if (regions.empty() && !whole) {
      full_ = false;
      return false;  // changes wholly off the screen
    }
  }

  if (canvas_) SDL_SetRenderTarget(renderer_, canvas_);
  // Without a canvas, and when not drawing in place, earlier pixels of the output cannot be relied
  // on, so any change repaints everything.
  if (whole || (!canvas_ && !inPlace_)) {
    drawNodes(ui, nodes, tints, nullptr);
    regions.assign(1, SDL_Rect{0, 0, w, h});
    stats_.whole = true;
    stats_.regions = 1;
    stats_.pixels = static_cast<long long>(w) * h;
  } else {
    for (const SDL_Rect& r : regions) drawNodes(ui, nodes, tints, &r);
    stats_.regions = static_cast<int>(regions.size());
    stats_.pixels = area;
  }
  if (canvas_) show();
  stats_.drew = true;
  full_ = false;
  return true;
}

// Builds a mask for one shape at one pixel size. A radialStep of -1 leaves it uncut, and 0 to 100
// keeps that percentage of a turn. Whole percents limit how many masks an animated fill can add
// for each size.
SDL_Texture* UiPainter::shape(const std::string& kind, int w, int h, int radialStep) {
  w = std::clamp(w, 1, 4096);
  h = std::clamp(h, 1, 4096);
  const std::string key = kind + ':' + std::to_string(w) + 'x' + std::to_string(h) + ':' + std::to_string(radialStep);
  auto it = shapes_.find(key);
  if (it != shapes_.end()) return it->second;
  if (shapes_.size() > 1024) {
    for (auto& [k, t] : shapes_) destroy(t);
    shapes_.clear();
  }
  // White with the shape's coverage in alpha, edges smoothed over a pixel; tinted when drawn.
  SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surf) return nullptr;
  const bool ellipse = kind == "circle";
  const bool rounded = kind == "rounded";
  const float hw = w * 0.5f, hh = h * 0.5f;
  // The corner radius is a fifth of the shorter side, at least 6 and at most half a side: 8 for
  // 100 by 40, but 5 for 20 by 10. drawImage repeats this formula for its opaque boxes, and the
  // two must stay alike.
  const float r = rounded ? std::min({hw, hh, std::max(6.0f, std::min(w, h) * 0.2f)}) : 0.0f;
  const float endTurn = radialStep < 0 ? 1.0f : radialStep / 100.0f;
  auto* px = static_cast<Uint32*>(surf->pixels);
  const int stride = surf->pitch / 4;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Offsets run from the shape's centre to the pixel's centre, with y turned to point up.
      const float dx = x + 0.5f - hw, dy = hh - (y + 0.5f);
      float cover = 1;
      if (ellipse) {
        // Distance to the ellipse, scaled to pixels near its edge.
        const float nx = dx / hw, ny = dy / hh;
        const float len = std::sqrt(nx * nx + ny * ny);
        const float edge = (1 - len) * std::min(hw, hh);
        cover = std::clamp(edge + 0.5f, 0.0f, 1.0f);
      } else if (rounded) {
        // qx and qy tell how far the pixel lies beyond the straight part of each side, and d is
        // its distance to the outline, negative inside. For 100 by 40 with radius 8, the middle
        // pixel of the right edge has qx = 7.5 and d = -0.5, so full cover. The corner pixel has
        // both at 7.5, d about 2.6 and no cover.
        const float qx = std::fabs(dx) - hw + r, qy = std::fabs(dy) - hh + r;
        const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
        cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      }
      if (radialStep >= 0 && cover > 0) {
        // Clockwise from twelve o'clock: the turn of this pixel, 0..1.
        float turn = std::atan2(dx, dy) / (2 * kPi);
        // atan2 gives -0.5 to 0.5 of a turn, so the left half is moved up: a pixel straight left
        // goes from -0.25 to 0.75. At step 25 the pixels up to 0.25 stay, which is the upper right
        // quarter.
        if (turn < 0) turn += 1;
        if (turn > endTurn) cover = 0;
      }
      const Uint8 a = static_cast<Uint8>(cover * 255 + 0.5f);
      // Rows are addressed by the surface's pitch, which may be wider than w.
      px[y * stride + x] = SDL_MapRGBA(surf->format, 255, 255, 255, a);
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf);
  if (t) noteInk(t, surf);
  SDL_FreeSurface(surf);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  shapes_[key] = t;
  return t;
}

void UiPainter::drawImage(UiSystem& ui, const UiNode& n, const Affine2& toWorld, const Color* tint, bool dark) {
  const UiImage& img = *n.image;
  // There are four ways to draw: a sprite cut as a pie becomes triangles, an opaque rounded box
  // becomes fills with four corner copies, an upright plain box is filled, and the rest is a
  // texture copy. The special cases return early, so the code below them can assume they do not
  // apply.
  UiBox box = n.local;
  if (box.width() <= 0 || box.height() <= 0) return;
  SDL_Texture* tex = img.sprite.empty() ? nullptr : sprite(img.sprite.name);
  int tw = 1, th = 1;
  if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
  if (tex && img.preserveAspect) {
    const float aspect = static_cast<float>(tw) / std::max(1, th);
    const UiPoint c = box.centre();
    float w = box.width(), h = box.height();
    // Shrinks the side that is too long and keeps the centre. A square sprite in a 200 by 100 box
    // is shown 100 by 100 in the middle.
    if (w / h > aspect) w = h * aspect; else h = w / aspect;
    box = {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
  }
  Color col = img.color;
  if (tint) col = {col.r * tint->r, col.g * tint->g, col.b * tint->b, col.a * tint->a};
  if (dark) col = {col.r * 0.8f, col.g * 0.8f, col.b * 0.8f, col.a};
  const SDL_Color sc = toSdl(col, n.alpha);
  if (sc.a == 0) return;

  const FillMethod fill = img.fill();
  const float amount = img.shownFraction();
  if (amount <= 0) return;
  // A radial fill that is nearly complete is drawn uncut, which spares it the triangles or a mask
  // of its own.
  const bool radial = fill == FillMethod::Radial && amount < 0.999f;

  // The box in pixels, upright, and the turn of the element.
  const float k = UiSystem::unitsPerPixel(ui.engine().device());
  // A width of 2 units at scale 1.5, with 0.01 units to a pixel, is 300 pixels.
  const float pw = box.width() * toWorld.scaleX() / k, ph = box.height() * toWorld.scaleY() / k;
  const UiPoint centre = ui.worldToPixel(toWorld.apply(box.centre()));
  // The sign flips because y runs up in the world and down on the screen.
  const double angle = -toWorld.rotationDegrees();
  const bool upright = std::fabs(angle) < 1e-3;

  if (tex && radial) {
    // A sprite cut as a pie: a fan of triangles from its centre.
    const float end = 90.0f - 360.0f * amount;
    // Degrees fall from 90, the top, so the pie opens clockwise. For an amount of 0.25 the end is
    // 0: the loop adds 90, 84 and so on down to 6, and the exact end is added after it so the cut
    // does not jump in steps.
    std::vector<float> angles;
    for (float a = 90.0f; a > end; a -= 6.0f) angles.push_back(a);
    angles.push_back(end);
    verts_.clear();
    indices_.clear();
    auto vertex = [&](UiPoint p) {
      const UiPoint q = ui.worldToPixel(toWorld.apply(p));
      SDL_Vertex v;
      v.position = {q.x, q.y};
      // SDL_RenderGeometry takes its colour from the vertices, so the tint goes in here and not
      // through the texture's modulation.
      v.color = sc;
      // Texture rows count from the top while the box's y counts from the bottom, hence the 1
      // minus.
      v.tex_coord = {(p.x - box.x0) / box.width(), 1 - (p.y - box.y0) / box.height()};
      verts_.push_back(v);
    };
    vertex(box.centre());
    for (float a : angles) vertex(edgePoint(box, a, false));
    for (int i = 1; i + 1 < static_cast<int>(verts_.size()); ++i) {
      indices_.insert(indices_.end(), {0, i, i + 1});
    }
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(renderer_, tex, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    return;
  }

  // Flat shapes other than a plain rectangle come from cached white masks.
  if (!tex && (img.shape == "rounded" || img.shape == "circle" || radial)) {
    const int step = radial ? static_cast<int>(std::lround(amount * 100)) : -1;
    tex = shape(img.shape == "rect" ? "rect" : img.shape, static_cast<int>(std::lround(pw)),
                static_cast<int>(std::lround(ph)), step);
    if (!tex) return;
    // The mask is made at the size it is drawn, so copy can place it unscaled and use its ink.
    tw = std::max(1, static_cast<int>(std::lround(pw)));
    th = std::max(1, static_cast<int>(std::lround(ph)));
  }

  if (img.shape == "rounded" && !radial && fill == FillMethod::None && upright && sc.a == 255 && !img.sprite.name.size()) {
    // An opaque rounded box: the inside as plain fills, only the corners blended.
    const float r = std::round(std::min({pw * 0.5f, ph * 0.5f, std::max(6.0f, std::min(pw, ph) * 0.2f)}));
    // Position and radius are whole pixels, so that the fills and the corner copies meet without a
    // gap or an overlap.
    const float x0 = std::round(centre.x - pw / 2), y0 = std::round(centre.y - ph / 2);
    const float w = static_cast<float>(tw), h = static_cast<float>(th);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, sc.a);
    // One column of full height and two side strips between the corners. For 100 by 40 with radius
    // 8 they are 84 by 40 at x = 8, and 8 by 24 at x = 0 and x = 92.
    const SDL_FRect inner[3] = {{x0 + r, y0, w - 2 * r, h}, {x0, y0 + r, r, h - 2 * r}, {x0 + w - r, y0 + r, r, h - 2 * r}};
    for (const SDL_FRect& part : inner) fillOpaque(part);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, sc.r, sc.g, sc.b);
    SDL_SetTextureAlphaMod(tex, sc.a);
    const int ri = static_cast<int>(r);
    // The corners are cut from the same places in the mask where they are drawn. They need
    // blending for their smooth edge, so it is switched back on before these copies.
    const SDL_Rect corners[4] = {{0, 0, ri, ri}, {tw - ri, 0, ri, ri}, {0, th - ri, ri, ri}, {tw - ri, th - ri, ri, ri}};
    for (const SDL_Rect& c : corners) {
      copy(tex, c, SDL_FRect{x0 + c.x, y0 + c.y, r, r});
    }
    return;
  }

  // The part shown: a horizontal fill keeps the left, a vertical one the bottom.
  float fx = 1, fy = 1;
  if (fill == FillMethod::Horizontal) fx = amount;
  if (fill == FillMethod::Vertical) fy = amount;
  SDL_FRect dst{centre.x - pw / 2, centre.y - ph / 2, pw * fx, ph * fy};
  // A vertical fill stands on the bottom edge. With a height of 100 and an amount of 0.3 it is 30
  // high and starts 20 below the centre.
  if (fill == FillMethod::Vertical) dst.y = centre.y + ph / 2 - ph * fy;
  // The pivot is measured from dst's corner but must be the centre of the whole box, or a partly
  // filled element would turn about the wrong point. In the example above it is 30 - 50 = -20,
  // above the part shown.
  const SDL_FPoint pivot{pw / 2, fill == FillMethod::Vertical ? ph * fy - ph / 2 : ph / 2};

  if (!tex) {
    if (upright) {
      // Opaque fills skip blending: most of a screen is opaque panels.
      SDL_SetRenderDrawBlendMode(renderer_, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, sc.r, sc.g, sc.b, sc.a);
      if (sc.a == 255) {
        fillOpaque(dst);
      } else {
        SDL_RenderFillRectF(renderer_, &dst);
      }
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return;
    }
    // A fill rectangle cannot be turned, so a rotated plain box is drawn as a white mask texture.
    tex = shape("rect", static_cast<int>(std::lround(pw)), static_cast<int>(std::lround(ph)), -1);
    if (!tex) return;
    tw = std::max(1, static_cast<int>(std::lround(pw)));
    th = std::max(1, static_cast<int>(std::lround(ph)));
  }
  if (upright && !img.sprite.empty()) {
    // A sprite copied at its own size is far cheaper for a software renderer than one scaled each frame.
    if (SDL_Texture* sized = sizedSprite(img.sprite.name, static_cast<int>(std::lround(pw)), static_cast<int>(std::lround(ph)))) {
      // The size asked for is that of the full box, even for a partial fill, and src then cuts out
      // the part shown. If no sized copy is available, the plain sprite stays and is scaled.
      tex = sized;
      SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    }
  }
  SDL_Rect src{0, 0, tw, th};
  // The source is cut by the same fraction as the target, so the picture is uncovered and not
  // squeezed. It keeps at least one pixel, since an empty source would draw nothing.
  if (fill == FillMethod::Horizontal) src.w = std::max(1, static_cast<int>(std::lround(tw * amount)));
  if (fill == FillMethod::Vertical) {
    src.h = std::max(1, static_cast<int>(std::lround(th * amount)));
    src.y = th - src.h;
  }
  // Modulation stays on a cached texture after use, so it has to be set before every copy or the
  // last user's colour would show.
  SDL_SetTextureColorMod(tex, sc.r, sc.g, sc.b);
  SDL_SetTextureAlphaMod(tex, sc.a);
  if (upright) {
    copy(tex, src, dst);
  } else {
    SDL_RenderCopyExF(renderer_, tex, &src, &dst, angle, &pivot, SDL_FLIP_NONE);
  }
}

void UiPainter::layoutText(UiSystem& ui, const UiNode& n, std::vector<TextItem>& out) {
  // Works in two passes: first every run gets its size and every line its width and height, then
  // the lines are placed. boundsOf and drawText both use this, so the repainted area matches the
  // text drawn. Clearing first also drops pointers to labels that trimTexts may have destroyed
  // since.
  out.clear();
  const UiText& label = *n.text;
  // The same lines the headless model measures: broken by the UI's measurer.
  const std::vector<RichLine>& lines = label.lines(n.local.width());
  const float k = UiSystem::unitsPerPixel(ui.engine().device());
  const float pxPerUnit = n.toWorld.scaleY() / k;
  // Turns a font size in world units into pixels: 0.2 units at scale 1, with 0.01 units to a
  // pixel, is 20. At least 1 is asked for, however small the element gets.
  auto pixels = [&](float size) { return std::max(1, static_cast<int>(std::lround(size * pxPerUnit))); };

  struct LineBox {
    std::size_t first = 0, end = 0;
    float w = 0, h = 0;
  };
  std::vector<LineBox> boxes;
  boxes.reserve(lines.size());
  float total = 0;
  for (const RichLine& line : lines) {
    LineBox b;
    b.first = out.size();
    for (const RichRun& r : line.runs) {
      const int px = pixels(r.size);
      TextItem it;
      it.color = toSdl(r.color, n.alpha);
      if (r.kind == RichRun::Kind::Sprite) {
        // A name without a sprite leaves both pointers null. The item still takes up its square,
        // and drawText recognises the missing sprite by that.
        it.sprite = sprite(r.text);
        it.dst.w = it.dst.h = static_cast<float>(px);
      } else {
        it.tex = &text(r.text, px, label.bold);
        it.dst.w = static_cast<float>(it.tex->w);
        it.dst.h = static_cast<float>(it.tex->h);
      }
      b.w += it.dst.w;
      b.h = std::max(b.h, it.dst.h);
      out.push_back(it);
    }
    if (b.h == 0 && line.breakSize > 0) {
      // An empty line is as high as its line break's font.
      TTF_Font* f = font(pixels(line.breakSize), label.bold);
      b.h = f ? static_cast<float>(TTF_FontLineSkip(f)) : pixels(line.breakSize) * 1.17f;
    }
    b.end = out.size();
    total += b.h;
    boxes.push_back(b);
  }
  const UiBox wb = n.toWorld.bounds(n.local);
  const UiPoint tl = ui.worldToPixel({wb.x0, wb.y1});
  const UiPoint br = ui.worldToPixel({wb.x1, wb.y0});
  // The block of lines is centred in the element's height, and text that is too tall runs over
  // equally above and below. Between 100 and 200 with 60 pixels of lines it starts at 120.
  float y = (tl.y + br.y) * 0.5f - total * 0.5f;
  for (const LineBox& b : boxes) {
    // Any alignment other than left or right is centred.
    float x = label.align == "left" ? tl.x : label.align == "right" ? br.x - b.w : (tl.x + br.x) * 0.5f - b.w * 0.5f;
    for (std::size_t i = b.first; i < b.end; ++i) {
      TextItem& it = out[i];
      it.dst.x = x;
      // Runs are centred within their line, not set on a common baseline: a run 20 high in a line
      // of 40 starts 10 below its top.
      it.dst.y = y + (b.h - it.dst.h) * 0.5f;
      x += it.dst.w;
    }
    y += b.h;
  }
}

void UiPainter::drawText(UiSystem& ui, const UiNode& n) {
  layoutText(ui, n, textItems_);
  for (const TextItem& it : textItems_) {
    const SDL_FRect& dst = it.dst;
    // A run with an entry but no texture, such as an empty one, matches none of the branches and
    // draws nothing.
    if (it.tex && it.tex->texture) {
      SDL_SetTextureColorMod(it.tex->texture, it.color.r, it.color.g, it.color.b);
      SDL_SetTextureAlphaMod(it.tex->texture, it.color.a);
      copy(it.tex->texture, SDL_Rect{0, 0, it.tex->w, it.tex->h}, dst);
    } else if (it.sprite) {
      // Inline sprites keep their own colours and take only the alpha of the text around them.
      SDL_SetTextureColorMod(it.sprite, 255, 255, 255);
      SDL_SetTextureAlphaMod(it.sprite, it.color.a);
      SDL_RenderCopyF(renderer_, it.sprite, nullptr, &dst);
    } else if (!it.tex) {
      // A missing inline sprite shows as a small diamond in the text's colour.
      SDL_SetRenderDrawColor(renderer_, it.color.r, it.color.g, it.color.b, it.color.a);
      SDL_FRect d{dst.x + dst.w * 0.25f, dst.y + dst.h * 0.25f, dst.w * 0.5f, dst.h * 0.5f};
      SDL_RenderFillRectF(renderer_, &d);
    }
  }
}

void UiPainter::drawParticles(UiSystem& ui, const UiNode& n) {
  const ParticleBurst& p = *n.particles;
  // This check also guards the divisions by duration and count below.
  if (p.isStopped() || p.count <= 0 || p.duration <= 0) return;
  const float e = p.elapsed();
  // The burst fades evenly: after 0.5 of 2 seconds its alpha is at 0.75 of the full value.
  const float life = std::clamp(1 - e / p.duration, 0.0f, 1.0f);
  const UiPoint origin = n.toWorld.apply(n.local.centre());
  const float k = UiSystem::unitsPerPixel(ui.engine().device());
  const float sizePx = p.size / k;
  SDL_Texture* tex = p.sprite.empty() ? nullptr : sprite(p.sprite.name);
  const SDL_Color c = toSdl(p.color, n.alpha * life);
  // No state is kept for single particles. Each position is computed afresh from the index and the
  // elapsed time, so a skipped frame changes nothing about the path.
  for (int i = 0; i < p.count; ++i) {
    // The same spray every burst: directions spread evenly with a fixed wobble.
    const float wobble = std::sin(i * 12.9898f) * 0.5f;
    // The wobble is at most half a step either way. With 4 particles the directions are 90 degrees
    // apart and each moves by up to 45.
    const float a = (i + wobble) * 2 * kPi / p.count;
    // Speeds vary between 0.6 and 1 times the set speed, so the particles do not form a ring.
    const float v = p.speed * (0.6f + 0.4f * std::fabs(std::sin(i * 78.233f)));
    // This is start speed times time plus half the gravity times time squared. World y points up,
    // so a negative gravity pulls the particles down.
    const UiPoint w{origin.x + std::cos(a) * v * e, origin.y + std::sin(a) * v * e + 0.5f * p.gravity * e * e};
    const UiPoint px = ui.worldToPixel(w);
    SDL_FRect dst{px.x - sizePx / 2, px.y - sizePx / 2, sizePx, sizePx};
    if (tex) {
      SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(tex, c.a);
      SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    } else {
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &dst);
    }
  }
}

}  // namespace vh
