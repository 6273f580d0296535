// Video lengths without the decoder, and the decoder library loaded only while a
// clip is decoded.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/video/Mp4Header.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kShipped = PIZZERIA_SOURCE_ASSETS;
const fs::path kTestAssets = PIZZERIA_TEST_ASSETS;

// Whether a library whose file name holds `name` is mapped in this process.
bool Mapped(const std::string& name) {
  // dl_iterate_phdr takes a plain function pointer, so the lambda cannot capture anything. The
  // wanted name and the answer travel through its void pointer in this struct instead.
  struct Search {
    const std::string* name;
    bool found = false;
  } search{&name};
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        auto* s = static_cast<Search*>(data);
        // A null name must not reach strstr, hence the first test. The match is on a part of the
        // path, so "libavcodec.so" also finds a file in any folder and one with a version number
        // behind the suffix.
        if (info->dlpi_name && std::strstr(info->dlpi_name, s->name->c_str())) s->found = true;
        // Zero tells dl_iterate_phdr to go on. The walk continues after a match, which does no
        // harm because found is never set back to false.
        return 0;
      },
      &search);
  return search.found;
}

// The lengths the decoder reads, and the header agrees to the bit: a headless run keeps
// the same time as a drawn one.
TEST(Mp4Header, GivesTheDecodersLengthForEveryClip) {
  for (const fs::path& file : {kShipped / "video/intro.mp4", kTestAssets / "video/short.mp4"}) {
    std::string error;
    std::unique_ptr<engine::VideoDecoder> decoder = engine::VideoDecoder::Open(file, error);
    ASSERT_NE(decoder, nullptr) << error;
    const std::optional<double> length = engine::Mp4Header::VideoLength(file);
    ASSERT_TRUE(length.has_value()) << file;
    // EXPECT_EQ on doubles allows no tolerance, so the header's arithmetic has to round exactly as
    // the decoder's does. One differing last bit fails here.
    EXPECT_EQ(*length, decoder->duration()) << file;
  }
}

