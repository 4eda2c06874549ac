// The events schedule's web side on 127.0.0.1: a feed route that records the
// query it was asked with and a clock route, each answering with the status,
// body and delay a test scripts, and a log of every request in arrival order.
//
//   /feed    the schedule document (records "p")
//   /clock   the online clock's document
// A delay is cut short when the server stops, so a test never waits on it.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <thread>
#include <vector>

namespace vh::test {

class ScheduleServer {
 public:
  struct Script {
    // A constructor rather than an aggregate: GCC's optimiser takes the copies
    // of an aggregate's default member in a table of cases for uninitialised.
    Script(int s = 200, std::string b = {}, int d = 0) : status(s), body(std::move(b)), delayMs(d) {}
    int status;
    std::string body;
    int delayMs;
  };

  ScheduleServer() {
    server_.set_keep_alive_max_count(1);
    server_.Get("/feed", [this](const httplib::Request& req, httplib::Response& res) { answer("feed", req, res); });
    server_.Get("/clock", [this](const httplib::Request& req, httplib::Response& res) { answer("clock", req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ScheduleServer() {
    stopping_ = true;
    server_.stop();
    thread_.join();
  }
  ScheduleServer(const ScheduleServer&) = delete;
  ScheduleServer& operator=(const ScheduleServer&) = delete;

  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  void feed(Script s) {
    std::lock_guard<std::mutex> lock(mutex_);
    feed_ = std::move(s);
  }
  void clock(Script s) {
    std::lock_guard<std::mutex> lock(mutex_);
    clock_ = std::move(s);
  }
  // "feed?p=2", "clock", in the order the requests arrived.
  std::vector<std::string> log() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return log_;
  }
  void clearLog() {
    std::lock_guard<std::mutex> lock(mutex_);
    log_.clear();
  }

 private:
  void answer(const std::string& route, const httplib::Request& req, httplib::Response& res) {
    Script s;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      log_.push_back(req.has_param("p") ? route + "?p=" + req.get_param_value("p") : route);
      s = route == "feed" ? feed_ : clock_;
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(s.delayMs);
    while (!stopping_ && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    res.status = s.status;
    res.set_content(s.body, "application/json");
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  Script feed_;
  Script clock_;
  std::vector<std::string> log_;
};

}  // namespace vh::test
