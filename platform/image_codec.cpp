/*
 * Turns image bytes into plain RGBA pixels and back into PNG, and keeps a table of images that can
 * be looked up by sprite name. Decoding parses the header by hand first, and SDL_image sees the
 * bytes once the stated size has passed the limit. Encoding lets SDL_image write through a small
 * custom stream into a vector. The sprite table is separate from both: one mutex guards its slots
 * and the serial number that makes each name unique.
 */
#include "platform/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <map>
#include <mutex>

namespace vh {

namespace {

// The bytes are widened to unsigned before the shift, as a byte of 0x80 or more shifted by 24
// would overflow an int. Bytes 00 00 01 00 give 256.
std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
int bigEndian16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }
int littleEndian16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
// Assembled unsigned and then cast, so FF FF FF FF reads as -1; BMP heights rely on that sign.
std::int32_t littleEndian32(const std::uint8_t* p) {
  return static_cast<std::int32_t>(std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
                                   (std::uint32_t{p[3]} << 24));
}

// Walks the JPEG segments until one states the frame size. The caller has already matched the two
// opening bytes FF D8, so the walk starts at offset 2.
std::optional<ImageSize> jpegSize(std::span<const std::uint8_t> b) {
  std::size_t i = 2;
  while (i + 4 <= b.size()) {
    if (b[i] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[i + 1];
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    const int length = bigEndian16(&b[i + 2]);
    // The start-of-frame markers carry the size; C4, C8 and CC are tables.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (i + 9 > b.size()) return std::nullopt;
      // After the marker come two length bytes and one precision byte, then height at +5 and width
      // at +7, which is why nine bytes must be present.
      return ImageSize{bigEndian16(&b[i + 7]), bigEndian16(&b[i + 5])};
    }
    // The length counts its own two bytes, so a smaller value is malformed.
    if (length < 2) return std::nullopt;
    // The marker's two bytes are not part of the length: a segment at offset 2 with length 16 is
    // followed by one at 20.
    i += 2 + static_cast<std::size_t>(length);
  }
  return std::nullopt;
}

void setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// An SDL stream that appends what is written to a byte vector.
struct Sink {
  std::vector<std::uint8_t>* out;
  std::size_t at = 0;
};

Sint64 sinkSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<Sink*>(rw->hidden.unknown.data1)->out->size()); }
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->at) : sinkSize(rw);
  const Sint64 to = base + offset;
  if (to < 0) return -1;
  // The position may pass the end of the vector; the next write fills the gap with zeros through
  // resize().
  s->at = static_cast<std::size_t>(to);
  return to;
}
size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* s = static_cast<Sink*>(rw->hidden.unknown.data1);
  const std::size_t n = size * count;
  // Grows only when the write passes the end, so writing after a seek back overwrites in place.
  // With 8 bytes held, 6 bytes written at offset 4 make the size 10.
  if (s->out->size() < s->at + n) s->out->resize(s->at + n);
  std::memcpy(s->out->data() + s->at, data, n);
  s->at += n;
  return count;
}
int sinkClose(SDL_RWops* rw) {
  // Frees the SDL handle alone; the Sink and its vector belong to encodePng().
  SDL_FreeRW(rw);
  return 0;
}

// The serial is shared by all slots and only grows, so two registrations do not get the same name.
// std::less<> allows lookup by string_view without building a string.
struct Registry {
  std::mutex mutex;
  std::uint64_t serial = 0;
  // slot -> (current sprite name, image)
  std::map<std::string, std::pair<std::string, std::shared_ptr<const Image>>, std::less<>> slots;
};
Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