// Byte layouts of a header, built box by box.
std::string U32(std::uint32_t v) {
  // MP4 numbers are big-endian, so the top byte comes first: 1000 is 0x000003E8 and becomes 00 00
  // 03 E8. Listing four chars keeps the zero bytes, where a C string would end at the first one.
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// The high half goes first: 225000 gives four zero bytes and then 00 03 6E E8.
std::string U64(std::uint64_t v) {
  return U32(static_cast<std::uint32_t>(v >> 32)) + U32(static_cast<std::uint32_t>(v));
}
// The size field counts its own four bytes and the four of the type, so an empty box has size 8.
// The type must be exactly four characters or the size no longer matches the bytes.
std::string BoxOf(const std::string& type, const std::string& body) { return U32(8 + body.size()) + type + body; }
std::string Zeros(size_t n) { return std::string(n, '\0'); }

// A version 0 header: version and flags, two 4-byte times, scale, duration, then fields left at
// zero. The duration counts in units of 1 / scale second, and edit lengths use this same scale.
std::string MovieHeader(std::uint32_t scale, std::uint32_t duration) {
  return BoxOf("mvhd", Zeros(4) + Zeros(8) + U32(scale) + U32(duration) + Zeros(80));
}
// Version 1 widens the two times and the duration to 8 bytes each, which moves the scale from
// offset 12 to offset 20 of the body. Version 0 cuts the duration to 32 bits.
std::string MediaHeader(int version, std::uint32_t scale, std::uint64_t duration) {
  if (version == 1) return BoxOf("mdhd", "\x01" + Zeros(3) + Zeros(16) + U32(scale) + U64(duration) + Zeros(4));
  return BoxOf("mdhd", Zeros(4) + Zeros(8) + U32(scale) + U32(static_cast<std::uint32_t>(duration)) + Zeros(4));
}
std::string Handler(const std::string& kind) { return BoxOf("hdlr", Zeros(8) + kind + Zeros(13)); }
// Media time -1 wraps to 0xFFFFFFFF in the cast, the mark of an empty edit.
std::string Edits(const std::vector<std::array<std::int64_t, 3>>& entries) {  // length, media time, rate
  std::string body = Zeros(4) + U32(static_cast<std::uint32_t>(entries.size()));
  for (const auto& e : entries)
    body += U32(static_cast<std::uint32_t>(e[0])) + U32(static_cast<std::uint32_t>(e[1])) +
            U32(static_cast<std::uint32_t>(e[2]));
  return BoxOf("edts", BoxOf("elst", body));
}
// No sample tables are written, so the lengths expected below can come only from the headers and
// the edits. With the default argument the edit box is missing altogether, not merely empty.
std::string Track(const std::string& kind, const std::string& mediaHeader, const std::string& edits = "") {
  return BoxOf("trak", BoxOf("tkhd", Zeros(84)) + edits + BoxOf("mdia", mediaHeader + Handler(kind)));
}
// The media data stands before the movie box, so a reader has to step over it by its size: 16
// bytes of ftyp and 40 of mdat put moov at byte 56.
std::string File(const std::string& movie) {
  return BoxOf("ftyp", "isom" + Zeros(4)) + BoxOf("mdat", Zeros(32)) + BoxOf("moov", movie);
}

struct HeaderCase {
  const char* name;
  std::string bytes;
  std::optional<double> length;
};

TEST(Mp4Header, AnswersOnlyTheLayoutsItReadsAsTheDecoderDoes) {
  // Edit rates are 16.16 fixed point, so this is 1.0 and half of it is half speed.
  const std::uint32_t normal = 0x00010000;
  const std::string mvhd = MovieHeader(1000, 2500);
  // A lone video track gives duration / scale: 32000 / 12800 = 2.5 s. An edit of 2500 at movie
  // scale 1000 covers the same 2.5 s, while one of 2000 covers only 2 s and gets no answer. The
  // cut at 150 bytes falls inside mvhd, which runs from byte 64 to 172.
  const std::vector<HeaderCase> cases = {
      {"plain", File(mvhd + Track("vide", MediaHeader(0, 12800, 32000))), 2.5},
      {"wide media header", File(mvhd + Track("vide", MediaHeader(1, 90000, 225000))), 2.5},
      {"sound track first",
       File(mvhd + Track("soun", MediaHeader(0, 44100, 1)) + Track("vide", MediaHeader(0, 25, 50))), 2.0},
      {"a delay edit", File(mvhd + Track("vide", MediaHeader(0, 12800, 32000), Edits({{2500, 1024, normal}}))), 2.5},
      {"an edit shorter than the track",
       File(mvhd + Track("vide", MediaHeader(0, 12800, 32000), Edits({{2000, 0, normal}}))), std::nullopt},
      {"an empty edit", File(mvhd + Track("vide", MediaHeader(0, 12800, 32000), Edits({{2500, -1, normal}}))),
       std::nullopt},
      {"two edits",
       File(mvhd + Track("vide", MediaHeader(0, 12800, 32000), Edits({{500, -1, normal}, {2500, 0, normal}}))),
       std::nullopt},
      {"slow edit", File(mvhd + Track("vide", MediaHeader(0, 12800, 32000), Edits({{5000, 0, normal / 2}}))),
       std::nullopt},
      {"two video tracks", File(mvhd + Track("vide", MediaHeader(0, 25, 50)) + Track("vide", MediaHeader(0, 25, 75))),
       std::nullopt},
      {"fragmented", File(mvhd + Track("vide", MediaHeader(0, 25, 50)) + BoxOf("mvex", "")), std::nullopt},
      {"no video track", File(mvhd + Track("soun", MediaHeader(0, 44100, 44100))), std::nullopt},
      {"unknown length", File(mvhd + Track("vide", MediaHeader(0, 25, 0xffffffffu))), std::nullopt},
      {"box past its parent", File(mvhd + U32(4000) + "trak"), std::nullopt},
      {"cut short", File(mvhd + Track("vide", MediaHeader(0, 25, 50))).substr(0, 150), std::nullopt},
      {"not a video", "these bytes are not a video", std::nullopt},
  };
  testsupport::ScratchFolder folder;
  for (const HeaderCase& c : cases) {
    folder.Write("clip.mp4", c.bytes);
    EXPECT_EQ(engine::Mp4Header::VideoLength(folder / "clip.mp4"), c.length) << c.name;
  }
}

class VideoPlayerTest : public ::testing::Test {
 protected:
  VideoPlayerTest() { engine.System<engine::Resources>().SetRoot(kShipped); }

  // The drawn switch is set before the load because playOnAwake can start the clip with the scene.
  // Loading is additive, so an earlier intro stays; looking the object up in the returned scene
  // keeps the two apart.
  engine::VideoPlayer& Intro(bool drawn) {
    engine.System<engine::RenderWorld>().SetVideosDrawn(drawn);
    engine::Scene* scene = engine.System<engine::SceneManager>().LoadSceneFromJson(
        "intro", engine::Json::parse(R"({"objects": [{"name": "Intro", "components": [
          {"type": "VideoPlayer", "fields": {"url": "video/intro", "playOnAwake": true}}]}]})"),
        "intro.json", engine::LoadSceneMode::Additive, nullptr);
    return *scene->Find("Intro")->GetComponent<engine::VideoPlayer>();
  }
  // Seconds of frames until the clip stops.
  double PlayToEnd(engine::VideoPlayer& video) {
    double played = 0;
    // The limit of 30 s ends the loop for a clip that never stops.
    while (video.isPlaying() && played < 30) {
      engine.RunFrame(1.0 / 60.0);
      played += 1.0 / 60.0;
    }
    return played;
  }

  engine::Engine engine;
};

