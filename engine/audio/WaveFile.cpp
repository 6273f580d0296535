#include "engine/audio/WaveFile.h"

#include <SDL.h>

namespace engine {

std::optional<double> WaveFile::Duration(const std::vector<std::uint8_t>& bytes) {
  if (bytes.empty()) return std::nullopt;
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!source) return std::nullopt;
  SDL_AudioSpec spec{};
  Uint8* samples = nullptr;
  Uint32 length = 0;
  // SDL reads every WAVE encoding it plays (PCM, float, ADPCM, A-law, mu-law) and
  // hands back plain samples, so the length comes from what is heard rather than
  // from the header's byte rate.
  if (!SDL_LoadWAV_RW(source, 1, &spec, &samples, &length)) return std::nullopt;
  SDL_FreeWAV(samples);
  const int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (spec.freq <= 0 || frameBytes <= 0) return std::nullopt;
  return static_cast<double>(length / static_cast<Uint32>(frameBytes)) / spec.freq;
}

}  // namespace engine
