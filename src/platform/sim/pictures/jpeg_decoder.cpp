// libjpeg reports a fatal error by calling back, and expects the callback never to return. We
// leave by longjmp to a setjmp in a small function that owns nothing, so no destructor is ever
// jumped over; the caller turns the failure into a Failure once back in C++.
#include "platform/sim/pictures/jpeg_decoder.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t without declaring them
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include <jpeglib.h>

#include <jerror.h>

#include "core/failure.h"
#include "platform/sim/pictures/picture_size.h"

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

  // A read of the file that failed is the reason, whatever libjpeg made of the bytes it lacked.
  [[noreturn]] void Fail(const PictureBytes& bytes) const {
    if (bytes.Failed()) bytes.FailRead();
    throw Failure(std::string("JPEG: ") + errors.reason);
  }

  jpeg_decompress_struct info{};
  JpegErrors errors{};
};

// libjpeg's source manager first, so the manager's address is the whole's.
struct JpegSource {
  jpeg_source_mgr manager;
  ChunkReader* reader;
  const PictureBytes* bytes;
};

// At the end of the bytes libjpeg gets, after its warning, a made-up end marker, as its own
// memory source gives it; a read of the file that failed is an error.
boolean FillInput(j_decompress_ptr info) {
  auto* source = reinterpret_cast<JpegSource*>(info->src);
  const std::string_view next = source->reader->Next();
  if (!next.empty()) {
    source->manager.next_input_byte = reinterpret_cast<const JOCTET*>(next.data());
    source->manager.bytes_in_buffer = next.size();
    return TRUE;
  }
  if (source->bytes->Failed()) ERREXIT(info, JERR_FILE_READ);
  WARNMS(info, JWRN_JPEG_EOF);
  static const JOCTET kEndMarker[] = {0xFF, JPEG_EOI};
  source->manager.next_input_byte = kEndMarker;
  source->manager.bytes_in_buffer = sizeof kEndMarker;
  return TRUE;
}

void SkipInput(j_decompress_ptr info, long count) {
  if (count <= 0) return;
  jpeg_source_mgr& manager = *info->src;
  while (count > static_cast<long>(manager.bytes_in_buffer)) {
    count -= static_cast<long>(manager.bytes_in_buffer);
    FillInput(info);
  }
  manager.next_input_byte += count;
  manager.bytes_in_buffer -= static_cast<std::size_t>(count);
}

void NoSourceStep(j_decompress_ptr) {}

