#include "engine/video/Mp4Header.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace engine {
namespace {

// A header bigger than this is not a clip of ours; the decoder can still open it.
constexpr std::uint64_t kLargestHeader = 16u << 20;

std::uint32_t U32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
std::uint64_t U64(const std::uint8_t* p) { return (std::uint64_t{U32(p)} << 32) | U32(p + 4); }

struct Box {
  std::string type;
  const std::uint8_t* body = nullptr;
  std::uint64_t size = 0;  // of the body
};

// The boxes inside [begin, begin + size); false when one overruns its parent.
bool Children(const std::uint8_t* begin, std::uint64_t size, std::vector<Box>& boxes) {
  std::uint64_t at = 0;
  while (at + 8 <= size) {
    const std::uint8_t* head = begin + at;
    std::uint64_t length = U32(head);
    std::uint64_t header = 8;
    if (length == 1) {
      if (at + 16 > size) return false;
      length = U64(head + 8);
      header = 16;
    } else if (length == 0) {
      length = size - at;
    }
    if (length < header || length > size - at) return false;
    boxes.push_back(Box{std::string(reinterpret_cast<const char*>(head + 4), 4), head + header, length - header});
    at += length;
  }
  return at == size;
}

const Box* Child(const std::vector<Box>& boxes, const char* type) {
  for (const Box& box : boxes) {
    if (box.type == type) return &box;
  }
  return nullptr;
}

// Version 0 or 1 "full box" with a timescale and a duration (mvhd, mdhd).
bool TimescaleAndDuration(const Box& box, std::uint32_t& timescale, std::uint64_t& duration) {
  if (box.size < 4) return false;
  const std::uint8_t version = box.body[0];
  if (version == 1) {
    if (box.size < 4 + 16 + 4 + 8) return false;
    timescale = U32(box.body + 20);
    duration = U64(box.body + 24);
    if (duration == ~std::uint64_t{0}) return false;
  } else if (version == 0) {
    if (box.size < 4 + 8 + 4 + 4) return false;
    timescale = U32(box.body + 12);
    duration = U32(box.body + 16);
    if (duration == 0xffffffffu) return false;
  } else {
    return false;
  }
  return timescale > 0 && duration > 0;
}

// The top-level moov box's body, read from the file; empty when there is none.
std::vector<std::uint8_t> ReadMovie(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint8_t head[16];
  while (in.read(reinterpret_cast<char*>(head), 8)) {
    std::uint64_t length = U32(head);
    std::uint64_t header = 8;
    if (length == 1) {
      if (!in.read(reinterpret_cast<char*>(head + 8), 8)) break;
      length = U64(head + 8);
      header = 16;
    }
    if (length < header) break;  // 0 (to the end of the file) is never the header
    const std::string type(reinterpret_cast<const char*>(head + 4), 4);
    if (type == "moov") {
      if (length - header > kLargestHeader) break;
      std::vector<std::uint8_t> body(length - header);
      if (!in.read(reinterpret_cast<char*>(body.data()), static_cast<std::streamsize>(body.size()))) break;
      return body;
    }
    in.seekg(static_cast<std::streamoff>(length - header), std::ios::cur);
  }
  return {};
}

}  // namespace

std::optional<double> Mp4Header::VideoLength(const std::filesystem::path& file) {
  const std::vector<std::uint8_t> movie = ReadMovie(file);
  std::vector<Box> boxes;
  if (movie.empty() || !Children(movie.data(), movie.size(), boxes)) return std::nullopt;
  // Fragmented files keep adding to the track after the header.
  if (Child(boxes, "mvex")) return std::nullopt;
  const Box* movieHeader = Child(boxes, "mvhd");
  std::uint32_t movieScale = 0;
  std::uint64_t movieLength = 0;
  if (!movieHeader || !TimescaleAndDuration(*movieHeader, movieScale, movieLength)) return std::nullopt;

  std::optional<double> length;
  for (const Box& track : boxes) {
    if (track.type != "trak") continue;
    std::vector<Box> trackBoxes, media;
    if (!Children(track.body, track.size, trackBoxes)) return std::nullopt;
    const Box* mdia = Child(trackBoxes, "mdia");
    if (!mdia || !Children(mdia->body, mdia->size, media)) return std::nullopt;
    const Box* handler = Child(media, "hdlr");
    if (!handler || handler->size < 12 || std::string(reinterpret_cast<const char*>(handler->body + 8), 4) != "vide")
      continue;
    // A second video track: which one the decoder picks is its own choice.
    if (length) return std::nullopt;
    const Box* mediaHeader = Child(media, "mdhd");
    std::uint32_t scale = 0;
    std::uint64_t duration = 0;
    if (!mediaHeader || !TimescaleAndDuration(*mediaHeader, scale, duration)) return std::nullopt;
    const double seconds = static_cast<double>(duration) / scale;
    if (const Box* edits = Child(trackBoxes, "edts")) {
      // One edit from a point of the track at normal speed, at least as long as the
      // track: what an encoder writes for a delay of its first picture.
      std::vector<Box> editBoxes;
      if (!Children(edits->body, edits->size, editBoxes)) return std::nullopt;
      const Box* list = Child(editBoxes, "elst");
      if (!list || list->size < 8 || U32(list->body + 4) != 1) return std::nullopt;
      const bool wide = list->body[0] == 1;
      if (list->size < 8 + (wide ? 20u : 12u)) return std::nullopt;
      const std::uint8_t* entry = list->body + 8;
      const std::uint64_t editLength = wide ? U64(entry) : U32(entry);
      const std::int64_t mediaTime =
          wide ? static_cast<std::int64_t>(U64(entry + 8)) : static_cast<std::int32_t>(U32(entry + 4));
      const std::uint32_t rate = U32(entry + (wide ? 16 : 8));
      if (mediaTime < 0 || rate != 0x00010000u) return std::nullopt;
      if (static_cast<double>(editLength) / movieScale + 1e-9 < seconds) return std::nullopt;
    }
    length = seconds;
  }
  return length;
}

}  // namespace engine
