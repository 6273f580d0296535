#pragma once

namespace engine {
class Engine;
}

namespace pizzeria {

// The run's services: reads assets' services settings, opens the event log in the
// data folder and, when the first scene brought no service objects of its own,
// creates them on one object that outlives scene changes.
class LocalServices {
 public:
  static void Start(engine::Engine& engine);
  // Writes the last events and stops the log's writer.
  static void Stop();
};

}  // namespace pizzeria