std::optional<ImageSize> imageSizeOf(std::span<const std::uint8_t> b) {
  static constexpr std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(&b[12], "IHDR", 4) == 0) {
    const std::uint32_t w = bigEndian32(&b[16]), h = bigEndian32(&b[20]);
    // Sizes that do not fit an int are reported as the largest int, which keeps them positive and
    // over any smaller limit.
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF) return ImageSize{0x7FFFFFFF, 0x7FFFFFFF};
    return ImageSize{static_cast<int>(w), static_cast<int>(h)};
  }
  if (b.size() >= 10 && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0)) {
    return ImageSize{littleEndian16(&b[6]), littleEndian16(&b[8])};
  }
  if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
    const std::int32_t w = littleEndian32(&b[18]), h = littleEndian32(&b[22]);
    // A negative height marks rows stored top down.
    const auto side = [](std::int32_t v) { return v == INT32_MIN ? 0x7FFFFFFF : v < 0 ? -v : v; };
    return ImageSize{side(w), side(h)};
  }
  if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) return jpegSize(b);
  return std::nullopt;
}

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, int maxSide, std::string* error) {
  const std::optional<ImageSize> size = imageSizeOf(bytes);
  if (!size) {
    setError(error, "not an image");
    return std::nullopt;
  }
  if (size->width <= 0 || size->height <= 0 || size->width > maxSide || size->height > maxSide) {
    setError(error, "image of " + std::to_string(size->width) + "x" + std::to_string(size->height) +
                        " pixels (at most " + std::to_string(maxSide) + " a side)");
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the stream, on failure too. The stream reads the caller's bytes in
  // place, without a copy.
  SDL_Surface* raw = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!raw) {
    setError(error, std::string("not an image (") + IMG_GetError() + ")");
    return std::nullopt;
  }
  // RGBA32 means the byte order R, G, B, A in memory on any machine, which is the layout Image
  // uses.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) {
    setError(error, std::string("cannot convert the image (") + SDL_GetError() + ")");
    return std::nullopt;
  }
  // The header may lie about the size; the decoded picture is checked again.
  if (rgba->w <= 0 || rgba->h <= 0 || rgba->w > maxSide || rgba->h > maxSide) {
    SDL_FreeSurface(rgba);
    setError(error, "image larger than its header says");
    return std::nullopt;
  }
  Image image;
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
  SDL_LockSurface(rgba);
  // Copied row by row because the surface's pitch may include padding. At width 3 a row is 12
  // bytes, so row 2 lands at offset 24.
  for (int y = 0; y < image.height; ++y) {
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * image.width * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                static_cast<std::size_t>(image.width) * 4);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

std::optional<std::vector<std::uint8_t>> encodePng(const Image& image, std::string* error) {
  // SDL will read width * height * 4 bytes from the vector, so a 2x2 image must hold exactly 16.
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    setError(error, "empty or inconsistent image");
    return std::nullopt;
  }
  // The surface borrows the image's pixels; freeing it later leaves them untouched.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                      image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    setError(error, std::string("cannot wrap the image (") + SDL_GetError() + ")");
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  Sink sink{&out};
  SDL_RWops* rw = SDL_AllocRW();
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = sinkSize;
  rw->seek = sinkSeek;
  rw->read = sinkRead;
  rw->write = sinkWrite;
  rw->close = sinkClose;
  rw->hidden.unknown.data1 = &sink;
  // The 1 closes the stream through sinkClose(), so rw must not be used after this call.
  const int result = IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  if (result != 0 || out.empty()) {
    setError(error, std::string("cannot write PNG (") + IMG_GetError() + ")");
    return std::nullopt;
  }
  return out;
}

SpriteRef addRuntimeSprite(std::string_view slot, std::shared_ptr<const Image> image) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // Slot "deal1" with serial 7 becomes "runtime:deal1#7"; registering it again later gives a
  // higher number.
  std::string name = std::string(kRuntimeSpritePrefix) + std::string(slot) + "#" + std::to_string(++r.serial);
  r.slots[std::string(slot)] = {name, std::move(image)};
  return SpriteRef{name};
}

std::shared_ptr<const Image> runtimeSprite(std::string_view name) {
  if (!name.starts_with(kRuntimeSpritePrefix)) return nullptr;
  const std::string_view rest = name.substr(kRuntimeSpritePrefix.size());
  // Searching from the end lets a slot name contain '#' itself: "a#b#3" belongs to slot "a#b".
  const std::size_t hash = rest.rfind('#');
  if (hash == std::string_view::npos) return nullptr;
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.slots.find(rest.substr(0, hash));
  // The slot may hold a newer image by now; comparing the full name turns an outdated one away.
  if (it == r.slots.end() || it->second.first != name) return nullptr;
  return it->second.second;
}

}  // namespace vh
