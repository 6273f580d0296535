#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list of handlers that an element calls when something happens to it (a click,
// a new slider value). Handlers are added one by one at run time and removed all
// at once. A handler may add or remove handlers while the event runs: the running
// call finishes with the handlers it started with.
template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler handler) {
    if (handler) handlers_.push_back(std::make_shared<Handler>(std::move(handler)));
  }
  void RemoveAllListeners() { handlers_.clear(); }
  int listenerCount() const { return static_cast<int>(handlers_.size()); }

  void Invoke(Args... args) const {
    // Shared copies keep a handler alive even when it removes itself while it runs.
    const std::vector<std::shared_ptr<Handler>> running = handlers_;
    for (const auto& handler : running) (*handler)(args...);
  }

 private:
  std::vector<std::shared_ptr<Handler>> handlers_;
};

}  // namespace engine
