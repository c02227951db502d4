#pragma once
// One client's connection: reads a request at a time within the limits (the request line
// and headers bounded while they are read, the body only once its headers were let through
// and within its own bound), each part under its deadline, hands it to the service and
// writes the answer back as the client takes it, keeping the connection for the next request
// when both sides want that. No thread is held while a request waits for its answer.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include <array>
#include <functional>
#include <future>
#include <memory>
#include <optional>

#include "platform/web/http_message.h"
#include "platform/web/request_limits.h"

namespace krv::web {

// What the connections serve.
class HttpService {
public:
    virtual ~HttpService() = default;
    // Why a request whose line and headers were read is refused before its body is read. A
    // request let through may be given a place to hold (`HttpRequest::held`), and names its
    // user (`signedInAs`) when it comes from a live session.
    virtual std::optional<Refusal> refuseBeforeBody(HttpRequest& head) = 0;
    // Serves a whole request; `answer` is called once, from any thread, now or later.
    virtual void serve(HttpRequest request, Answer answer) = 0;
    // Adds what every answer to a request for `path` carries (blank when none was read).
    virtual void finish(const std::string& path, HttpResponse& response) = 0;
};

// What a connection holds of its listener's places, given back when the connection goes.
// The connection tells where its request stands, which decides whose place goes first when
// the places run short.
class ConnectionPlace {
public:
    virtual ~ConnectionPlace() = default;
    // A request's line and headers have all come and are being read.
    virtual void headCame() = 0;
    // A request's line and headers were read and let through; `signedInAs` names the user of
    // the live session whose cookie they carry (the place is that user's from now on), and
    // `bodyFollows` says that its body is still to be read.
    virtual void requestRead(const std::string& signedInAs, bool bodyFollows) = 0;
    virtual void bodyRead() = 0;
    // The answer went out and the connection waits for the client's next request.
    virtual void answered() = 0;
    // The answer waits on a client that takes none of it (the socket is full), and moves again.
    virtual void answerStalled() = 0;
    virtual void answerMoves() = 0;
    // The socket is closed: the place is free from now on, however long the connection lasts.
    virtual void closed() = 0;
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, std::string address, HttpService& service,
                   const RequestLimits& limits, std::shared_ptr<ConnectionPlace> place);
    void start();
    std::future<void> close();   // from any thread; ready once closed

private:
    void awaitRequest();
    void readHead();
    void headRead(boost::beast::error_code error);
    void readBody();
    void bodyRead(boost::beast::error_code error);
    void serveRequest();
    void answer(HttpResponse response);
    // Writes `message`, then goes on as `keep` and `refused` say.
    template <class Message>
    void write(std::shared_ptr<Message> message, bool keep, bool refused);
    template <class Message, class Serializer>
    void writePart(std::shared_ptr<Message> message, std::shared_ptr<Serializer> serializer, bool keep, bool refused);
    bool roomToWrite();  // whether the socket takes more of the answer now
    void written(bool keep, bool refused);
    void refuse(int status, const std::string& message);
    void drainAndClose();
    void drainRest();
    void shut();
    void closeSocket();  // and gives back its place

    boost::beast::tcp_stream stream_;
    std::string address_;
    HttpService& service_;
    const RequestLimits& limits_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::empty_body>> head_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> body_;
    HttpRequest request_;
    std::string path_;   // of the request being answered
    bool keepAlive_ = false;
    bool answered_ = false;  // some request of this connection has had its answer
    std::shared_ptr<boost::beast::http::response<boost::beast::http::empty_body>> goOn_;   // 100 Continue
    std::array<char, 4096> drain_{};
    std::size_t drained_ = 0;
    std::shared_ptr<ConnectionPlace> place_;  // last: given back before the socket closes with the stream
};

}  // namespace krv::web
