#pragma once

namespace engine {
class Engine;
}

namespace pizzeria {

// The run's services: reads assets' services settings and opens the event log in the
// data folder before the first scene wakes (the start scene's services read the
// settings when they are created); when that scene brought no service objects of its
// own, creates them on one object that outlives scene changes.
class LocalServices {
 public:
  static void Configure(engine::Engine& engine);
  static void Start(engine::Engine& engine);
  // Writes the last events and stops the log's writer.
  static void Stop();
};

}  // namespace pizzeria
