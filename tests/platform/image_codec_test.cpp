// The image codec: PNG out and back, the size read from a header before any
// decoding (so an oversized picture is refused however small its file), bytes
// that are no image, and the run-time sprites a slot replaces.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/image_codec.h"

namespace {

// Red and alpha alternate while green holds x and blue holds y, so a swapped axis, a swapped
// channel or a lost alpha changes the bytes. Each coordinate is cut to 8 bits, so a side above 256
// would repeat its values.
vh::Image checker(int w, int h) {
  vh::Image image;
  image.width = w;
  image.height = h;
  // The casts come before the products, which are then worked out in std::size_t and not in int.
  image.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool on = (x + y) % 2 == 0;
      std::uint8_t* px = &image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
      px[0] = static_cast<std::uint8_t>(on ? 255 : 10);
      px[1] = static_cast<std::uint8_t>(x);
      px[2] = static_cast<std::uint8_t>(y);
      px[3] = static_cast<std::uint8_t>(on ? 255 : 128);
    }
  }
  return image;
}

// A PNG signature and header that claim a size, with no picture after them.
std::vector<std::uint8_t> pngHeader(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  for (std::uint32_t v : {w, h}) {
    // Most significant byte first, as PNG stores its numbers: 1025 becomes 0, 0, 4, 1.
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
  }
  // The first five bytes and the eight of the size make up the 13 that the chunk length announces;
  // the last four fill the place of the checksum.
  b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
  return b;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
  // The two sides differ, so a codec that mixed up width and height could not pass.
  const vh::Image image = checker(13, 7);
  std::string error;
  const auto png = vh::encodePng(image, &error);
  ASSERT_TRUE(png) << error;
  const auto size = vh::imageSizeOf(*png);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 13);
  EXPECT_EQ(size->height, 7);
  const auto back = vh::decodeImage(*png, 1024, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->width, 13);
  EXPECT_EQ(back->height, 7);
  // The whole buffer is compared, alpha included. Colours multiplied by their alpha on the way
  // would fail here: a red of 10 under an alpha of 128 would not come back as 10.
  EXPECT_EQ(back->rgba, image.rgba);
}

TEST(ImageCodec, RefusesWhatIsNoImageOrTooLargeBeforeDecoding) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  const std::string text = "{\"Version_\": \"3\"}";
  // 1025 is one past the limit of 1024 handed to decodeImage. Two billion still fits a signed
  // 32-bit int, but squared and times four it is 1.6e19, more than a signed 64-bit byte count
  // holds. The 4 by 4 header passes the size limit, so its refusal comes from the absent picture.
  const std::vector<Case> cases = {
      {"text", std::vector<std::uint8_t>(text.begin(), text.end()), "not an image"},
      {"nothing", {}, "not an image"},
      {"a header of 1025 pixels", pngHeader(1025, 4), "1025x4"},
      {"a header of 2 billion pixels a side", pngHeader(2000000000u, 2000000000u), "at most 1024"},
      {"a header with no picture", pngHeader(4, 4), "not an image"},
      {"a zero width", pngHeader(0, 4), "0x4"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(vh::decodeImage(c.bytes, 1024, &error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
  EXPECT_FALSE(vh::encodePng(vh::Image{}));
}

TEST(ImageCodec, OtherHeadersTellTheirSize) {
  const std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0x20, 0x03, 0x10, 0x00};
  ASSERT_TRUE(vh::imageSizeOf(gif));
  // The size is stored low byte first: 0x20, 0x03 is 0x0320, or 800.
  EXPECT_EQ(vh::imageSizeOf(gif)->width, 800);
  // 26 bytes end exactly with the height field at offsets 22 to 25, so the size has to be read
  // without asking for more.
  std::vector<std::uint8_t> bmp(26, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  bmp[18] = 0x00;
  bmp[19] = 0x08;  // 2048 wide
  bmp[22] = 0xF0;
  bmp[23] = 0xFF;
  bmp[24] = 0xFF;
  bmp[25] = 0xFF;  // -16: 16 rows stored top down
  ASSERT_TRUE(vh::imageSizeOf(bmp));
  EXPECT_EQ(vh::imageSizeOf(bmp)->width, 2048);
  EXPECT_EQ(vh::imageSizeOf(bmp)->height, 16);
  // A JPEG's frame header after an application segment.
  const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x00, 0x00,
                                          0xFF, 0xC0, 0x00, 0x11, 0x08, 0x01, 0x2C, 0x02, 0x58};
  // The segment length 0x0004 counts its own two bytes, so two more are skipped to reach the frame
  // header. There the height comes before the width: 0x012C is 300 and 0x0258 is 600.
  ASSERT_TRUE(vh::imageSizeOf(jpeg));
  EXPECT_EQ(vh::imageSizeOf(jpeg)->width, 600);
  EXPECT_EQ(vh::imageSizeOf(jpeg)->height, 300);
}

TEST(ImageCodec, ASlotRegisteredAgainReplacesItsSprite) {
  auto first = std::make_shared<const vh::Image>(checker(2, 2));
  auto second = std::make_shared<const vh::Image>(checker(3, 3));
  const vh::SpriteRef a = vh::addRuntimeSprite("codec-test", first);
  EXPECT_EQ(vh::runtimeSprite(a.name), first);
  // The slot text is the same but the name returned is new, so whoever keeps a SpriteRef has to
  // take the new one after each registration.
  const vh::SpriteRef b = vh::addRuntimeSprite("codec-test", second);
  EXPECT_NE(a.name, b.name);
  EXPECT_EQ(vh::runtimeSprite(b.name), second);
  EXPECT_EQ(vh::runtimeSprite(a.name), nullptr) << "the old name draws nothing stale";
  EXPECT_EQ(vh::runtimeSprite("icon_miner"), nullptr);
}

}  // namespace
