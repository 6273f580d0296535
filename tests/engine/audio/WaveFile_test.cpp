#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/WaveFile.h"

using engine::WaveFile;
using Bytes = std::vector<std::uint8_t>;

namespace {

void Put32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
// One byte at a time: GCC 12 at -O2 warns falsely on a four-byte range insert.
void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// A mono 16-bit file at 8000 samples a second, with an optional chunk before "fmt ".
Bytes Wave(std::uint32_t dataBytes, std::uint32_t declaredDataBytes, bool extraChunk = false,
           std::uint32_t declaredByteRate = 16000) {
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, 0);
  PutTag(b, "WAVE");
  if (extraChunk) {
    PutTag(b, "LIST");
    Put32(b, 3);  // odd: padded to 4
    b.insert(b.end(), {'a', 'b', 'c', 0});
  }
  PutTag(b, "fmt ");
  Put32(b, 16);
  b.insert(b.end(), {1, 0, 1, 0});  // PCM, one channel
  Put32(b, 8000);                   // samples a second
  Put32(b, declaredByteRate);       // bytes a second
  b.insert(b.end(), {2, 0, 16, 0});
  PutTag(b, "data");
  Put32(b, declaredDataBytes);
  b.resize(b.size() + dataBytes);
  return b;
}

}  // namespace

TEST(WaveFile, ReadsTheLengthFromTheHeader) {
  EXPECT_DOUBLE_EQ(*WaveFile::Duration(Wave(8000, 8000)), 0.5);
  EXPECT_DOUBLE_EQ(*WaveFile::Duration(Wave(16000, 16000, true)), 1.0) << "other chunks are skipped";
  EXPECT_DOUBLE_EQ(*WaveFile::Duration(Wave(4000, 0xFFFFFFFF)), 0.25) << "an open size runs to the end";
  EXPECT_DOUBLE_EQ(*WaveFile::Duration(Wave(8000, 8000, false, 1000)), 0.5)
      << "the length follows the samples, not a wrong byte rate in the header";
}

TEST(WaveFile, RefusesWhatIsNotAWaveFile) {
  Bytes truncated = Wave(100, 100);
  truncated.resize(30);  // inside the format chunk
  Bytes noChannels = Wave(100, 100);
  std::memset(&noChannels[22], 0, 2);
  const Bytes cases[] = {{}, {'R', 'I', 'F', 'F'}, Bytes(64, 0), truncated, noChannels};
  for (const Bytes& bytes : cases) EXPECT_FALSE(WaveFile::Duration(bytes)) << bytes.size() << " bytes";
}
