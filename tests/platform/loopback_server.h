// A web server on 127.0.0.1 for the HTTP tests and the network benchmark: a
// random free port, a thread of its own, a few fixed pages. stop() and start()
// again keep the port, so a client pointed at it sees the server go and return.
//
// Pages:
//   /ok                 200 "hello"
//   /status/N           status N, body "status N"
//   /sleep/MS           answers "late" after MS milliseconds (cut short by stop())
//   /hold               answers only when the server stops
//   /truncated          announces 100 bytes, sends 10 and closes
//   /big/N              N bytes of 'x'
//   /redirect/N         302 to /redirect/N-1; /redirect/0 answers "arrived"
//   /to?url=U           302 to U, whatever it is
//   POST /echo          the body it was sent, "|", its header X-Game
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace vh::test {

class LoopbackServer {
 public:
  LoopbackServer() { start(); }
  ~LoopbackServer() { stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
  }
  int port() const { return port_; }
  bool running() const { return server_ != nullptr; }
  // Requests the server has begun to answer.
  int requests() const { return requests_.load(); }

  void start() {
    if (server_) return;
    stopping_ = false;
    server_ = std::make_unique<httplib::Server>();
    // One request a connection: a stop never waits for an idle kept-alive one.
    server_->set_keep_alive_max_count(1);
    routes(*server_);
    if (port_ == 0) {
      port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
      server_->bind_to_port("127.0.0.1", port_);
    }
    httplib::Server* s = server_.get();
    thread_ = std::thread([s] { s->listen_after_bind(); });
    while (!s->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void stop() {
    if (!server_) return;
    stopping_ = true;
    server_->stop();
    thread_.join();
    server_.reset();
  }

 private:
  // Waits up to `ms`, less when the server stops.
  void nap(int ms) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!stopping_ && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  void routes(httplib::Server& s) {
    s.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
      ++requests_;
      return httplib::Server::HandlerResponse::Unhandled;
    });
    s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_content("status " + std::string(req.matches[1]), "text/plain");
    });
    s.Get(R"(/sleep/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      nap(std::stoi(req.matches[1]));
      res.set_content("late", "text/plain");
    });
    s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
      while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      res.set_content("let go", "text/plain");
    });
    s.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
        sink.write("0123456789", 10);
        return false;  // the connection closes with 90 bytes owed
      });
    });
    s.Get(R"(/big/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
    });
    s.Get(R"(/redirect/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
      const int n = std::stoi(req.matches[1]);
      if (n == 0) {
        res.set_content("arrived", "text/plain");
      } else {
        res.set_redirect(url("/redirect/" + std::to_string(n - 1)));
      }
    });
    s.Get("/to", [](const httplib::Request& req, httplib::Response& res) {
      res.set_redirect(req.get_param_value("url"));
    });
    s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body + "|" + req.get_header_value("X-Game"), "text/plain");
    });
  }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> requests_{0};
};

}  // namespace vh::test
