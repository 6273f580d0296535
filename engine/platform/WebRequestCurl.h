#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/device/WebRequest.h"

namespace engine {

// Web requests through libcurl, each on a worker thread of its own (they are
// rare: a connectivity test now and then). Redirects are followed, to http and
// https only; the answer's body is kept up to 1 MiB. Destroying the requester
// aborts what is still running and waits for its threads.
class WebRequestCurl : public WebRequest {
 public:
  static constexpr size_t kMaximumBodyBytes = 1 << 20;

  WebRequestCurl();
  ~WebRequestCurl() override;

 protected:
  void Start(RequestId id, const std::string& url, double timeoutSeconds) override;

 private:
  struct Worker {
    std::thread thread;
    std::atomic<bool> done{false};
  };
  void Fetch(RequestId id, std::string url, double timeoutSeconds, Worker& worker);
  void JoinFinishedWorkers();

  std::atomic<bool> stopping_{false};
  std::mutex workersMutex_;
  std::vector<std::unique_ptr<Worker>> workers_;
};

}  // namespace engine
