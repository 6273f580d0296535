/*
 * Runs each web request as a blocking libcurl transfer on its own thread. Start registers a Worker
 * and launches Fetch, which collects the body through Collect, lets Progress watch for shutdown,
 * and hands the outcome to Finish. The worker list is guarded by workersMutex_, while stopping_
 * and each worker's done flag are atomics that cross threads without it. Finished threads are
 * joined at the next Start or in the destructor.
 */
#include "engine/platform/WebRequestCurl.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Transfer {
  std::string body;
  bool tooLarge = false;
  const std::atomic<bool>* stopping = nullptr;
};

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // Checked before appending, so a body of exactly 1048576 bytes passes and one more byte fails.
  // The flag lets Fetch tell this from other write errors.
  if (transfer->body.size() + bytes > WebRequestCurl::kMaximumBodyBytes) {
    transfer->tooLarge = true;
    return 0;  // stops the transfer
  }
  transfer->body.append(data, bytes);
  return bytes;
}

int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;  // non-zero aborts
}

}  // namespace

WebRequestCurl::WebRequestCurl() {
  // libcurl's global setup must run once per process, before any worker uses it.
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

WebRequestCurl::~WebRequestCurl() {
  // Set before joining, so that Progress aborts running transfers instead of letting the joins
  // wait for their timeouts.
  stopping_ = true;
  std::lock_guard lock(workersMutex_);
  for (auto& worker : workers_) {
    if (worker->thread.joinable()) worker->thread.join();
  }
}

// The caller must hold workersMutex_. Only workers that have set done are joined, so this hardly
// waits.
void WebRequestCurl::JoinFinishedWorkers() {
  std::erase_if(workers_, [](std::unique_ptr<Worker>& worker) {
    if (!worker->done) return false;
    if (worker->thread.joinable()) worker->thread.join();
    return true;
  });
}

void WebRequestCurl::Start(RequestId id, const std::string& url, double timeoutSeconds) {
  std::lock_guard lock(workersMutex_);
  JoinFinishedWorkers();
  auto worker = std::make_unique<Worker>();
  // The Worker lives on the heap, so this reference survives the vector growing. The lock is held
  // until the thread handle is stored, so no other Start can reap the entry before that.
  Worker& ref = *worker;
  workers_.push_back(std::move(worker));
  ref.thread = std::thread([this, id, url, timeoutSeconds, &ref] { Fetch(id, url, timeoutSeconds, ref); });
}

void WebRequestCurl::Fetch(RequestId id, std::string url, double timeoutSeconds, Worker& worker) {
  WebRequestResult result;
  Transfer transfer;
  transfer.stopping = &stopping_;
  CURL* curl = curl_easy_init();
  if (!curl) {
    result.error = "the web library could not start a request";
  } else {
    // Keeps the limit between 50 and 300000 ms; a zero would mean no limit to libcurl.
    const long timeoutMs = static_cast<long>(std::clamp(timeoutSeconds, 0.05, 300.0) * 1000);
    char message[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // timeouts without signals, safe on threads
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // libcurl calls Progress only with this switched off.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    result.status = status;
    if (code != CURLE_OK) {
      // The two deliberate aborts come first, because libcurl's own message would not name their
      // cause.
      result.error = transfer.tooLarge    ? "the answer is larger than 1 MiB"
                     : stopping_.load()   ? "aborted"
                     : message[0] != '\0' ? std::string(message)
                                          : std::string(curl_easy_strerror(code));
    } else if (status >= 400) {
      // libcurl counts a 404 as a completed transfer, so it is turned into a failure here and its
      // body is dropped.
      result.error = "HTTP status " + std::to_string(status);
    } else {
      result.success = true;
      result.body = std::move(transfer.body);
    }
  }
  Finish(id, std::move(result));
  // Must stay last: once done is set, another thread may join this one and destroy the worker.
  worker.done = true;
}

}  // namespace engine
