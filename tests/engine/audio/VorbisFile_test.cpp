// Lengths of Ogg Vorbis clips, which a run without a sound device needs to know how
// long each effect keeps its source busy.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/VorbisFile.h"

namespace {

// Binary mode keeps the bytes untranslated. A file that cannot be opened gives an empty vector, so
// callers check the size before they rely on the content.
std::vector<std::uint8_t> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kPop = std::filesystem::path(PIZZERIA_SOURCE_ASSETS) / "sounds" / "Pop-1.ogg";

TEST(VorbisFile, ReadsTheLengthOfAShippedClip) {
  const auto bytes = ReadFile(kPop);
  ASSERT_FALSE(bytes.empty()) << kPop;
  const auto seconds = engine::VorbisFile::Duration(bytes);
  ASSERT_TRUE(seconds.has_value());
  EXPECT_NEAR(*seconds, 0.089, 0.005);

  engine::NullAudioBackend backend;
  std::string error;
  const auto clip = backend.LoadClip("sounds/Pop-1", bytes, error);
  ASSERT_TRUE(clip.has_value());
  // No length was set for this clip, so the backend has to work it out from the bytes themselves.
  EXPECT_NEAR(clip->length, *seconds, 1e-9) << "a silent run keeps sources busy as long as a real one";
}

TEST(VorbisFile, RefusesWhatIsNotAWholeVorbisStream) {
  const auto whole = ReadFile(kPop);
  // The 60-byte cut below needs at least that many bytes; going past the end of the vector would
  // be undefined.
  ASSERT_GT(whole.size(), 200u);
  const std::vector<std::vector<std::uint8_t>> bad = {
      {},
      {'O', 'g', 'g', 'S'},
      {'O', 'g', 'g', 'S', 0, 2, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9},
      std::vector<std::uint8_t>(whole.begin(), whole.begin() + 60),  // cut inside the headers
      {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
  };
  // The index is printed on failure, since the entries have no names: 3 is the real file cut
  // short.
  for (size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(engine::VorbisFile::Duration(bad[i]).has_value()) << i;
}

}  // namespace
