/*
 * Carries each request from Get to its callback. Get files the operation under a fresh id and
 * calls Start; the answer comes back through Finish into a mailbox guarded by a mutex, and Update
 * matches it to its operation by id. Only the mailbox is shared between threads, so inFlight_
 * needs no lock as long as Get and Update stay on the main thread.
 */
#include "engine/device/WebRequest.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Addresses in logs lose their query, which may carry tokens.
std::string Shown(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }
}  // namespace

WebRequest::~WebRequest() = default;

bool WebRequest::IsWebAddress(std::string_view url) {
  auto startsWith = [&](std::string_view prefix) {
    // `<=` also refuses a bare prefix with nothing after it.
    if (url.size() <= prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      const char c = url[i];
      if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != prefix[i]) return false;
    }
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  for (char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  }
  const size_t host = url.find("//") + 2;
  return host < url.size() && url[host] != '/';
}

std::shared_ptr<WebRequestOperation> WebRequest::Get(const std::string& url, double timeoutSeconds, Callback onDone) {
  auto operation = std::make_shared<WebRequestOperation>();
  operation->url_ = url;
  operation->onDone_ = std::move(onDone);
  const RequestId id = nextId_++;
  inFlight_.emplace(id, operation);
  if (!IsWebAddress(url)) {
    // Even a refused address goes through the mailbox, so the callback runs from Update and not
    // before the caller has its operation.
    Finish(id, WebRequestResult{false, 0, "not an http or https address", {}});
    return operation;
  }
  // Written as !(x > 0) so that NaN also falls back to the default.
  if (!(timeoutSeconds > 0) || !std::isfinite(timeoutSeconds)) timeoutSeconds = kDefaultTimeoutSeconds;
  try {
    Start(id, url, timeoutSeconds);
  } catch (const std::exception& e) {  // no thread could be made, for one
    Finish(id, WebRequestResult{false, 0, std::string("the request could not start: ") + e.what(), {}});
  }
  return operation;
}

void WebRequest::Finish(RequestId id, WebRequestResult result) {
  std::lock_guard lock(mailboxMutex_);
  mailbox_.emplace_back(id, std::move(result));
}

void WebRequest::Update() {
  std::vector<std::pair<RequestId, WebRequestResult>> arrived;
  {
    std::lock_guard lock(mailboxMutex_);
    // Taking the whole batch keeps the lock short and leaves it free while callbacks run; one that
    // calls Get may reach Finish, which locks the same mutex.
    arrived.swap(mailbox_);
  }
  for (auto& [id, result] : arrived) {
    auto it = inFlight_.find(id);
    // A second answer for an id finds its entry gone and is dropped.
    if (it == inFlight_.end()) continue;
    std::shared_ptr<WebRequestOperation> operation = std::move(it->second);
    inFlight_.erase(it);
    operation->result_ = std::move(result);
    operation->done_ = true;
    if (!operation->onDone_) continue;
    // An exception leaving here would lose the rest of the batch, which now exists only in
    // `arrived`.
    try {
      operation->onDone_(operation->result_);
    } catch (const std::exception& e) {
      Log::Error("the answer handler of " + Shown(operation->url_) + " failed: " + e.what());
    } catch (...) {
      Log::Error("the answer handler of " + Shown(operation->url_) + " failed");
    }
  }
}

}  // namespace engine