// What the row loop needs, as plain values: decoded rows land in `row` (the cropped columns,
// RGB or CMYK), and the window's columns of each window row are appended to the part. The part's
// memory is reserved whole but grows a row at a time, so a file that claims a large size and
// runs out of data early costs no more than the rows it really holds.
struct RowTarget {
  RgbImage* part = nullptr;
  std::uint8_t* row = nullptr;
  JDIMENSION first_column = 0;  // of the window within the cropped row
  JDIMENSION width = 0;         // of the window; 0 when nothing is kept
  JDIMENSION top = 0;
  JDIMENSION height = 0;
  bool cmyk = false;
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

bool ReadOneRow(jpeg_decompress_struct& info, JSAMPROW row, char* reason) {
  if (jpeg_read_scanlines(&info, &row, 1) == 1) return true;
  std::snprintf(reason, JMSG_LENGTH_MAX, "decoding stopped before the last row");
  return false;
}

// Rows above and below the window are skipped, which still entropy-decodes them, so damage
// anywhere in the file is found. libjpeg-turbo takes a skip that reaches the last row as the end
// of the picture without decoding it, so the last row is always read.
// Called only from ReadRows, inside its setjmp region; its locals are plain values, and growing
// the part within its reserve neither allocates nor throws.
bool ReadWindowRows(jpeg_decompress_struct& info, RowTarget target, char* reason) {
  const std::size_t stride = static_cast<std::size_t>(target.width) * 3;
  const std::size_t step = target.cmyk ? 4 : 3;
  std::vector<std::uint8_t>& pixels = target.part->pixels;
  while (info.output_scanline < info.output_height) {
    const JDIMENSION row = info.output_scanline;
    const bool in_window = target.width > 0 && row >= target.top && row < target.top + target.height;
    if (!in_window && row + 1 < info.output_height) {
      const JDIMENSION until = target.width > 0 && row < target.top ? target.top : info.output_height - 1;
      const JDIMENSION wanted = until - row;
      if (jpeg_skip_scanlines(&info, wanted) != wanted) {
        std::snprintf(reason, JMSG_LENGTH_MAX, "skipping rows stopped early");
        return false;
      }
      continue;
    }
    if (!ReadOneRow(info, target.row, reason)) return false;
    if (!in_window) continue;
    pixels.resize(pixels.size() + stride);
    std::uint8_t* rgb = pixels.data() + (row - target.top) * stride;
    const std::uint8_t* from = target.row + target.first_column * step;
    if (target.cmyk) {
      CmykToRgb(from, rgb, target.width, target.inverted_cmyk);
    } else {
      std::memcpy(rgb, from, stride);
    }
  }
  return true;
}

// The three steps that call into libjpeg. Each returns false when libjpeg gave up, with the
// reason in the session; none has a local that a longjmp could skip.
bool ReadHeader(JpegSession& session, JpegSource& source) {
  if (setjmp(session.errors.return_point) != 0) return false;
  jpeg_create_decompress(&session.info);
  session.info.src = &source.manager;
  jpeg_read_header(&session.info, TRUE);
  return true;
}

bool Start(JpegSession& session) {
  if (setjmp(session.errors.return_point) != 0) return false;
  jpeg_start_decompress(&session.info);
  return true;
}

// Narrows the decoded columns to at least [*first, *first + *width); libjpeg-turbo widens them to
// whole blocks and says where they start.
bool Crop(JpegSession& session, JDIMENSION* first, JDIMENSION* width) {
  if (setjmp(session.errors.return_point) != 0) return false;
  jpeg_crop_scanline(&session.info, first, width);
  return true;
}

// Finishing reads on to the end marker, so a file cut anywhere fails, not only one cut in the
// rows: how far libjpeg reads ahead while decoding rows depends on the data.
bool ReadRows(JpegSession& session, RowTarget target) {
  if (setjmp(session.errors.return_point) != 0) return false;
  if (!ReadWindowRows(session.info, target, session.errors.reason)) return false;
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

PicturePart DecodeJpeg(const PictureBytes& file, const WindowChooser& choose) {
  ChunkReader reader(file);
  JpegSource source{};
  source.manager.init_source = NoSourceStep;
  source.manager.fill_input_buffer = FillInput;
  source.manager.skip_input_data = SkipInput;
  source.manager.resync_to_restart = jpeg_resync_to_restart;
  source.manager.term_source = NoSourceStep;
  source.reader = &reader;
  source.bytes = &file;
  JpegSession session;
  jpeg_decompress_struct& info = session.info;
  if (!ReadHeader(session, source)) session.Fail(file);
  RequireReasonableSize(info.image_width, info.image_height, "JPEG");
  info.out_color_space = OutputSpaceFor(info.jpeg_color_space);
  PicturePart part;
  part.size = PictureSize{static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
  part.window = ChooseWindow(choose, part.size);
  if (!Start(session)) session.Fail(file);
  const int components = info.out_color_space == JCS_CMYK ? 4 : 3;
  if (info.output_components != components || info.output_width != info.image_width ||
      info.output_height != info.image_height) {
    throw Failure("JPEG decoder gave an unexpected output format");
  }
  const bool keeps_any = part.window.width > 0;
  // With nothing to keep, one column is still decoded: every row is read or skipped all the same.
  // Smoothed colour upsampling takes each edge column of a crop from that column alone, where the
  // whole picture takes it from its neighbours too; a block more on each side keeps the window's
  // pixels those of the whole picture.
  const auto margin = static_cast<JDIMENSION>(info.max_h_samp_factor * DCTSIZE);
  const auto window_left = static_cast<JDIMENSION>(part.window.left);
  const JDIMENSION window_end = window_left + (keeps_any ? static_cast<JDIMENSION>(part.window.width) : 1);
  JDIMENSION crop_first = window_left > margin ? window_left - margin : 0;
  JDIMENSION crop_width = std::min(info.output_width, window_end + margin) - crop_first;
  if (crop_width < info.output_width && !Crop(session, &crop_first, &crop_width)) session.Fail(file);
  part.pixels.width = part.window.width;
  part.pixels.height = part.window.height;
  part.pixels.pixels.reserve(static_cast<std::size_t>(part.window.width) * part.window.height * 3);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(info.output_width) * components);
  RowTarget target;
  target.part = &part.pixels;
  target.row = row.data();
  target.first_column = static_cast<JDIMENSION>(part.window.left) - crop_first;
  target.width = static_cast<JDIMENSION>(part.window.width);
  target.top = static_cast<JDIMENSION>(part.window.top);
  target.height = static_cast<JDIMENSION>(part.window.height);
  target.cmyk = components == 4;
  target.inverted_cmyk = info.saw_Adobe_marker != 0;
  if (!ReadRows(session, target)) session.Fail(file);
  return part;
}

RgbImage DecodeJpeg(const PictureBytes& file) { return DecodeJpeg(file, KeepWhole).pixels; }

}  // namespace velmo::sim
