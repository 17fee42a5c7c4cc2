#include "stream/media_server.hpp"

#include <libsoup/soup.h>
#include <sys/resource.h>

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/platform.hpp"
#include "stream/range.hpp"

namespace aul::stream {

namespace {

struct GObjectUnref {
  void operator()(gpointer p) const { g_object_unref(p); }
};

// One response in progress. Main-thread state except `file`, which workers
// read with pread, and the plan's numbers, fixed before any worker reads.
struct Transfer {
  SoupServerMessage* msg = nullptr;  // cleared when the message goes away
  bool finished = false;
  bool head = false;
  std::string uri_path;
  std::string range;
  StreamPlan plan;
  bool started = false;  // status and headers set, body flowing
  std::uint64_t next_offset = 0;
  std::uint64_t remaining = 0;  // bytes not yet asked of a worker
  std::size_t in_flight = 0;    // chunks handed to the message, not yet written
  bool reading = false;
};

using TransferPtr = std::shared_ptr<Transfer>;

struct Holder {
  TransferPtr transfer;
  MediaServer::Impl* server;
};

bool alive(const Transfer& t) { return t.msg != nullptr && !t.finished; }

// A connection the endpoint holds. Between requests of a kept connection the
// endpoint owns its stream (`idle`): libsoup does not let go of a connection
// whose client closes while it waits for the next request, so each answered
// connection is taken back from libsoup, and handed to it again only when
// the next request's bytes arrive.
struct Held {
  std::uint64_t waiting_since = 0;  // order in which held connections began to wait for a request
  bool serving = false;             // a whole request read, its answer not yet done
  guint deadline = 0;               // source that closes it unless a request arrives
  GIOStream* idle = nullptr;        // owned while no request is in progress
  guint watch = 0;                  // source that wakes when the idle connection is readable
};

struct Deadline {
  MediaServer::Impl* server;
  GSocket* socket;
};

std::size_t default_max_connections() {
  rlimit limit{};
  rlim_t files = 1024;
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) files = limit.rlim_cur;
  return static_cast<std::size_t>(std::clamp<rlim_t>(files / 8, 4, 64));
}

}  // namespace

struct MediaServer::Impl {
  MediaServerOptions options;
  std::unique_ptr<SoupServer, GObjectUnref> server;
  std::uint16_t port = 0;
  std::string token;
  std::string expected_host;
  std::unordered_map<GSocket*, Held> held;
  std::uint64_t waits = 0;
  GSocket* handing_back = nullptr;  // while a connection goes back to libsoup

  ~Impl() {
    for (auto& [socket, h] : held) {
      disarm(h);
      g_object_weak_unref(G_OBJECT(socket), &Impl::on_socket_gone, this);
      end_stream(h);
    }
  }

  // A connection is new, or done with its last answer: it waits for a request.
  static void on_request_started(SoupServer*, SoupServerMessage* msg, gpointer self) {
    auto* impl = static_cast<Impl*>(self);
    // libsoup names no socket for a connection handed to it as a stream.
    if (!soup_server_message_get_socket(msg) && impl->handing_back) {
      g_object_set_qdata(G_OBJECT(msg), socket_quark(), impl->handing_back);
    }
    g_signal_connect(msg, "wrote-body", G_CALLBACK(&Impl::on_wrote_body), self);
    impl->waiting(msg);
  }

  static GQuark socket_quark() { return g_quark_from_static_string("aul-media-socket"); }
  static GSocket* socket_of(SoupServerMessage* msg) {
    GSocket* socket = soup_server_message_get_socket(msg);
    return socket ? socket : static_cast<GSocket*>(g_object_get_qdata(G_OBJECT(msg), socket_quark()));
  }

