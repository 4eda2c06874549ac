#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <mutex>

namespace vh {

namespace {

constexpr std::size_t kTrafficLines = 256;

bool hasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

}  // namespace

// The letters before the first ':' ("data:..." has a scheme too, and is refused
// like any other).
std::string urlScheme(const std::string& url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return "";
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) {
    const auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return "";
    c = static_cast<char>(std::tolower(u));
  }
  return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : "";
}

struct HttpClient::Multi {
  Multi() {
    // The library's global set-up is done once per process, before the first handle.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    handle = curl_multi_init();
  }
  ~Multi() { curl_multi_cleanup(handle); }
  CURLM* handle = nullptr;
};

struct HttpClient::Transfer {
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  static std::size_t write(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const std::size_t n = size * count;
    if (t.discard) return n;
    if (t.stream) {
      t.streamed.append(data, n);
      return n;
    }
    if (t.body.size() + n > t.cap) {
      // Returning short of n aborts the transfer: nothing past the cap is read.
      t.overCap = true;
      return 0;
    }
    t.body.append(data, n);
    return n;
  }

  std::weak_ptr<HttpResponse> response;
  std::string url;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string body;
  std::size_t cap = 0;
  bool discard = false;
  // A stream's pieces since the last poll, and where they go.
  bool stream = false;
  std::string streamed;
  std::function<void(std::string_view)> onChunk;
  bool overCap = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

HttpClient::HttpClient() : multi_(std::make_unique<Multi>()) {}

HttpClient::~HttpClient() {
  while (!transfers_.empty()) remove(transfers_.size() - 1);
}

std::shared_ptr<const HttpResponse> HttpClient::refuse(const std::string& url, std::string error) {
  auto response = std::make_shared<HttpResponse>();
  response->done_ = true;
  response->error_ = std::move(error);
  record(url, response->error_);
  return response;
}

std::shared_ptr<const HttpResponse> HttpClient::get(HttpRequest request) {
  const std::string scheme = urlScheme(request.url);
  if (scheme.empty()) return refuse(request.url, "refused: no scheme in the address");
  if (scheme != "http" && scheme != "https" && scheme != "file") {
    return refuse(request.url, "refused: scheme " + scheme + " (only http, https and file)");
  }
  if (hasLineBreak(request.url) ||
      std::any_of(request.headers.begin(), request.headers.end(), [](const std::string& h) { return hasLineBreak(h); })) {
    return refuse(request.url, "refused: a line break in the address or a header");
  }

  auto t = std::make_unique<Transfer>();
  t->url = request.url;
  t->cap = request.maxBodyBytes;
  t->discard = request.discardBody;
  t->easy = curl_easy_init();
  if (t->easy == nullptr) return refuse(request.url, "could not start a transfer");
  CURL* e = t->easy;
  t->stream = static_cast<bool>(request.onChunk);
  t->onChunk = std::move(request.onChunk);
  std::string address = request.url;
  if (!request.secretQuery.empty()) {
    address += (address.find('?') == std::string::npos ? "?" : "&") + request.secretQuery;
  }
  curl_easy_setopt(e, CURLOPT_URL, address.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  // The game's main thread must never take a signal from the library (its own
  // time-outs would otherwise use SIGALRM).
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // A transfer dropped while its host name is still being looked up lets the
  // lookup thread finish on its own instead of waiting for it in the frame.
  curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A redirect may only lead to the web: never to a file on this machine.
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // A time-out that is no number takes the default; any other is kept within a
  // millisecond and a day.
  const double seconds = std::isnan(request.timeoutSeconds) ? HttpRequest{}.timeoutSeconds : request.timeoutSeconds;
  const double ms = std::clamp(seconds * 1000.0, 1.0, 24.0 * 3600 * 1000);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(ms));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Varnholt");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  if (request.postBody) {
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.postBody->size()));
    curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.postBody->c_str());
  }
  if (!request.method.empty()) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str());
  for (const std::string& h : request.headers) t->headers = curl_slist_append(t->headers, h.c_str());
  if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (curl_multi_add_handle(multi_->handle, e) != CURLM_OK) return refuse(request.url, "could not start a transfer");
  auto response = std::make_shared<HttpResponse>();
  t->response = response;
  transfers_.push_back(std::move(t));
  return response;
}

void HttpClient::poll() {
  if (transfers_.empty()) return;
  // Dropped handles first: their transfers go without a word.
  for (std::size_t i = transfers_.size(); i-- > 0;) {
    if (transfers_[i]->response.expired()) {
      record(transfers_[i]->url, "cancelled");
      remove(i);
    }
  }
  if (transfers_.empty()) return;

  int running = 0;
  curl_multi_perform(multi_->handle, &running);
  handOverStreams();
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_->handle, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    for (std::size_t i = 0; i < transfers_.size(); ++i) {
      if (transfers_[i]->easy != msg->easy_handle) continue;
      finish(*transfers_[i], msg->data.result);
      remove(i);
      break;
    }
  }
}

// After the transfers moved: each stream's new pieces to its receiver, which may
// start requests of its own (they join the list; they are not walked here).
void HttpClient::handOverStreams() {
  const std::size_t count = transfers_.size();
  for (std::size_t i = 0; i < count && i < transfers_.size(); ++i) {
    Transfer& t = *transfers_[i];
    if (!t.stream || t.streamed.empty() || t.response.expired()) continue;
    std::string piece;
    piece.swap(t.streamed);
    const auto onChunk = t.onChunk;
    onChunk(piece);
  }
}

void HttpClient::finish(Transfer& t, int curlCode) {
  const auto code = static_cast<CURLcode>(curlCode);
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  std::string error;
  if (t.overCap) {
    error = "over cap: the body passed " + std::to_string(t.cap) + " bytes";
  } else if (code != CURLE_OK) {
    error = t.errorText[0] != '\0' ? std::string(t.errorText) : std::string(curl_easy_strerror(code));
  } else if (status >= 400) {
    error = "HTTP " + std::to_string(status);
  }
  record(t.url, error.empty() ? (status > 0 ? "ok " + std::to_string(status) : "ok") : error);
  const std::shared_ptr<HttpResponse> response = t.response.lock();
  if (!response) return;
  response->status_ = status;
  response->error_ = std::move(error);
  // A body that did not arrive whole is no body; an error page is kept with its status.
  if (code == CURLE_OK && !t.overCap) response->body_ = std::move(t.body);
  response->done_ = true;
}

void HttpClient::remove(std::size_t index) {
  curl_multi_remove_handle(multi_->handle, transfers_[index]->easy);
  transfers_.erase(transfers_.begin() + static_cast<std::ptrdiff_t>(index));
}

void HttpClient::record(const std::string& url, std::string outcome) {
  if (traffic_.size() == kTrafficLines) traffic_.pop_front();
  traffic_.push_back(HttpTraffic{url, std::move(outcome)});
}

}  // namespace vh
