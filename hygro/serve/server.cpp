#include "hygro/serve/server.hpp"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "hygro/serve/api.hpp"
#include "hygro/serve/assets.hpp"
#include "hygro/serve/host_check.hpp"

namespace hygro::serve {
namespace {

constexpr int kForbidden = 403;
constexpr int kNotFound = 404;
// An idle connection is closed after this many seconds, freeing its thread for another client.
constexpr time_t kKeepAliveSeconds = 2;
// Requests one connection may carry before it is closed, so that its thread serves others.
constexpr std::size_t kRequestsPerConnection = 100;
// A request must arrive whole, and an answer be taken, within this many seconds.
constexpr time_t kTransferSeconds = 5;

// httplib's pool of threads, handed at most threads + kWaitingConnections connections at a
// time: the accepting thread waits for a place instead of queueing without end.
class BoundedQueue : public httplib::TaskQueue {
 public:
  explicit BoundedQueue(std::size_t threads) : pool_(threads), places_(threads + kWaitingConnections) {}

  void enqueue(std::function<void()> task) override {
    {
      std::unique_lock lock(mutex_);
      freed_.wait(lock, [this] { return places_ > 0; });
      --places_;
    }
    pool_.enqueue([this, task = std::move(task)] {
      task();
      {
        const std::lock_guard lock(mutex_);
        ++places_;
      }
      freed_.notify_one();
    });
  }
  void shutdown() override { pool_.shutdown(); }

 private:
  httplib::ThreadPool pool_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::size_t places_;
};

// httplib's server with a longer queue of connections not yet accepted: its own of 5 drops
// the rest of a burst of clients, which then try again only a second later.
class HttpServer : public httplib::Server {
 public:
  void WidenBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

std::size_t ThreadCount() { return std::max(8u, std::thread::hardware_concurrency()); }

std::string_view QueryOf(const httplib::Request& request) {
  const std::string_view target = request.target;
  const std::size_t mark = target.find('?');
  return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

void Send(httplib::Response& response, const Answer& answer) {
  response.status = answer.status;
  response.set_content(answer.body, answer.contentType.c_str());
}

// What an answer of httplib's own (a request it could not read or take) says.
std::string_view StatusMessage(int status) {
  switch (status) {
    case 404: return "no such page or API";
    case 405: return "that method is not answered here";
    case 413: return "the request is larger than this server takes (a batch up to 1 MiB of CSV)";
    case 414: return "the address is longer than this server takes";
    default: return "the request could not be read";
  }
}

}  // namespace

struct PageServer::Impl {
  ServeOptions options;
  HttpServer http;
  std::optional<HostCheck> hosts;
  int port = 0;

