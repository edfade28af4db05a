#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for the unit tests of the HTTP and
// GraphQL clients: it records every request and answers with what the
// test's handler scripts, keeping connections open between requests.
// Not part of the library; only the tests include it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace vrn::api::testing {

struct RecordedRequest {
  std::string method;
  std::string target;
  std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  std::string body;
  int connection = 0;  // which accepted connection carried it, from 1

  // Every value of the header, in order.
  std::vector<std::string> Values(std::string_view name) const {
    std::vector<std::string> values;
    for (const auto& [key, value] : headers) {
      if (key == name) values.push_back(value);
    }
    return values;
  }
};

struct Reply {
  std::string bytes;    // written as they are
  bool close = false;   // close the connection after writing
  bool silent = false;  // write nothing and wait for the client to go away
};

// A complete answer with a Content-Length and the extra header lines.
inline Reply Respond(int status, std::string_view body, std::string_view extra_headers = "") {
  return Reply{fmt::format("HTTP/1.1 {} Status\r\nContent-Length: {}\r\n{}\r\n{}", status,
                           body.size(), extra_headers, body)};
}

// No answer at all: the connection stays open until the client gives up.
inline Reply NoAnswer() {
  Reply reply;
  reply.silent = true;
  return reply;
}

class LocalHttpServer {
 public:
  using Handler = std::function<Reply(const RecordedRequest&)>;

  explicit LocalHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      std::abort();
    }
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
  }

  ~LocalHttpServer() {
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    close(listener_);
    {
      std::lock_guard lock(mutex_);
      for (int fd : sockets_) shutdown(fd, SHUT_RDWR);
    }
    for (std::thread& worker : workers_) worker.join();
    for (int fd : sockets_) close(fd);
  }

  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return port_; }
  std::string base() const { return fmt::format("http://127.0.0.1:{}", port_); }

  std::vector<RecordedRequest> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Accept() {
    for (;;) {
      int fd = accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      std::lock_guard lock(mutex_);
      if (stopping_) {
        close(fd);
        return;
      }
      sockets_.push_back(fd);
      int connection = static_cast<int>(sockets_.size());
      workers_.emplace_back([this, fd, connection] { Serve(fd, connection); });
    }
  }

  void Serve(int fd, int connection) {
    std::string buffer;
    for (;;) {
      std::optional<RecordedRequest> request = ReadRequest(fd, buffer);
      if (!request) return;
      request->connection = connection;
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(*request);
      }
      Reply reply = handler_(*request);
      if (reply.silent) {
        char byte;
        while (recv(fd, &byte, 1, 0) > 0) {
        }
        return;
      }
      std::string_view rest = reply.bytes;
      while (!rest.empty()) {
        ssize_t sent = send(fd, rest.data(), rest.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        rest.remove_prefix(static_cast<size_t>(sent));
      }
      if (reply.close) {
        shutdown(fd, SHUT_RDWR);
        return;
      }
    }
  }

  static bool Fill(int fd, std::string& buffer) {
    char chunk[4096];
    ssize_t got = recv(fd, chunk, sizeof chunk, 0);
    if (got <= 0) return false;
    buffer.append(chunk, static_cast<size_t>(got));
    return true;
  }

  static std::optional<RecordedRequest> ReadRequest(int fd, std::string& buffer) {
    size_t end;
    while ((end = buffer.find("\r\n\r\n")) == std::string::npos) {
      if (!Fill(fd, buffer)) return std::nullopt;
    }
    RecordedRequest request;
    std::string_view head(buffer.data(), end);
    size_t line_end = head.find("\r\n");
    std::string_view request_line = head.substr(0, line_end);
    size_t first_space = request_line.find(' ');
    size_t second_space = request_line.find(' ', first_space + 1);
    request.method = request_line.substr(0, first_space);
    request.target = request_line.substr(first_space + 1, second_space - first_space - 1);
    size_t content_length = 0;
    while (line_end != std::string_view::npos && line_end < head.size()) {
      size_t next = head.find("\r\n", line_end + 2);
      std::string_view line =
          head.substr(line_end + 2, next == std::string_view::npos ? std::string_view::npos
                                                                   : next - line_end - 2);
      line_end = next;
      size_t colon = line.find(':');
      std::string name(line.substr(0, colon));
      std::transform(name.begin(), name.end(), name.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      std::string value(line.substr(colon + 1));
      value.erase(0, value.find_first_not_of(' '));
      if (name == "content-length") content_length = std::stoul(value);
      request.headers.emplace_back(std::move(name), std::move(value));
    }
    buffer.erase(0, end + 4);
    while (buffer.size() < content_length) {
      if (!Fill(fd, buffer)) return std::nullopt;
    }
    request.body = buffer.substr(0, content_length);
    buffer.erase(0, content_length);
    return request;
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread acceptor_;
  mutable std::mutex mutex_;
  std::vector<int> sockets_;
  std::vector<std::thread> workers_;
  std::vector<RecordedRequest> requests_;
};

}  // namespace vrn::api::testing
