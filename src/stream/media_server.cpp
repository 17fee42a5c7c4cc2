#include "stream/media_server.hpp"

#include <libsoup/soup.h>

#include <algorithm>
#include <cerrno>
#include <exception>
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

}  // namespace

struct MediaServer::Impl {
  MediaServerOptions options;
  std::unique_ptr<SoupServer, GObjectUnref> server;
  std::uint16_t port = 0;
  std::string token;
  std::string expected_host;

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
      if (GSocket* socket = soup_server_message_get_socket(msg)) g_socket_shutdown(socket, TRUE, TRUE, nullptr);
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
  impl->token = platform::random_token();
  if (impl->token.empty()) return Error{"media endpoint: no random source"};

  // Raw paths: the path is decoded by the stream rules, once.
  impl->server.reset(SOUP_SERVER(g_object_new(SOUP_TYPE_SERVER, "raw-paths", TRUE, nullptr)));
  soup_server_add_handler(impl->server.get(), nullptr, &Impl::on_request, impl.get(), nullptr);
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