  // The answer is on the socket: the connection comes back to the endpoint,
  // closed at once unless the client asked to keep it.
  static void on_wrote_body(SoupServerMessage* msg, gpointer self) {
    auto* impl = static_cast<Impl*>(self);
    SoupMessageHeaders* request = soup_server_message_get_request_headers(msg);
    const bool keep = soup_server_message_get_http_version(msg) == SOUP_HTTP_1_1 &&
                      !soup_message_headers_header_contains(request, "Connection", "close");
    GIOStream* wrapper = soup_server_message_steal_connection(msg);  // may free msg
    if (!wrapper) return;
    GIOStream* stream = nullptr;
    g_object_get(wrapper, "base-iostream", &stream, nullptr);
    g_object_unref(wrapper);
    if (!stream) return;
    // The message names no socket once handed back: the stream does.
    GSocket* socket = G_IS_SOCKET_CONNECTION(stream) ? g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream)) : nullptr;
    const auto it = impl->held.find(socket);
    if (!keep || it == impl->held.end()) {
      if (it != impl->held.end()) impl->forget(it);
      g_io_stream_close(stream, nullptr, nullptr);
      g_object_unref(stream);
      return;
    }
    Held& h = it->second;
    h.idle = stream;
    GSource* source = g_socket_create_source(socket, GIOCondition(G_IO_IN | G_IO_HUP | G_IO_ERR), nullptr);
    g_source_set_callback(source, G_SOURCE_FUNC(+[](GSocket* s, GIOCondition, gpointer self) -> gboolean {
                            return static_cast<Impl*>(self)->idle_readable(s);
                          }),
                          impl, nullptr);
    h.watch = g_source_attach(source, nullptr);
    g_source_unref(source);
    impl->wait_for_request(socket, h, impl->options.idle_timeout);
  }

  // Bytes of a next request go back to libsoup; an end or an error ends the connection.
  gboolean idle_readable(GSocket* socket) {
    const auto it = held.find(socket);
    if (it == held.end()) return G_SOURCE_REMOVE;
    char byte = 0;
    const ssize_t got = ::recv(g_socket_get_fd(socket), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return G_SOURCE_CONTINUE;
    Held& h = it->second;
    h.watch = 0;
    if (got <= 0) {
      forget(it);
      return G_SOURCE_REMOVE;
    }
    GIOStream* stream = std::exchange(h.idle, nullptr);
    wait_for_request(socket, h, options.request_timeout);
    GSocketAddress* local = g_socket_get_local_address(socket, nullptr);
    GSocketAddress* remote = g_socket_get_remote_address(socket, nullptr);
    handing_back = socket;
    const bool taken = local && remote && soup_server_accept_iostream(server.get(), stream, local, remote, nullptr);
    handing_back = nullptr;
    if (local) g_object_unref(local);
    if (remote) g_object_unref(remote);
    if (!taken) {
      const auto again = held.find(socket);
      if (again != held.end()) {
        again->second.idle = stream;
        forget(again);
        return G_SOURCE_REMOVE;
      }
      g_io_stream_close(stream, nullptr, nullptr);
    }
    g_object_unref(stream);
    return G_SOURCE_REMOVE;
  }

  // Closes a connection the endpoint owns between requests.
  static void end_stream(Held& h) {
    if (h.watch) g_source_remove(h.watch);
    h.watch = 0;
    if (GIOStream* stream = std::exchange(h.idle, nullptr)) {
      g_io_stream_close(stream, nullptr, nullptr);
      g_object_unref(stream);
    }
  }

  // Stops counting a connection, closing it if the endpoint owns it.
  void forget(std::unordered_map<GSocket*, Held>::iterator it) {
    GSocket* socket = it->first;
    Held h = it->second;
    disarm(h);
    g_object_weak_unref(G_OBJECT(socket), &Impl::on_socket_gone, this);
    held.erase(it);
    end_stream(h);
  }
  static void on_request_read(SoupServer*, SoupServerMessage* msg, gpointer self) {
    auto* impl = static_cast<Impl*>(self);
    const auto it = impl->held.find(socket_of(msg));
    if (it == impl->held.end()) return;
    it->second.serving = true;
    impl->disarm(it->second);
  }
  static void on_socket_gone(gpointer self, GObject* gone) {
    auto* impl = static_cast<Impl*>(self);
    const auto it = impl->held.find(reinterpret_cast<GSocket*>(gone));
    if (it == impl->held.end()) return;
    impl->disarm(it->second);
    impl->held.erase(it);
  }
  static gboolean on_deadline(gpointer data) {
    auto* d = static_cast<Deadline*>(data);
    const auto it = d->server->held.find(d->socket);
    if (it != d->server->held.end()) {
      it->second.deadline = 0;
      d->server->close_held(it);
    }
    return G_SOURCE_REMOVE;
  }

  // A new connection has until `request_timeout` to send a whole request.
  void waiting(SoupServerMessage* msg) {
    GSocket* socket = socket_of(msg);
    if (!socket) return;
    auto it = held.find(socket);
    if (it != held.end()) {
      // The next request of a kept connection begins: its idle deadline still runs.
      if (it->second.serving) wait_for_request(socket, it->second, options.request_timeout);
      return;
    }
    if (held.size() >= options.max_connections && !close_longest_waiting()) {
      // Every held connection is being answered: this one waits for none.
      g_socket_shutdown(socket, TRUE, TRUE, nullptr);
      return;
    }
    it = held.emplace(socket, Held{}).first;
    g_object_weak_ref(G_OBJECT(socket), &Impl::on_socket_gone, this);
    wait_for_request(socket, it->second, options.request_timeout);
  }

  // An answer ended without its body written (the client left): libsoup
  // ends the connection; until then it waits no longer than `idle_timeout`.
  static void on_request_done(SoupServer*, SoupServerMessage* msg, gpointer self) {
    auto* impl = static_cast<Impl*>(self);
    GSocket* socket = socket_of(msg);
    const auto it = impl->held.find(socket);
    if (it != impl->held.end() && !it->second.idle) impl->wait_for_request(socket, it->second, impl->options.idle_timeout);
  }

  void wait_for_request(GSocket* socket, Held& h, std::chrono::milliseconds wait) {
    h.serving = false;
    h.waiting_since = ++waits;
    disarm(h);
    h.deadline = g_timeout_add_full(G_PRIORITY_DEFAULT, static_cast<guint>(std::max<std::int64_t>(wait.count(), 1)),
                                    &Impl::on_deadline, new Deadline{this, socket},
                                    [](gpointer d) { delete static_cast<Deadline*>(d); });
  }

  static void disarm(Held& h) {
    if (h.deadline) g_source_remove(h.deadline);
    h.deadline = 0;
  }

  // An idle connection is closed here; one libsoup reads from is shut down
  // and ends as soon as libsoup reads again. Either way it is no longer counted.
  void close_held(std::unordered_map<GSocket*, Held>::iterator it) {
    GSocket* socket = it->first;
    const bool owned = it->second.idle != nullptr;
    if (!owned) g_object_ref(socket);
    forget(it);
    if (!owned) {
      g_socket_shutdown(socket, TRUE, TRUE, nullptr);
      g_object_unref(socket);
    }
  }

  bool close_longest_waiting() {
    auto oldest = held.end();
    for (auto it = held.begin(); it != held.end(); ++it) {
      if (!it->second.serving && (oldest == held.end() || it->second.waiting_since < oldest->second.waiting_since)) {
        oldest = it;
      }
    }
    if (oldest == held.end()) return false;
    close_held(oldest);
    return true;
  }

  static void on_request(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, gpointer self) {
    try {
      static_cast<Impl*>(self)->handle(msg, path ? path : "");
    } catch (const std::exception&) {
      soup_server_message_set_status(msg, 500, nullptr);
    }
  }

  static void on_finished(SoupServerMessage*, gpointer data) { static_cast<Holder*>(data)->transfer->finished = true; }

  static void on_wrote_chunk(SoupServerMessage*, gpointer data) {
    auto* holder = static_cast<Holder*>(data);
    const TransferPtr t = holder->transfer;
    if (t->in_flight > 0) --t->in_flight;
    holder->server->read_next(t);
  }

  static void forget_message(gpointer data, GClosure*) {
    auto* holder = static_cast<Holder*>(data);
    holder->transfer->msg = nullptr;
    delete holder;
  }

  void handle(SoupServerMessage* msg, const std::string& path) {
    SoupMessageHeaders* request_headers = soup_server_message_get_request_headers(msg);
    const char* host = soup_message_headers_get_one(request_headers, "Host");
    if (host == nullptr || expected_host != host) {
      soup_server_message_set_status(msg, 403, nullptr);
      return;
    }
    const std::string prefix = "/" + token + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) {
      soup_server_message_set_status(msg, 404, nullptr);
      return;
    }

    auto t = std::make_shared<Transfer>();
    t->msg = msg;
    t->head = g_strcmp0(soup_server_message_get_method(msg), SOUP_METHOD_HEAD) == 0;
    t->uri_path = path.substr(prefix.size() - 1);
    const char* range = soup_message_headers_get_one(request_headers, "Range");
    t->range = range ? range : "";

    g_signal_connect_data(msg, "finished", G_CALLBACK(on_finished), new Holder{t, this}, forget_message, GConnectFlags(0));
    g_signal_connect_data(msg, "wrote-chunk", G_CALLBACK(on_wrote_chunk), new Holder{t, this},
                          [](gpointer data, GClosure*) { delete static_cast<Holder*>(data); }, GConnectFlags(0));

    soup_server_message_pause(msg);
    try {
      options.schedule([this, t] {
        // Resolving the folders and opening the file stay off the main thread.
        StreamPlan plan = plan_stream_request(t->uri_path, t->range, options.data_dir());
        options.post_main([this, t, plan = std::make_shared<StreamPlan>(std::move(plan))]() mutable {
          planned(t, std::move(*plan));
        });
      });
    } catch (...) {
      // No worker to read the file: answer rather than stop the program.
      fail(t, 500);
    }
  }

  void fail(const TransferPtr& t, int status) {
    if (!alive(*t)) return;
    SoupServerMessage* msg = t->msg;
    if (t->started) {
      // Headers are gone already: cut the connection so the client sees a short body.
      if (GSocket* socket = socket_of(msg)) g_socket_shutdown(socket, TRUE, TRUE, nullptr);
    } else {
      soup_message_headers_clear(soup_server_message_get_response_headers(msg));
      soup_server_message_set_status(msg, static_cast<guint>(status), nullptr);
      soup_message_body_complete(soup_server_message_get_response_body(msg));
    }
    soup_server_message_unpause(msg);
  }

  void start_headers(const TransferPtr& t) {
    SoupServerMessage* msg = t->msg;
    t->started = true;
    soup_server_message_set_status(msg, static_cast<guint>(t->plan.status), nullptr);
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
    for (const auto& [name, value] : t->plan.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    soup_message_body_set_accumulate(soup_server_message_get_response_body(msg), FALSE);
  }

  void planned(const TransferPtr& t, StreamPlan plan) {
    if (!alive(*t)) return;
    if (!plan.ok()) return fail(t, plan.status);
    t->plan = std::move(plan);
    t->next_offset = t->plan.offset;
    t->remaining = t->head ? 0 : t->plan.length;
    if (t->remaining == 0) {
      start_headers(t);
      soup_message_body_complete(soup_server_message_get_response_body(t->msg));
      soup_server_message_unpause(t->msg);
      return;
    }
    // Headers wait for the first chunk, so a read failure can still be a 500.
    read_next(t);
  }

  void read_next(const TransferPtr& t) {
    if (!alive(*t) || t->reading || t->remaining == 0 || t->in_flight >= options.chunks_ahead) return;
    const auto length = static_cast<std::size_t>(std::min<std::uint64_t>(options.chunk_size, t->remaining));
    const std::uint64_t offset = t->next_offset;
    t->next_offset += length;
    t->remaining -= length;
    t->reading = true;
    const int fd = t->plan.file.get();
    try {
      options.schedule([this, t, fd, offset, length] {
        auto chunk = std::make_shared<std::vector<std::uint8_t>>();
        bool ok = false;
        try {
          chunk->resize(length);
          ok = read_exact(fd, offset, chunk->data(), length);
        } catch (const std::exception&) {
          ok = false;
        }
        options.post_main([this, t, chunk, ok] { chunk_read(t, chunk, ok); });
      });
    } catch (...) {
      t->reading = false;
      fail(t, 500);
    }
  }

  void chunk_read(const TransferPtr& t, const std::shared_ptr<std::vector<std::uint8_t>>& chunk, bool ok) {
    t->reading = false;
    if (!alive(*t)) return;
    if (!ok) return fail(t, 500);
    if (!t->started) start_headers(t);
    SoupMessageBody* body = soup_server_message_get_response_body(t->msg);
    // The bytes stay in the vector until the socket has taken them.
    auto* keep = new std::shared_ptr<std::vector<std::uint8_t>>(chunk);
    GBytes* bytes = g_bytes_new_with_free_func(chunk->data(), chunk->size(),
                                               [](gpointer p) { delete static_cast<std::shared_ptr<std::vector<std::uint8_t>>*>(p); },
                                               keep);
    soup_message_body_append_bytes(body, bytes);
    g_bytes_unref(bytes);
    ++t->in_flight;
    if (t->remaining == 0) soup_message_body_complete(body);
    soup_server_message_unpause(t->msg);
    read_next(t);
  }
};

