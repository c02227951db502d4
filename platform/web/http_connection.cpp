#include "platform/web/http_connection.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/serializer.hpp>
#include <boost/beast/http/write.hpp>

#include <poll.h>

#include <chrono>
#include <limits>
#include <string_view>

#include "platform/web/file_part_body.h"
#include "platform/web/page_text.h"

namespace krv::web {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// What a client that was refused may still send before the connection closes: read and
// dropped, so that the refusal reaches it instead of a reset.
constexpr std::size_t drainBytes = std::size_t{256} * 1024;
constexpr auto drainTime = std::chrono::seconds(2);
constexpr std::size_t firstBytes = 1024;

// The read buffer holds the request line and headers at most, and a body passes through it.
std::size_t bufferBytes(const RequestLimits& limits) { return limits.headerBytes + std::size_t{8} * 1024; }

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, std::string address, HttpService& service,
                               const RequestLimits& limits, std::shared_ptr<ConnectionPlace> place)
    : stream_(std::move(socket)),
      address_(std::move(address)),
      service_(service),
      limits_(limits),
      buffer_(bufferBytes(limits)),
      place_(std::move(place)) {}

void HttpConnection::start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->awaitRequest(); });
}

std::future<void> HttpConnection::close() {
    auto closed = std::make_shared<std::promise<void>>();
    asio::post(stream_.get_executor(), [self = shared_from_this(), closed] {
        self->shut();
        closed->set_value();
    });
    return closed->get_future();
}

void HttpConnection::shut() {
    beast::error_code ignored;   // the client may be gone already
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    closeSocket();
}

void HttpConnection::closeSocket() {
    if (place_) place_->closed();
    stream_.close();
}

// A connection kept alive after an answer waits for the next request's first bytes under the
// idle deadline; a new one has sent nothing yet, so its first bytes are part of its headers
// and wait under the headers' deadline, which a connection that never asks anything cannot
// stretch. Its headers then have their own deadline.
void HttpConnection::awaitRequest() {
    if (buffer_.size() > 0) return readHead();
    stream_.expires_after(std::chrono::seconds(answered_ ? limits_.idleSeconds : limits_.headerSeconds));
    stream_.async_read_some(buffer_.prepare(firstBytes), [self = shared_from_this()](beast::error_code error, std::size_t n) {
        if (error) return self->shut();
        self->buffer_.commit(n);
        self->readHead();
    });
}

void HttpConnection::readHead() {
    const std::string_view arrived(static_cast<const char*>(buffer_.data().data()), buffer_.size());
    if (place_ && arrived.find("\r\n\r\n") != std::string_view::npos) place_->headCame();
    head_.emplace();
    head_->header_limit(static_cast<std::uint32_t>(limits_.headerBytes));
    head_->body_limit(std::numeric_limits<std::uint64_t>::max());   // the body's own limit is set once its path is known
    stream_.expires_after(std::chrono::seconds(limits_.headerSeconds));
    http::async_read_header(stream_, buffer_, *head_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        self->headRead(error);
    });
}

void HttpConnection::headRead(beast::error_code error) {
    request_ = HttpRequest{};
    request_.remoteAddress = address_;
    path_.clear();
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        return refuse(431, "The request's headers are too large.");
    }
    if (error == http::error::end_of_stream || error == beast::error::timeout || error == asio::error::eof ||
        error == asio::error::operation_aborted || error == asio::error::connection_reset) {
        return shut();
    }
    if (error) return refuse(400, "The request cannot be read.");
    const auto& head = head_->get();
    request_.method = std::string(head.method_string());
    for (const auto& field : head) request_.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    setTarget(request_, std::string(head.target()));
    path_ = request_.path;
    keepAlive_ = head.keep_alive();
    if (auto refusal = service_.refuseBeforeBody(request_)) return refuse(refusal->status, refusal->message);
    if (place_) place_->requestRead(request_.signedInAs, !head_->is_done());
    if (head_->is_done()) return serveRequest();
    body_.emplace(std::move(*head_));
    body_->body_limit(limits_.bodyFor(request_.path));
    if (!beast::iequals(body_->get()[http::field::expect], "100-continue")) return readBody();
    goOn_ = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
    http::async_write(stream_, *goOn_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        if (error) return self->shut();
        self->readBody();
    });
}

void HttpConnection::readBody() {
    stream_.expires_after(std::chrono::seconds(limits_.bodySeconds));
    http::async_read(stream_, buffer_, *body_, [self = shared_from_this()](beast::error_code error, std::size_t) {
        self->bodyRead(error);
    });
}

