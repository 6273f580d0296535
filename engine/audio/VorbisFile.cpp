/*
 * Measures an Ogg Vorbis sound held in memory by giving libvorbisfile callbacks that treat the
 * byte vector as a file. The callbacks share one Reader, which lives in Duration and must last
 * until ov_clear.
 */
#include "engine/audio/VorbisFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include <vorbis/vorbisfile.h>

namespace engine {

namespace {
struct Reader {
  const std::vector<std::uint8_t>& bytes;
  size_t at = 0;
};

size_t ReadBytes(void* out, size_t size, size_t count, void* source) {
  auto& r = *static_cast<Reader*>(source);
  if (size == 0) return 0;
  // Counts whole items, as fread does: with 10 bytes left and size 4, it copies 2 items and moves
  // on 8 bytes. SeekBytes keeps the position within the data, so the subtraction cannot wrap.
  const size_t items = std::min(count, (r.bytes.size() - r.at) / size);
  std::memcpy(out, r.bytes.data() + r.at, items * size);
  r.at += items * size;
  return items;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
  auto& r = *static_cast<Reader*>(source);
  const auto size = static_cast<ogg_int64_t>(r.bytes.size());
  ogg_int64_t to = whence == SEEK_SET   ? offset
                   : whence == SEEK_CUR ? static_cast<ogg_int64_t>(r.at) + offset
                                        : size + offset;
  // The end itself is a valid position; a refused seek leaves the old one in place.
  if (to < 0 || to > size) return -1;
  r.at = static_cast<size_t>(to);
  return 0;
}

long TellBytes(void* source) { return static_cast<long>(static_cast<Reader*>(source)->at); }
}  // namespace

std::optional<double> VorbisFile::Duration(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0) return std::nullopt;
  Reader reader{bytes};
  OggVorbis_File file;
  // There is no close callback because the caller owns the bytes.
  const ov_callbacks callbacks{ReadBytes, SeekBytes, nullptr, TellBytes};
  if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return std::nullopt;
  const double seconds = ov_time_total(&file, -1);
  // Cleared before the result is tested, so both ways out release the decoder.
  ov_clear(&file);
  if (seconds < 0) return std::nullopt;
  return seconds;
}

}  // namespace engine
