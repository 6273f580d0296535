/*
 * Runs engine systems that write their turns to a shared journal, and checks how a frame treats
 * them. In the first part one system throws in a chosen turn, while a second system, ordered
 * behind it, shows that the rest of the frame and the next frame still happen. The second part
 * places the end-of-frame turn of a system between the end-of-frame routines and the removal of
 * destroyed objects. The journals are locals of the tests, so a system's pointer to one has to be
 * set before the first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "support/ErrorLog.h"

using engine::Engine;

namespace {

using testsupport::ErrorLog;

// One frame long enough for a fixed step.
constexpr double kFrame = 0.02;

// The callbacks under test. Name gives the text that both the journal entries and the expected log
// line are built from.
enum class Turn { FixedStep, AfterUpdate, Render, EndOfFrame };

const char* Name(Turn turn) {
  switch (turn) {
    case Turn::FixedStep: return "FixedStep";
    case Turn::AfterUpdate: return "AfterUpdate";
    case Turn::Render: return "Render";
    case Turn::EndOfFrame: return "EndOfFrame";
  }
  return "?";
}

// Notes each of its turns in a journal; throws in one of them when told to.
class FailingSystem : public engine::EngineSystem {
 public:
  explicit FailingSystem(Engine&) {}
  std::vector<std::string>* journal = nullptr;
  // Empty means that no turn throws, because an empty optional differs from every Turn.
  std::optional<Turn> failIn;
  bool failWithText = true;

  void FixedStep(Engine&) override { Take(Turn::FixedStep); }
  void AfterUpdate(Engine&) override { Take(Turn::AfterUpdate); }
  void Render(Engine&) override { Take(Turn::Render); }
  void EndOfFrame(Engine&) override { Take(Turn::EndOfFrame); }

 private:
  void Take(Turn turn) {
    // Noted before the throw, so a failing turn shows in the journal too.
    if (journal) journal->push_back(std::string("failing.") + Name(turn));
    if (failIn != turn) return;
    if (failWithText) throw std::runtime_error("boom");
    // An int is no std::exception and carries no text, which is the case expected to be logged as
    // "unknown error".
    throw 7;
  }
};

// Runs after FailingSystem in every turn.
class LaterSystem : public engine::EngineSystem {
 public:
  explicit LaterSystem(Engine&) {}
  // Has to sort behind the order FailingSystem inherits. If this system ran first, its turn would
  // be reached even when a failure cut the rest short.
  int order() const override { return 10; }
  std::vector<std::string>* journal = nullptr;

  void FixedStep(Engine&) override { Note(Turn::FixedStep); }
  void AfterUpdate(Engine&) override { Note(Turn::AfterUpdate); }
  void Render(Engine&) override { Note(Turn::Render); }
  void EndOfFrame(Engine&) override { Note(Turn::EndOfFrame); }

 private:
  void Note(Turn turn) {
    if (!journal) return;
    // Appended rather than added: GCC 12's -Warray-bounds misreads `string("...") + s` at -O2.
    std::string entry = "later.";
    entry += Name(turn);
    journal->push_back(std::move(entry));
  }
};

struct FailureCase {
  Turn turn;
  bool withText;
  const char* logged;
};

class SystemTurnFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SystemTurnFailure, IsLoggedAndTheOtherSystemsAndFramesGoOn) {
  const FailureCase c = GetParam();
  Engine engine;
  std::vector<std::string> journal;
  auto& failing = engine.System<FailingSystem>();
  failing.journal = &journal;
  failing.failIn = c.turn;
  failing.failWithText = c.withText;
  engine.System<LaterSystem>().journal = &journal;

  ErrorLog log;
  // Each frame must hold exactly one fixed step, since the counts below expect two FixedStep
  // entries, as for the other turns.
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);

  // An ASSERT, because the next check reads lines[0] and must not run on an empty log.
  ASSERT_EQ(log.lines.size(), 2u) << "one failure a frame";
  EXPECT_NE(log.lines[0].find(std::string("FailingSystem.") + Name(c.turn) + " failed: " + c.logged), std::string::npos)
      << log.lines[0];
  // Every turn of both frames still reached the later system.
  for (Turn turn : {Turn::FixedStep, Turn::AfterUpdate, Turn::Render, Turn::EndOfFrame}) {
    EXPECT_EQ(std::count(journal.begin(), journal.end(), std::string("later.") + Name(turn)), 2) << Name(turn);
  }
}

// Four cases throw a runtime_error, one for each turn, and the fifth throws the int. Its name gets
// "Unknown" added, since two cases called EndOfFrame would clash.
INSTANTIATE_TEST_SUITE_P(
    Turns, SystemTurnFailure,
    ::testing::Values(FailureCase{Turn::FixedStep, true, "boom"}, FailureCase{Turn::AfterUpdate, true, "boom"},
                      FailureCase{Turn::Render, true, "boom"}, FailureCase{Turn::EndOfFrame, true, "boom"},
                      FailureCase{Turn::EndOfFrame, false, "unknown error"}),
    [](const auto& test) { return std::string(Name(test.param.turn)) + (test.param.withText ? "" : "Unknown"); });

// Looks at the end of the frame: whether the routine's end-of-frame wait has run and
// whether the object destroyed this frame is still there.
class EndOfFrameWatcher : public engine::EngineSystem {
 public:
  explicit EndOfFrameWatcher(Engine&) {}
  std::vector<std::string>* journal = nullptr;
  // Points at the routine's own flag, so EndOfFrame reads the value it has at that moment.
  const bool* routineDone = nullptr;
  // A handle tests false once its object is gone, so it can still be asked after the destroy, when
  // a reference could not.
  engine::Handle<engine::GameObject> doomed;

  void Render(Engine&) override { journal->push_back("Render"); }
  void EndOfFrame(Engine&) override {
    journal->push_back(std::string("EndOfFrame routine=") + (*routineDone ? "done" : "waiting") +
                       " doomed=" + (doomed ? "there" : "gone"));
  }
};

class EndOfFrameRoutine : public engine::Component {
 public:
  bool done = false;
  engine::Routine Wait() {
    co_await engine::WaitForEndOfFrame();
    done = true;
  }
};

TEST(SystemEndOfFrame, ComesAfterDrawingAndEndOfFrameRoutinesAndBeforeDestroys) {
  Engine engine;
  auto& scene = engine.CreateScene("s");
  auto& host = scene.CreateGameObject("host").AddComponent<EndOfFrameRoutine>();
  engine::GameObject& doomed = scene.CreateGameObject("doomed");
  std::vector<std::string> journal;
  auto& watcher = engine.System<EndOfFrameWatcher>();
  watcher.journal = &journal;
  watcher.routineDone = &host.done;
  watcher.doomed = engine::Handle<engine::GameObject>(&doomed);

  host.StartCoroutine(host.Wait());
  // Requested before the frame, yet the object must still be there in that frame's EndOfFrame
  // turn.
  engine.Destroy(doomed);
  engine.RunFrame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"Render", "EndOfFrame routine=done doomed=there"}));
  engine.RunFrame(kFrame);
  // The object went between the two EndOfFrame turns, so the removal comes after the first of
  // them.
  EXPECT_EQ(journal.back(), "EndOfFrame routine=done doomed=gone");
}

}  // namespace
