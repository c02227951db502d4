#pragma once
// Takes the clients' connections on one address and port and serves each through an
// HttpConnection on the io context's threads. One client address holds at most
// `connectionsPerAddress` connections and all together at most `connections`, of which
// `connectionsForSessions` are kept for signed-in users and as many for the others
// (visitors, sign-ins): a connection is a signed-in user's once one of its requests carries
// a live session's cookie, and one user holds at most `connectionsPerUser` of them (beyond
// that, the user's own oldest goes). A connection beyond its address's share is closed at
// once; one beyond the places of connections without a session, or beyond the total, takes
// the place of another connection without a session whose request is not being answered:
// first one whose client takes none of its answer (the socket full), the longest waiting;
// then one that has not sent a whole request, whether it sent part of one or nothing: of an
// address that had more than one such connection cut within `headerSeconds` first, else the
// one that has waited longest. A connection whose request line and headers have all come
// keeps its place until they are read, however slow the host is to read them, and one whose
// answer is being taken keeps it until it is out; when every place is kept so, a new
// connection waits up to `headerSeconds` for one to come free, those behind it waiting to be
// taken, and is closed after that. A client's new connection thus has its time to send its
// request however many strangers hold connections, speaking, silent or never reading, and
// reopen those cut, however slow its link or the host. Only when the signed-in users hold
// more than their part do they give one back, the user holding the most first, one that
// takes none of its answer before the others.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "platform/web/http_connection.h"
#include "platform/web/request_limits.h"

namespace krv::web {

class HttpListener {
public:
    HttpListener(boost::asio::io_context& io, HttpService& service, RequestLimits limits);
    // Binds `address` and `port` (0: any free port); false with `error` saying why not, also
    // when another program listens there.
    bool bind(const std::string& address, int port, std::string& error);
    int port() const { return port_; }
    void start();   // takes connections from now on
    void stop();    // takes no more and closes the open ones; not on the io context's threads

    // The open connections (for the tests).
    std::size_t openConnections() const;

private:
    struct Registry;
    struct Place;
    void accept();
    // Gives `socket`, taken at `came`, a place, or closes it beyond its address's share or
    // when no place has come free within `headerSeconds`.
    void admit(boost::asio::ip::tcp::socket socket, std::chrono::steady_clock::time_point came);

    boost::asio::io_context& io_;
    HttpService& service_;
    RequestLimits limits_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_;
    std::shared_ptr<Registry> registry_;
    int port_ = 0;
    bool started_ = false;
};

}  // namespace krv::web