// Undrawn, the intro keeps its time with FFmpeg never loaded; drawn, FFmpeg is there
// while it plays and gone once it has ended. Both end on the same frame.
TEST_F(VideoPlayerTest, FfmpegIsLoadedOnlyWhileAClipIsDecoded) {
  // A library already mapped at this point would make the checks for its absence meaningless, so
  // the test stops here.
  ASSERT_FALSE(Mapped("libengine_video.so"));
  engine::VideoPlayer& undrawn = Intro(false);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_TRUE(undrawn.isPlaying());
  EXPECT_DOUBLE_EQ(undrawn.length(), 5.0);
  EXPECT_FALSE(Mapped("libengine_video.so"));
  EXPECT_FALSE(Mapped("libavcodec.so"));
  const double undrawnEnd = PlayToEnd(undrawn);
  EXPECT_FALSE(Mapped("libengine_video.so"));

  engine::VideoPlayer& drawn = Intro(true);
  engine.RunFrame(1.0 / 60.0);
  EXPECT_TRUE(drawn.isPlaying());
  EXPECT_TRUE(Mapped("libengine_video.so"));
  EXPECT_GT(drawn.frame().width, 0);
  const double drawnEnd = PlayToEnd(drawn);
  EXPECT_GT(drawn.framesShown(), 60);
  // The player and its scene still exist, so the library has to go when the clip ends, not when
  // the component is destroyed.
  EXPECT_FALSE(Mapped("libengine_video.so"));
  EXPECT_FALSE(Mapped("libavcodec.so"));
  // Both passes ran one frame before counting and add the same 1/60 steps, so equal frame counts
  // give equal sums. A single frame more or less is about 0.017 s and fails.
  EXPECT_DOUBLE_EQ(drawnEnd, undrawnEnd);

  // A later clip loads it again.
  drawn.Play();
  // No frame runs after Play, so Play itself has to load the library and have a picture ready.
  EXPECT_TRUE(drawn.isPlaying());
  EXPECT_TRUE(Mapped("libengine_video.so"));
  EXPECT_GT(drawn.frame().width, 0);
}

}  // namespace
