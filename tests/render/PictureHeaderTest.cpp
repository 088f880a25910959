// Pictures from outside are measured from their headers and refused beyond the limits before
// any decoding; within them they decode as usual.
#include <gtest/gtest.h>

#include <vector>

#include "PictureBytes.h"
#include "TestSupport.h"
#include "base/FileUtils.h"
#include "render/Image.h"
#include "render/OutsidePicture.h"
#include "render/PictureHeader.h"

using engine::OutsidePicture;
using engine::PictureHeader;
using testing_support::pngDeclaring;

namespace {

// SOI, an APP0 segment, then a start of frame of the given kind.
std::vector<uint8_t> jpegDeclaring(uint8_t frameMarker, uint16_t width, uint16_t height) {
  // The APP0 length 0x0010 counts its own two bytes: 2 + 14 bytes of content = 16. A reader that
  // skips by this length lands exactly on the next marker.
  std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
  // The first 0xFF is a fill byte, which JPEG allows before a marker. The length 0x0011 is 17: 2
  // for itself, 1 for the precision, 4 for height and width, 1 for the component count and 3 for
  // each of three components. Height comes before width, the reverse of the parameter order.
  jpeg.insert(jpeg.end(), {0xFF,
                           0xFF,
                           frameMarker,
                           0x00,
                           0x11,
                           8,
                           static_cast<uint8_t>(height >> 8),
                           static_cast<uint8_t>(height),
                           static_cast<uint8_t>(width >> 8),
                           static_cast<uint8_t>(width),
                           3,
                           1,
                           0x22,
                           0,
                           2,
                           0x11,
                           1,
                           3,
                           0x11,
                           1});
  return jpeg;
}

// Works on its own copy, so the argument is untouched. A size beyond the input would pad with
// zeros instead of cutting.
std::vector<uint8_t> cut(std::vector<uint8_t> bytes, size_t size) {
  bytes.resize(size);
  return bytes;
}

// The header's fields are checked on refusal too. A size that was read but is unusable is still
// reported, as 0 x 10 for the PNG of zero width. A PNG cut at 20 bytes ends after the width and
// before the height, and must leave the format unknown and both sizes zero.
TEST(PictureHeaderTest, ReadsTheDeclaredSizeOrRefusesTheBytes) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool readable;
    PictureHeader::Format format;
    uint32_t width, height;
  } cases[] = {
      {"png", pngDeclaring(555, 89), true, PictureHeader::Format::kPng, 555, 89},
      {"png 30000 square", pngDeclaring(30000, 30000), true, PictureHeader::Format::kPng, 30000, 30000},
      {"png zero wide", pngDeclaring(0, 10), false, PictureHeader::Format::kPng, 0, 10},
      {"png cut in its header", cut(pngDeclaring(5, 5), 20), false, PictureHeader::Format::kUnknown, 0, 0},
      {"baseline jpeg after APP0 and a fill byte", jpegDeclaring(0xC0, 640, 480), true, PictureHeader::Format::kJpeg,
       640, 480},
      {"progressive jpeg", jpegDeclaring(0xC2, 4000, 3000), true, PictureHeader::Format::kJpeg, 4000, 3000},
      {"jpeg whose frame size waits for a DNL", jpegDeclaring(0xC0, 640, 0), false, PictureHeader::Format::kJpeg, 640,
       0},
      {"jpeg with a table segment where a frame would be", jpegDeclaring(0xC4, 640, 480), false,
       PictureHeader::Format::kUnknown, 0, 0},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 10, 0, 10, 0}, false, PictureHeader::Format::kUnknown, 0, 0},
      {"empty", {}, false, PictureHeader::Format::kUnknown, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new header per case, so no field can carry over from the case before.
    PictureHeader header;
    // The empty case passes a size of 0, and the pointer may then be null.
    EXPECT_EQ(PictureHeader::read(c.bytes.data(), c.bytes.size(), &header), c.readable);
    EXPECT_EQ(header.format, c.format);
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
  }
}

TEST(OutsidePictureTest, LimitsAreCheckedBeforeDecodingAndAPictureWithinThemDecodes) {
  testing_support::TempWritableDir dir;
  const std::string file = dir.path() + "small.png";
  // 2048 is the widest size accepted, as the 2049 cases below show, so this picture sits exactly
  // on the limit.
  engine::Image small(2048, 3);
  ASSERT_TRUE(small.saveToPNG(file));
  engine::Bytes real = engine::FileUtils::getInstance().getDataFromFile(file);
  // A real PNG followed by zeros up to one byte over the limit: only its length sets it apart from
  // the picture that is accepted.
  std::vector<uint8_t> tooBig(OutsidePicture::kMaxBytes + 1, 0);
  std::copy(real.begin(), real.end(), tooBig.begin());
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* refusal;  // "" when it decodes
  } cases[] = {
      {"within the limits", real, ""},
      {"one pixel too wide", pngDeclaring(2049, 1), "declares 2049 x 1 pixels"},
      {"one pixel too high", pngDeclaring(1, 2049), "declares 1 x 2049 pixels"},
      {"30000 x 30000", pngDeclaring(30000, 30000), "declares 30000 x 30000 pixels"},
      {"more bytes than accepted", tooBig, "bytes, more than the"},
      {"not a picture", {'n', 'o', 'p', 'e'}, "not a PNG or JPEG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Capturing anew in each pass keeps one case's refusal from satisfying the next.
    testing_support::LogCapture log;
    // Starts with pixels in it, so finding it empty after a refusal shows that decode cleared it.
    engine::Image image(4, 4);
    const bool decoded = OutsidePicture::decode(c.bytes.data(), c.bytes.size(), &image, "the picture");
    EXPECT_EQ(decoded, *c.refusal == '\0');
    if (decoded) {
      EXPECT_EQ(image.getWidth(), 2048);
      EXPECT_EQ(image.getHeight(), 3);
    } else {
      EXPECT_TRUE(image.isEmpty());
      EXPECT_TRUE(log.contains(std::string("the picture refused: ")) && log.contains(c.refusal));
    }
  }
}

}  // namespace