MediaServer::MediaServer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MediaServer::~MediaServer() {
  if (impl_ && impl_->server) soup_server_disconnect(impl_->server.get());
}

std::uint16_t MediaServer::port() const { return impl_->port; }
const std::string& MediaServer::token() const { return impl_->token; }
std::string MediaServer::endpoint() const {
  return "http://127.0.0.1:" + std::to_string(impl_->port) + "/" + impl_->token;
}

Result<std::unique_ptr<MediaServer>> MediaServer::start(MediaServerOptions options) {
  auto impl = std::make_unique<Impl>();
  impl->options = std::move(options);
  impl->options.chunk_size = std::max<std::size_t>(impl->options.chunk_size, 1);
  impl->options.chunks_ahead = std::max<std::size_t>(impl->options.chunks_ahead, 1);
  if (impl->options.max_connections == 0) impl->options.max_connections = default_max_connections();
  impl->token = platform::random_token();
  if (impl->token.empty()) return Error{"media endpoint: no random source"};

  // Raw paths: the path is decoded by the stream rules, once.
  impl->server.reset(SOUP_SERVER(g_object_new(SOUP_TYPE_SERVER, "raw-paths", TRUE, nullptr)));
  soup_server_add_handler(impl->server.get(), nullptr, &Impl::on_request, impl.get(), nullptr);
  g_signal_connect(impl->server.get(), "request-started", G_CALLBACK(&Impl::on_request_started), impl.get());
  g_signal_connect(impl->server.get(), "request-read", G_CALLBACK(&Impl::on_request_read), impl.get());
  g_signal_connect(impl->server.get(), "request-finished", G_CALLBACK(&Impl::on_request_done), impl.get());
  g_signal_connect(impl->server.get(), "request-aborted", G_CALLBACK(&Impl::on_request_done), impl.get());
  GError* error = nullptr;
  if (!soup_server_listen_local(impl->server.get(), 0, SOUP_SERVER_LISTEN_IPV4_ONLY, &error)) {
    std::string message = std::string("media endpoint: ") + (error ? error->message : "cannot listen");
    g_clear_error(&error);
    return Error{message};
  }
  GSList* uris = soup_server_get_uris(impl->server.get());
  if (uris) impl->port = static_cast<std::uint16_t>(g_uri_get_port(static_cast<GUri*>(uris->data)));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  if (impl->port == 0) return Error{"media endpoint: no port"};
  impl->expected_host = "127.0.0.1:" + std::to_string(impl->port);
  return std::unique_ptr<MediaServer>(new MediaServer(std::move(impl)));
}

}  // namespace aul::stream
