#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/WebRequestOperation.h"
#include "engine/device/WebRequestResult.h"

namespace engine {

// Plain web GET requests with a timeout, answered asynchronously. Answers may be
// found on any thread; they reach the game only through Update on the main
// thread (the device facts call it once a frame), which marks the operation done
// and runs its callback. Only http and https addresses are fetched.
class WebRequest {
 public:
  using Callback = std::function<void(const WebRequestResult&)>;
  static constexpr double kDefaultTimeoutSeconds = 10;

  virtual ~WebRequest();

  // Starts a GET. A timeout that is not a positive number uses the default one.
  std::shared_ptr<WebRequestOperation> Get(const std::string& url, double timeoutSeconds, Callback onDone = {});
  // Main thread: hands out the answers that have arrived.
  void Update();
  // Requests started and not yet handed out.
  int pendingCount() const { return static_cast<int>(inFlight_.size()); }

  // "http://host..." or "https://host..." with no spaces or control characters.
  static bool IsWebAddress(std::string_view url);

 protected:
  using RequestId = std::uint64_t;
  // Begins fetching; the answer comes back through Finish, from any thread.
  virtual void Start(RequestId id, const std::string& url, double timeoutSeconds) = 0;
  void Finish(RequestId id, WebRequestResult result);

 private:
  std::map<RequestId, std::shared_ptr<WebRequestOperation>> inFlight_;  // main thread only
  RequestId nextId_ = 1;
  std::mutex mailboxMutex_;
  std::vector<std::pair<RequestId, WebRequestResult>> mailbox_;
};

}  // namespace engine
