// libjpeg reports a fatal error by calling back, and expects the callback never to return. We
// leave by longjmp to a setjmp in a small function that owns nothing, so no destructor is ever
// jumped over; the caller turns the failure into a Failure once back in C++.
#include "platform/sim/jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t without declaring them
#include <string>
#include <vector>

#include <jpeglib.h>

#include <jerror.h>

#include "core/failure.h"
#include "platform/sim/picture_size.h"

namespace velmo::sim {
namespace {

// Standard layout with libjpeg's manager first, so the manager's address is the whole's.
struct JpegErrors {
  jpeg_error_mgr manager;
  std::jmp_buf return_point;
  char reason[JMSG_LENGTH_MAX];
};

[[noreturn]] void GiveUp(j_common_ptr info) {
  auto* errors = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, errors->reason);
  std::longjmp(errors->return_point, 1);
}

// Warnings (level -1) say the data is corrupt or ran out; libjpeg would go on with made-up
// pixels, so they end the decoding. Only the two about unfamiliar metadata versions are let pass.
void OnMessage(j_common_ptr info, int level) {
  if (level >= 0) return;
  const int code = info->err->msg_code;
  if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM) return;
  GiveUp(info);
}

class JpegSession {
 public:
  JpegSession() {
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = GiveUp;
    errors.manager.emit_message = OnMessage;
  }
  // Safe at any stage, even when jpeg_create_decompress never ran: the state starts zeroed.
  ~JpegSession() { jpeg_destroy_decompress(&info); }
  JpegSession(const JpegSession&) = delete;
  JpegSession& operator=(const JpegSession&) = delete;

  [[noreturn]] void Fail() const { throw Failure(std::string("JPEG: ") + errors.reason); }

  jpeg_decompress_struct info{};
  JpegErrors errors{};
};

// Where decoded rows go: straight into the picture, or through a row of CMYK. The picture's
// memory is reserved whole but grows a row at a time, so a file that claims a large size and
// runs out of data early costs no more than the rows it really holds.
struct RowTarget {
  RgbImage* picture = nullptr;
  std::uint8_t* cmyk_row = nullptr;
  bool inverted_cmyk = false;
};

// Adobe's CMYK JPEGs store every ink inverted, so that 255 means no ink.
void CmykToRgb(const std::uint8_t* cmyk, std::uint8_t* rgb, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x) {
    const std::uint8_t* ink = cmyk + x * 4;
    const unsigned white = inverted ? ink[3] : 255u - ink[3];
    for (int channel = 0; channel < 3; ++channel) {
      const unsigned light = inverted ? ink[channel] : 255u - ink[channel];
      rgb[x * 3 + channel] = static_cast<std::uint8_t>((light * white + 127) / 255);
    }
  }
}

// Called only from ReadRows, inside its setjmp region; its locals are plain values and a
// reference, and growing the picture within its reserve neither allocates nor throws.
bool ReadEveryRow(jpeg_decompress_struct& info, RowTarget target, char* reason) {
  const std::size_t stride = static_cast<std::size_t>(info.output_width) * 3;
  std::vector<std::uint8_t>& pixels = target.picture->pixels;
  while (info.output_scanline < info.output_height) {
    pixels.resize(pixels.size() + stride);
    std::uint8_t* rgb = pixels.data() + info.output_scanline * stride;
    JSAMPROW row = target.cmyk_row != nullptr ? target.cmyk_row : rgb;
    if (jpeg_read_scanlines(&info, &row, 1) != 1) {
      std::snprintf(reason, JMSG_LENGTH_MAX, "decoding stopped before the last row");
      return false;
    }
    if (target.cmyk_row != nullptr) {
      CmykToRgb(target.cmyk_row, rgb, info.output_width, target.inverted_cmyk);
    }
  }
  return true;
}

// The three steps that call into libjpeg. Each returns false when libjpeg gave up, with the
// reason in the session; none has a local that a longjmp could skip.
bool ReadHeader(JpegSession& session, std::string_view file) {
  if (setjmp(session.errors.return_point) != 0) return false;
  jpeg_create_decompress(&session.info);
  jpeg_mem_src(&session.info, reinterpret_cast<const unsigned char*>(file.data()), file.size());
  jpeg_read_header(&session.info, TRUE);
  return true;
}

bool Start(JpegSession& session) {
  if (setjmp(session.errors.return_point) != 0) return false;
  jpeg_start_decompress(&session.info);
  return true;
}

// Finishing reads on to the end marker, so a file cut anywhere fails, not only one cut in the
// rows: how far libjpeg reads ahead while decoding rows depends on the data.
bool ReadRows(JpegSession& session, RowTarget target) {
  if (setjmp(session.errors.return_point) != 0) return false;
  if (!ReadEveryRow(session.info, target, session.errors.reason)) return false;
  jpeg_finish_decompress(&session.info);
  return true;
}

// libjpeg converts to RGB itself where it can; CMYK and YCCK come out as CMYK for us to convert.
J_COLOR_SPACE OutputSpaceFor(J_COLOR_SPACE stored) {
  switch (stored) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
      return JCS_RGB;
    case JCS_CMYK:
    case JCS_YCCK:
      return JCS_CMYK;
    default:
      throw Failure("JPEG colour space " + std::to_string(stored) + " is not supported");
  }
}

}  // namespace

RgbImage DecodeJpeg(std::string_view file) {
  JpegSession session;
  jpeg_decompress_struct& info = session.info;
  if (!ReadHeader(session, file)) session.Fail();
  RequireReasonableSize(info.image_width, info.image_height, "JPEG");
  info.out_color_space = OutputSpaceFor(info.jpeg_color_space);
  if (!Start(session)) session.Fail();

  const int components = info.out_color_space == JCS_CMYK ? 4 : 3;
  if (info.output_components != components || info.output_width != info.image_width ||
      info.output_height != info.image_height) {
    throw Failure("JPEG decoder gave an unexpected output format");
  }
  RgbImage picture;
  picture.width = static_cast<int>(info.output_width);
  picture.height = static_cast<int>(info.output_height);
  picture.pixels.reserve(static_cast<std::size_t>(info.output_width) * info.output_height * 3);
  std::vector<std::uint8_t> cmyk_row(components == 4 ? info.output_width * 4u : 0u);
  const RowTarget target{&picture, cmyk_row.empty() ? nullptr : cmyk_row.data(),
                         info.saw_Adobe_marker != 0};
  if (!ReadRows(session, target)) session.Fail();
  return picture;
}

}  // namespace velmo::sim
