/*
 * Exercises web requests through the fake and the curl implementation, and through a coroutine
 * that waits for an answer. In both, Get only hands back a request object; it becomes done, and
 * its handler runs, when Update is called later. The fake is updated by hand or by the engine's
 * frame, while the curl tests poll Update themselves because a worker does the fetching.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/device/WebRequestFake.h"
#include "engine/platform/WebRequestCurl.h"
#include "engine/routine/Routine.h"

using engine::WebRequestFake;
using engine::WebRequestResult;

TEST(WebRequestFake, AnswersOnlyOnTheMainThreadsNextUpdate) {
  WebRequestFake web;
  web.SetResponse("https://example.org/ping", WebRequestResult{true, 204, {}, {}});
  std::vector<std::string> answers;
  auto ping = web.Get("https://example.org/ping", 2,
                      [&](const WebRequestResult& r) { answers.push_back(r.success ? "ok" : "failed: " + r.error); });
  auto other = web.Get("https://example.org/other", 2);
  auto bad = web.Get("ftp://example.org/file", 2, [&](const WebRequestResult& r) { answers.push_back(r.error); });
  EXPECT_FALSE(ping->isDone()) << "never inside Get";
  EXPECT_TRUE(answers.empty());
  // The ftp address counts as pending too, so its refusal arrives through Update like every other
  // answer instead of from inside Get.
  EXPECT_EQ(web.pendingCount(), 3);

  web.Update();
  EXPECT_TRUE(ping->isDone() && other->isDone() && bad->isDone());
  EXPECT_EQ(ping->result().status, 204);
  EXPECT_EQ(other->result().error, "offline");
  // Only two entries for three requests, because the second was made without a handler; the order
  // is that of the calls to Get.
  EXPECT_EQ(answers, (std::vector<std::string>{"ok", "not an http or https address"}));
  EXPECT_EQ(web.requestedUrls(), (std::vector<std::string>{"https://example.org/ping", "https://example.org/other"}))
      << "a non-web address is never fetched";
  EXPECT_EQ(web.pendingCount(), 0);
}

TEST(WebRequestFake, AFailingAnswerHandlerIsLoggedWithoutItsQuery) {
  WebRequestFake web;
  web.Get("https://example.org/ping?token=secret", 1, [](const WebRequestResult&) { throw std::runtime_error("x"); });
  std::vector<std::string> errors;
  auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { errors.emplace_back(text); });
  web.Update();
  // The sink captures a local vector, so the previous one goes back before the assertion below,
  // which can leave the test early.
  engine::Log::SetSink(previous);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("https://example.org/ping"), std::string::npos);
  EXPECT_EQ(errors[0].find("secret"), std::string::npos);
}

TEST(WebRequest, ARoutineWaitingForAnAnswerSeesItInTheFrameItArrives) {
  engine::Engine engine;
  auto& device = engine.System<engine::DeviceFactsSystem>().Install(std::make_unique<engine::DeviceFactsHeadless>());
  auto& host = engine.CreateScene("s").CreateGameObject("ads").AddComponent<engine::Component>();
  bool online = false;
  long frameSeen = 0;
  // The lambda captures nothing and takes all it needs as parameters: a coroutine keeps its
  // parameters in its own frame, but not the closure, which is gone at the end of this statement.
  // The reference parameters point at objects that live as long as the test.
  host.StartCoroutine(
      [](engine::DeviceFacts& facts, const engine::Time& time, bool& seenOnline, long& seenAt) -> engine::Routine {
        auto request = facts.web().Get("https://example.org/", 5);
        // Named first: GCC 12 destroys a capturing lambda twice when it is made inside a co_await.
        auto answered = [request] { return request->isDone(); };
        co_await engine::WaitUntil(answered);
        seenOnline = request->result().success;
        seenAt = time.frameCount();
      }(device, engine.time(), online, frameSeen));
  for (int i = 0; i < 3; ++i) engine.RunFrame(1.0 / 60.0);
  EXPECT_FALSE(online);
  // frameSeen starts at 0, so a 1 also proves that the routine resumed; online alone would be
  // false either way.
  EXPECT_EQ(frameSeen, 1) << "answered after the updates of frame 1, seen by its routines";
}

TEST(WebRequestCurl, ARefusedConnectionIsAFailure) {
  // Nothing listens on the discard port of this machine; no packet leaves it.
  engine::WebRequestCurl web;
  auto request = web.Get("http://127.0.0.1:9/", 2);
  // Bounds the loop, so that a request that never finishes fails the assertion below instead of
  // hanging the run.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!request->isDone() && std::chrono::steady_clock::now() < giveUp) {
    web.Update();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(request->isDone());
  EXPECT_FALSE(request->result().success);
  EXPECT_EQ(request->result().status, 0);
  EXPECT_FALSE(request->result().error.empty());
}

TEST(WebRequestCurl, StoppingWhileARequestRunsWaitsForIt) {
  auto web = std::make_unique<engine::WebRequestCurl>();
  // Update is not called before the reset, so the request stays unanswered whatever the worker
  // found. The request object must outlive the web object, as it is still read afterwards.
  auto request = web->Get("http://127.0.0.1:9/", 2);
  web.reset();  // joins the worker; the answer is never handed out
  EXPECT_FALSE(request->isDone());
}
