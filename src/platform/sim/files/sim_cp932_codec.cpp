// iconv between UTF-8 and code page 932, one descriptor per direction held for the codec's life.
// iconv's CP932 also takes characters that Windows reaches only by a best fit (〜 becomes the
// bytes of ～, ¢ those of ￠); Windows, asked for no best fit, writes "?" for them. The rule
// Windows states for that is the one kept here: a character keeps its bytes only when they read
// back as the same character.
#include "platform/sim/files/sim_cp932_codec.h"

#include <iconv.h>

#include <array>
#include <cerrno>

#include "core/failure.h"
#include "core/text.h"

namespace velmo::sim {

// One open iconv descriptor, closed with its owner.
class IconvConversion {
 public:
  IconvConversion(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == kInvalidHandle) {
      throw Failure(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~IconvConversion() { iconv_close(handle_); }
  IconvConversion(const IconvConversion&) = delete;
  IconvConversion& operator=(const IconvConversion&) = delete;

  // Appends the conversion of the input to the output, up to the first sequence that does not
  // convert; gives how many input bytes were converted.
  std::size_t AppendConverted(std::string_view input, std::string& output) {
    // Both encodings are stateless, but a conversion that stopped early must not leak into
    // the next one.
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);
    // iconv takes non-const input pointers but only reads through them.
    char* in = const_cast<char*>(input.data());
    std::size_t in_left = input.size();
    std::array<char, 4096> buffer;
    while (in_left > 0) {
      char* out = buffer.data();
      std::size_t out_left = buffer.size();
      const std::size_t result = iconv(handle_, &in, &in_left, &out, &out_left);
      output.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
      if (result == static_cast<std::size_t>(-1) && errno != E2BIG) break;
    }
    return input.size() - in_left;
  }

 private:
  static inline const iconv_t kInvalidHandle = reinterpret_cast<iconv_t>(-1);
  iconv_t handle_;
};

namespace {

std::string_view FirstCharacter(std::string_view utf8) { return utf8.substr(0, Utf8CharacterLength(utf8)); }

}  // namespace

IconvCp932Codec::IconvCp932Codec()
    : to_cp932_(std::make_unique<IconvConversion>("CP932", "UTF-8")),
      from_cp932_(std::make_unique<IconvConversion>("UTF-8", "CP932")) {}

IconvCp932Codec::~IconvCp932Codec() = default;

std::string IconvCp932Codec::ToCp932(std::string_view utf8) {
  std::string cp932;
  cp932.reserve(utf8.size());
  if (to_cp932_->AppendConverted(utf8, cp932) == utf8.size() && FromCp932(cp932) == utf8) return cp932;
  // Something does not convert or reads back otherwise: one character at a time.
  cp932.clear();
  std::string character;
  while (!utf8.empty()) {
    const std::string_view next = FirstCharacter(utf8);
    character.clear();
    const bool converted = to_cp932_->AppendConverted(next, character) == next.size();
    cp932 += converted && FromCp932(character) == next ? character : "?";
    utf8.remove_prefix(next.size());
  }
  return cp932;
}

std::string IconvCp932Codec::FromCp932(std::string_view cp932) {
  std::string utf8;
  utf8.reserve(cp932.size() * 3 / 2);
  from_cp932_->AppendConverted(cp932, utf8);
  return utf8;
}

}  // namespace velmo::sim
