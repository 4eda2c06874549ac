// Images the game fetches at run time (the weekend deal's icons): decoded from
// bytes, written back as PNG, and handed to the window as sprites.
//
// - No window and no video device are needed; decoding and encoding work in a
//   headless run. Main thread only.
// - Decoding reads the picture's size from its header first (PNG, JPEG, GIF and
//   BMP; any other bytes are "not an image") and refuses a side over `maxSide`
//   before a single pixel is unpacked, so a small file cannot claim a huge
//   picture. Nothing here throws; a refusal is nullopt with the reason in *error.
// - Pixels are RGBA, 8 bits a channel, rows top to bottom without padding.
// - Run-time sprites: an image registered under a slot name ("deal1") is drawn by
//   the window for the SpriteRef returned. Registering the slot again replaces
//   its image and returns a new name, so a drawn sprite never shows a stale
//   picture. The registry is process-wide, guarded for threads, and holds one
//   image per slot.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace vh {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes
};

struct ImageSize {
  int width = 0;
  int height = 0;
};

// The size a PNG, JPEG, GIF or BMP header states; nullopt for other bytes.
std::optional<ImageSize> imageSizeOf(std::span<const std::uint8_t> bytes);

std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, int maxSide, std::string* error = nullptr);

std::optional<std::vector<std::uint8_t>> encodePng(const Image& image, std::string* error = nullptr);

// Sprite names made by addRuntimeSprite start with this.
inline constexpr std::string_view kRuntimeSpritePrefix = "runtime:";

SpriteRef addRuntimeSprite(std::string_view slot, std::shared_ptr<const Image> image);
// The image a run-time sprite name stands for; nullptr when it is not (or no
// longer) registered.
std::shared_ptr<const Image> runtimeSprite(std::string_view name);

}  // namespace vh
