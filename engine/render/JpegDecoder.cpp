/*
 * Decodes JPEG bytes from memory with libjpeg, which writes RGBA rows directly into the caller's
 * vector. decode owns the libjpeg objects and sets the jump target; decodeInto does the reading. A
 * fatal libjpeg error logs its message in escape and jumps back into decode, which then cleans up.
 */
#include "render/JpegDecoder.h"

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include "base/Log.h"

namespace engine {
namespace {
// `base` must stay the first member: escape gets a pointer to it and casts that to the whole
// struct.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf escape;
};

// libjpeg requires error_exit not to return, so control leaves by longjmp.
[[noreturn]] void escape(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  info->err->format_message(info, message);
  log("Image: JPEG: %s", message);
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->escape, 1);
}

void ignoreWarning(j_common_ptr, int) {}

// No object with a destructor lives in this frame: the error path leaves it by longjmp.
bool decodeInto(jpeg_decompress_struct& info, const uint8_t* data, size_t size, int& width, int& height,
                std::vector<uint8_t>& pixels) {
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
  info.out_color_space = JCS_EXT_RGBA;
  // Checked between header and decompression, before the pixel buffer is sized.
  if (static_cast<size_t>(info.image_width) * info.image_height > JpegDecoder::kMaxPixels) {
    log("Image: JPEG of %u x %u refused (too large)", info.image_width, info.image_height);
    return false;
  }
  jpeg_start_decompress(&info);
  const size_t rowBytes = static_cast<size_t>(info.output_width) * 4;
  pixels.resize(rowBytes * info.output_height);
  while (info.output_scanline < info.output_height) {
    // jpeg_read_scanlines advances output_scanline, which moves the row pointer and ends the loop.
    JSAMPROW row = pixels.data() + rowBytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  return true;
}
}  // namespace

bool JpegDecoder::isJpeg(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

bool JpegDecoder::decode(const uint8_t* data, size_t size, int& width, int& height, std::vector<uint8_t>& pixels) {
  pixels.clear();
  if (!isJpeg(data, size)) return false;
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = escape;
  errors.base.emit_message = ignoreWarning;  // a damaged stream still gives its picture, as before
  jpeg_create_decompress(&info);
  bool ok = false;
  // setjmp returns 0 at first and 1 after an error, when `ok` is still false.
  if (setjmp(errors.escape) == 0) ok = decodeInto(info, data, size, width, height, pixels);
  jpeg_destroy_decompress(&info);
  if (!ok) pixels.clear();
  return ok;
}

}  // namespace engine