  // A request for this server by name, from its own page or no page: else refused.
  httplib::Server::HandlerResponse Screen(const httplib::Request& request, httplib::Response& response) const {
    const std::string host = request.get_header_value("Host");
    if (!hosts->Allows(host)) {
      Send(response, Refusal(kForbidden, "this server answers requests for " + hosts->Url() + ", not for host '" + host + "'"));
      return httplib::Server::HandlerResponse::Handled;
    }
    if (request.has_header("Origin") && request.get_header_value("Origin") != "http://" + host) {
      Send(response, Refusal(kForbidden, "this server answers its own page, not one from " + request.get_header_value("Origin")));
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  }

  void Routes() {
    http.Get("/api/state", [](const httplib::Request& request, httplib::Response& response) {
      Send(response, StateAnswer(ParseQuery(QueryOf(request))));
    });
    http.Get("/api/process", [](const httplib::Request& request, httplib::Response& response) {
      Send(response, ProcessAnswer(ParseQuery(QueryOf(request))));
    });
    http.Post("/api/batch", [](const httplib::Request& request, httplib::Response& response) {
      Send(response, BatchAnswer(ParseQuery(QueryOf(request)), request.body));
    });
    http.Get("/api/engines", [](const httplib::Request&, httplib::Response& response) { Send(response, EnginesAnswer()); });
    http.Get("/.*", [](const httplib::Request& request, httplib::Response& response) {
      const Asset* asset = FindAsset(request.path);
      if (!asset) return Send(response, Refusal(kNotFound, "no such page or API: " + request.path));
      response.set_content(asset->bytes.data(), asset->bytes.size(), std::string(asset->contentType).c_str());
    });
  }

  void Configure() {
    http.new_task_queue = [] { return new BoundedQueue(ThreadCount()); };
    // A port another server holds is refused, not shared (httplib's default, SO_REUSEPORT,
    // would let two servers take turns with its connections).
    http.set_socket_options([](int socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    http.set_default_headers({{"Content-Security-Policy", std::string(kContentSecurityPolicy)},
                              {"X-Content-Type-Options", "nosniff"},
                              {"Referrer-Policy", "no-referrer"},
                              {"Cache-Control", "no-store"}});
    // An answer's headers and body go out at once, not held back for the client's
    // acknowledgement of the first part (40 ms a request on the loopback otherwise).
    http.set_tcp_nodelay(true);
    http.set_payload_max_length(kBatchBodyLimit);
    http.set_keep_alive_timeout(kKeepAliveSeconds);
    http.set_keep_alive_max_count(kRequestsPerConnection);
    http.set_read_timeout(kTransferSeconds);
    http.set_write_timeout(kTransferSeconds);
    http.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
      return Screen(request, response);
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& response) {
      if (response.body.empty()) Send(response, Refusal(response.status, StatusMessage(response.status)));
    });
    http.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
      std::string what = "the request could not be answered";
      try {
        std::rethrow_exception(error);
      } catch (const std::exception& e) {
        what += std::string(": ") + e.what();
      } catch (...) {
      }
      Send(response, Refusal(400, what));
    });
    Routes();
  }
};

PageServer::PageServer(ServeOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->options = std::move(options);
  impl_->Configure();
}

PageServer::~PageServer() = default;

std::optional<std::string> PageServer::Bind() {
  errno = 0;
  const std::string& bind = impl_->options.bind;
  impl_->port = impl_->options.port;
  if (impl_->port == 0) {
    impl_->port = impl_->http.bind_to_any_port(bind);
  } else if (!impl_->http.bind_to_port(bind, impl_->port)) {
    impl_->port = -1;
  }
  if (impl_->port <= 0) return errno != 0 ? std::strerror(errno) : "not an address of this computer";
  impl_->http.WidenBacklog();
  impl_->hosts.emplace(bind, impl_->port);
  return std::nullopt;
}

int PageServer::port() const { return impl_->port; }

std::string PageServer::Url() const { return impl_->hosts->Url(); }

void PageServer::Run() { impl_->http.listen_after_bind(); }

void PageServer::Stop() { impl_->http.stop(); }

int RunServe(const std::vector<std::string_view>& args, std::FILE* out, std::FILE* err) {
  const auto parsed = ParseServeOptions(args);
  if (const auto* error = std::get_if<ServeUsageError>(&parsed)) {
    std::fprintf(err, "hygro: %s (try hygro serve --help)\n", error->message.c_str());
    return 2;
  }
  const ServeOptions& options = std::get<ServeOptions>(parsed);
  if (options.help) return std::fputs(ServeHelpText().c_str(), out) >= 0 && std::fflush(out) == 0 ? 0 : 1;

  // SIGINT and SIGTERM are taken by one thread that stops the server; every thread started
  // from here on inherits them blocked.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &ending, &before);

  PageServer server(options);
  if (const auto failure = server.Bind()) {
    std::fprintf(err, "hygro serve: cannot listen on %s port %d: %s\n", options.bind.c_str(), options.port,
                 failure->c_str());
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return 1;
  }
  if (!IsLoopback(options.bind)) {
    std::fprintf(err, "hygro serve: listening on %s port %d: %s can use the page\n", options.bind.c_str(),
                 server.port(),
                 IsWildcard(options.bind) ? "every computer that reaches this one"
                                          : ("every computer that reaches " + options.bind).c_str());
  }
  std::fprintf(out, "%s\n", server.Url().c_str());
  std::fflush(out);

  std::atomic<bool> signalled = false;
  std::thread waiter([&] {
    int signal = 0;
    sigwait(&ending, &signal);
    signalled = true;
    server.Stop();
  });
  server.Run();
  if (!signalled) pthread_kill(waiter.native_handle(), SIGTERM);
  waiter.join();
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  return 0;
}

}  // namespace hygro::serve