void HttpConnection::bodyRead(beast::error_code error) {
    if (error == http::error::body_limit) return refuse(413, "The request's body is too large.");
    if (error) return shut();   // cut off, or too slow
    request_.body = std::move(body_->get().body());
    body_.reset();
    if (place_) place_->bodyRead();
    addFormFields(request_);
    serveRequest();
}

void HttpConnection::serveRequest() {
    stream_.expires_never();   // the answer may take its time (a long poll); the client waits
    head_.reset();
    service_.serve(std::move(request_), [self = shared_from_this()](HttpResponse response) {
        asio::post(self->stream_.get_executor(),
                   [self, response = std::move(response)]() mutable { self->answer(std::move(response)); });
    });
}

void HttpConnection::answer(HttpResponse response) {
    service_.finish(path_, response);
    const bool keep = keepAlive_ && !response.close;
    auto fill = [&](auto& message) {
        message.version(11);
        message.result(static_cast<unsigned>(response.status));
        for (auto& [name, value] : response.headers) message.set(name, value);
        message.keep_alive(keep);
    };
    if (!response.bodyFile.empty()) {
        // A file goes out as it is read, never held whole; one that cannot be opened (gone
        // since it was looked at) is answered as missing.
        auto message = std::make_shared<http::response<FilePartBody>>();
        beast::error_code opened;
        message->body().open(response.bodyFile.c_str(), beast::file_mode::scan, opened);
        if (!opened) {
            fill(*message);
            message->prepare_payload();
            return write(std::move(message), keep, response.close);
        }
        response = HttpResponse{};
        response.status = 404;
        response.setContent(errorJson("The file is no longer there."), "application/json");
        service_.finish(path_, response);
    }
    auto message = std::make_shared<http::response<http::string_body>>();
    fill(*message);
    message->body() = std::move(response.body);
    message->prepare_payload();
    write(std::move(message), keep, response.close);
}

// An answer goes out a part at a time, so that a client taking none of it is seen: a part the
// socket has no room for tells the listener that the answer waits on its client, and a part
// that makes no progress for `StallSeconds` ends the connection. An answer that moves lives as
// long as its client takes to read it, however slow the link.
template <class Message>
void HttpConnection::write(std::shared_ptr<Message> message, bool keep, bool refused) {
    using Serializer = http::serializer<false, typename Message::body_type, typename Message::fields_type>;
    writePart(message, std::make_shared<Serializer>(*message), keep, refused);
}

template <class Message, class Serializer>
void HttpConnection::writePart(std::shared_ptr<Message> message, std::shared_ptr<Serializer> serializer, bool keep,
                               bool refused) {
    const bool full = !roomToWrite();
    if (full && place_) place_->answerStalled();
    stream_.expires_after(std::chrono::seconds(limits_.stallSeconds));
    http::async_write_some(
        stream_, *serializer,
        [self = shared_from_this(), message, serializer, keep, refused, full](beast::error_code error, std::size_t) {
            if (error) return self->shut();
            if (full && self->place_) self->place_->answerMoves();
            if (!serializer->is_done()) return self->writePart(message, serializer, keep, refused);
            self->written(keep, refused);
        });
}

bool HttpConnection::roomToWrite() {
    pollfd socket{stream_.socket().native_handle(), POLLOUT, 0};
    return ::poll(&socket, 1, 0) == 1 && (socket.revents & POLLOUT) != 0;
}

void HttpConnection::written(bool keep, bool refused) {
    answered_ = true;
    if (keep && place_) place_->answered();
    if (keep) return awaitRequest();
    if (refused) return drainAndClose();
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    closeSocket();
}

// A refused request's unread rest is never read: the connection ends after the answer.
void HttpConnection::refuse(int status, const std::string& message) {
    HttpResponse response;
    response.status = status;
    response.setContent(errorJson(message), "application/json");
    response.close = true;
    keepAlive_ = false;
    answer(std::move(response));
}

void HttpConnection::drainAndClose() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.expires_after(drainTime);
    drainRest();
}

void HttpConnection::drainRest() {
    stream_.async_read_some(asio::buffer(drain_), [self = shared_from_this()](beast::error_code error, std::size_t n) {
        self->drained_ += n;
        if (error || self->drained_ > drainBytes) return self->shut();
        self->drainRest();
    });
}

}  // namespace krv::web
