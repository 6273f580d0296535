#pragma once

#include <functional>
#include <string>

#include "engine/device/WebRequestResult.h"

namespace engine {

class WebRequest;

// One request in flight. It turns done on the main thread, in the frame its
// answer is delivered, so a routine may wait on isDone() and then read result().
class WebRequestOperation {
 public:
  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  const WebRequestResult& result() const { return result_; }

 private:
  friend class WebRequest;
  std::string url_;
  bool done_ = false;
  WebRequestResult result_;
  std::function<void(const WebRequestResult&)> onDone_;
};

}  // namespace engine
