#pragma once

namespace engine {

// Keeps the shared libraries loaded now (the OpenGL driver and its compiler, the
// sound drivers SDL opened) in the process until it ends. SDL unloads them when it
// shuts down, which gains nothing at exit but drops the memory they still hold
// from the leak checker's sight, so that sanitizer runs report leaks that are not
// ours.
class LoadedLibraries {
 public:
  static void KeepAll();
};

}  // namespace engine
