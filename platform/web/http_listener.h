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
// then of the address holding the most (when that holds more), else the one that has waited
// longest without a whole request, whether it sent part of one or nothing. A connection whose
// request line and headers had all come when it was taken keeps its place until they are
// read, however slow the host is to read them, and one whose answer is being taken keeps it
// until it is out. A client's new connection thus has its time to send its request however
// many strangers hold connections, speaking, silent or never reading. Only when the signed-in
// users hold more than their part do they give one back, the user holding the most first,
// one that takes none of its answer before the others.
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
    bool headArrived(boost::asio::ip::tcp::socket& socket);

    boost::asio::io_context& io_;
    HttpService& service_;
    RequestLimits limits_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_;
    std::shared_ptr<Registry> registry_;
    std::vector<char> peeked_;  // what a new connection has sent, looked at on the acceptor's strand
    int port_ = 0;
    bool started_ = false;
};

}  // namespace krv::web
