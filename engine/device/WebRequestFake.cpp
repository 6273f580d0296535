/*
 * Answers inside Start itself: the address is noted, looked up by exact match, and the result left
 * for Update.
 */
#include "engine/device/WebRequestFake.h"

namespace engine {

WebRequestFake::WebRequestFake() : defaultResult_{false, 0, "offline", {}} {}

void WebRequestFake::Start(RequestId id, const std::string& url, double) {
  requestedUrls_.push_back(url);
  auto it = responses_.find(url);
  Finish(id, it != responses_.end() ? it->second : defaultResult_);
}

}  // namespace engine
