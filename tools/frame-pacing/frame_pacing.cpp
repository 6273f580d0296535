// Measures the window's frame pacing from outside the game: loaded into the game
// with LD_PRELOAD, it notes the moment of every buffer swap and, when the game
// exits, prints the frame rate and the spread of frame intervals (the first second
// of frames, which include loading, is left out).
//
//   LD_PRELOAD=build/release/tools/frame-pacing/libframe-pacing.so \
//     xvfb-run -s "-screen 0 600x1200x24" build/release/game/pizzeria --seconds 20
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<Clock::time_point>& Swaps() {
  static std::vector<Clock::time_point> swaps;
  return swaps;
}

struct Report {
  ~Report() {
    const auto& swaps = Swaps();
    constexpr std::size_t kSkipped = 60;
    if (swaps.size() < kSkipped + 10) return;
    std::vector<double> intervals;
    for (std::size_t i = kSkipped + 1; i < swaps.size(); ++i) {
      intervals.push_back(std::chrono::duration<double, std::milli>(swaps[i] - swaps[i - 1]).count());
    }
    const double span = std::chrono::duration<double>(swaps.back() - swaps[kSkipped]).count();
    std::vector<double> sorted = intervals;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double share) { return sorted[static_cast<std::size_t>(share * (sorted.size() - 1))]; };
    const auto over = std::count_if(intervals.begin(), intervals.end(), [](double ms) { return ms > 17.5; });
    std::fprintf(stderr,
                 "frame pacing: %zu frames, %.2f fps, interval median %.2f ms, p99 %.2f ms, max %.2f ms, "
                 "%ld over 17.5 ms\n",
                 intervals.size(), static_cast<double>(intervals.size()) / span, at(0.5), at(0.99), sorted.back(),
                 static_cast<long>(over));
  }
} report;

}  // namespace

extern "C" void SDL_GL_SwapWindow(SDL_Window* window) {
  using Swap = void (*)(SDL_Window*);
  static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
  real(window);
  Swaps().push_back(Clock::now());
}
