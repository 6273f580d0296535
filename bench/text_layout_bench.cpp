// Line breaking of captions at a phone's label width, with the headless measurer.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/ui/FallbackTextMeasurer.h"
#include "engine/ui/TextLayout.h"

namespace {

// The caption is built by the caller, so the timed loop covers BreakLines and the release of its
// result, not the assembly of the text.
void Wrap(benchmark::State& state, const std::string& caption) {
  engine::FallbackTextMeasurer measurer;
  const engine::TextLayout::Settings settings{true, true, 900, "", 48};
  size_t lines = 0;
  for (auto _ : state) {
    const auto broken = engine::TextLayout::BreakLines(caption, settings, measurer);
    lines = broken.size();
    // Marks the line data as used, so that the compiler cannot drop the work that produced it.
    benchmark::DoNotOptimize(broken.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
  // size() counts bytes, not characters, so the reported rates compare the three scripts by
  // encoded text rather than by letters.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * caption.size()));
}

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

void BM_WrapJapanese(benchmark::State& state) {
  Wrap(state, Repeat("広告を準備中です。少し待ってからお試しください。", 8));
}
void BM_WrapThai(benchmark::State& state) { Wrap(state, Repeat("กำลังเตรียมโฆษณา โปรดลองใหม่ในอีกสักครู่ ", 8)); }
void BM_WrapEnglish(benchmark::State& state) {
  Wrap(state, Repeat("The advertisement is loading. Please try again in a moment. ", 8));
}

}  // namespace

BENCHMARK(BM_WrapJapanese);
BENCHMARK(BM_WrapThai);
BENCHMARK(BM_WrapEnglish);
