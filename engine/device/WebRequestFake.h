#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/device/WebRequest.h"

namespace engine {

// Web requests answered from a table, for tests and runs without a network: an
// address in the table gets its answer, any other the default answer (offline
// unless told otherwise). Answers are handed out at the next Update, as real ones
// would be, never inside Get.
class WebRequestFake : public WebRequest {
 public:
  WebRequestFake();

  void SetResponse(std::string url, WebRequestResult result) { responses_[std::move(url)] = std::move(result); }
  void SetDefaultResult(WebRequestResult result) { defaultResult_ = std::move(result); }
  // Every address asked for, in order.
  const std::vector<std::string>& requestedUrls() const { return requestedUrls_; }

 protected:
  void Start(RequestId id, const std::string& url, double timeoutSeconds) override;

 private:
  std::map<std::string, WebRequestResult> responses_;
  WebRequestResult defaultResult_;
  std::vector<std::string> requestedUrls_;
};

}  // namespace engine
