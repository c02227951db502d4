#include "platform/web/http_listener.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>
#include <chrono>
#include <future>
#include <tuple>
#include <vector>

namespace krv::web {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// The places taken, by client address, and the open connections.
struct HttpListener::Registry {
    struct Open {
        std::weak_ptr<HttpConnection> connection;
        Place* place = nullptr;  // alive while the entry is: its end takes the mutex to erase it
    };
    std::mutex mutex;
    std::map<std::string, int> perAddress;
    int total = 0;
    int withoutSession = 0;  // places of connections no request of a live session came on yet
    std::uint64_t accepted = 0;
    std::map<const HttpConnection*, Open> open;

    void giveBack(const Place& place);  // with the mutex held
    // A connection without a session to give up its place: one whose client has sent nothing
    // before one that has, then of the address holding the most (when it holds more than one
    // beyond `fromAddress`), then the one taken first. Its place is given back now, and it is
    // to be closed; null when every place is a signed-in user's.
    std::shared_ptr<HttpConnection> makeRoomFor(int fromAddress);
};

// One connection's place; given back when the connection goes, or earlier when another
// connection needed it.
struct HttpListener::Place : ConnectionPlace {
    std::shared_ptr<Registry> registry;
    std::string address;
    std::uint64_t serial = 0;  // in the order taken
    const HttpConnection* connection = nullptr;
    bool givenUp = false;
    bool spoke = false;  // the client has sent something
    bool ofSession = false;

    void heard() override {
        std::lock_guard lock(registry->mutex);
        spoke = true;
    }
    void signedIn() override {
        std::lock_guard lock(registry->mutex);
        if (ofSession || givenUp) return;
        ofSession = true;
        --registry->withoutSession;
    }
    ~Place() override {
        std::lock_guard lock(registry->mutex);
        if (!givenUp) registry->giveBack(*this);
        registry->open.erase(connection);
    }
};

void HttpListener::Registry::giveBack(const Place& place) {
    if (--perAddress[place.address] == 0) perAddress.erase(place.address);
    --total;
    if (!place.ofSession) --withoutSession;
}

std::shared_ptr<HttpConnection> HttpListener::Registry::makeRoomFor(int fromAddress) {
    auto most = std::max_element(perAddress.begin(), perAddress.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::string* crowded = most != perAddress.end() && most->second > fromAddress + 1 ? &most->first : nullptr;
    // Only the connection chosen is held, and by the caller past the mutex: the last hold of a
    // connection ends it, and its place's end takes the mutex.
    auto rank = [crowded](const Place& place) {
        return std::tuple{place.spoke ? 1 : 0, crowded && place.address == *crowded ? 0 : 1, place.serial};
    };
    std::shared_ptr<HttpConnection> chosen;
    Place* chosenPlace = nullptr;
    for (auto& [key, entry] : open) {
        Place* place = entry.place;
        if (place->givenUp || place->ofSession || (chosenPlace && rank(*place) >= rank(*chosenPlace))) continue;
        if (auto connection = entry.connection.lock()) {
            chosen = std::move(connection);
            chosenPlace = place;
        }
    }
    if (chosenPlace) {
        giveBack(*chosenPlace);
        chosenPlace->givenUp = true;
    }
    return chosen;
}

HttpListener::HttpListener(asio::io_context& io, HttpService& service, RequestLimits limits)
    : io_(io), service_(service), limits_(limits), acceptor_(asio::make_strand(io)), retry_(acceptor_.get_executor()),
      registry_(std::make_shared<Registry>()) {}

bool HttpListener::bind(const std::string& address, int port, std::string& error) {
    boost::system::error_code ec;
    auto ip = asio::ip::make_address(address, ec);
    if (ec) {
        error = "the address is not one of this machine's";
        return false;
    }
    tcp::endpoint endpoint(ip, static_cast<unsigned short>(port));
    acceptor_.open(endpoint.protocol(), ec);
    // SO_REUSEADDR only: a second host must not share the port.
    if (!ec) acceptor_.set_option(asio::socket_base::reuse_address(true), ec);
    if (!ec) acceptor_.bind(endpoint, ec);
    if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        error = ec == asio::error::address_in_use          ? "another program (perhaps another krvweb) is serving there"
                : ec == boost::system::errc::address_not_available ? "the address is not one of this machine's"
                                                           : ec.message();
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        return false;
    }
    port_ = acceptor_.local_endpoint().port();
    return true;
}

void HttpListener::start() {
    started_ = true;
    asio::post(acceptor_.get_executor(), [this] { accept(); });
}

void HttpListener::accept() {
    acceptor_.async_accept(asio::make_strand(io_), [this](boost::system::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
        if (ec) {   // out of file handles, say: try again shortly
            retry_.expires_after(std::chrono::milliseconds(100));
            retry_.async_wait([this](boost::system::error_code waited) {
                if (!waited) accept();
            });
            return;
        }
        boost::system::error_code peerError;
        std::string address = socket.remote_endpoint(peerError).address().to_string();
        std::shared_ptr<Place> place;
        std::shared_ptr<HttpConnection> givenUp;
        {
            std::lock_guard lock(registry_->mutex);
            int& fromAddress = registry_->perAddress[address];
            // A new connection has no session yet: past the places for those, or past the
            // cap, it takes the place of another without a session, so that neither a few
            // addresses nor many take the places of the signed-in users.
            if (!peerError && fromAddress < limits_.connectionsPerAddress &&
                (registry_->total >= limits_.connections ||
                 registry_->withoutSession >= limits_.connectionsWithoutSession()))
                givenUp = registry_->makeRoomFor(fromAddress);
            if (!peerError && fromAddress < limits_.connectionsPerAddress && registry_->total < limits_.connections) {
                ++fromAddress;
                ++registry_->total;
                ++registry_->withoutSession;
                place = std::make_shared<Place>();
                place->registry = registry_;
                place->address = address;
                place->serial = ++registry_->accepted;
                // A client's request is often there as its connection is taken.
                boost::system::error_code unread;
                place->spoke = socket.available(unread) > 0;
            } else if (fromAddress == 0) {
                registry_->perAddress.erase(address);
            }
        }
        if (givenUp) (void)givenUp->close();
        if (place) {
            auto connection = std::make_shared<HttpConnection>(std::move(socket), address, service_, limits_, place);
            {
                std::lock_guard lock(registry_->mutex);
                place->connection = connection.get();
                registry_->open[connection.get()] = {connection, place.get()};
            }
            connection->start();
        }
        accept();   // a connection beyond the limits is closed with its socket here
    });
}

// Waits until the io context's threads have closed the acceptor and every connection, so
// that no client is left waiting on a host that has stopped.
void HttpListener::stop() {
    auto closeAcceptor = [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
        retry_.cancel();
    };
    if (!started_) return closeAcceptor();
    std::vector<std::future<void>> closed;
    auto acceptorClosed = std::make_shared<std::promise<void>>();
    closed.push_back(acceptorClosed->get_future());
    asio::post(acceptor_.get_executor(), [closeAcceptor, acceptorClosed] {
        closeAcceptor();
        acceptorClosed->set_value();
    });
    std::vector<std::shared_ptr<HttpConnection>> open;
    {
        std::lock_guard lock(registry_->mutex);
        for (auto& [key, entry] : registry_->open) {
            if (auto alive = entry.connection.lock()) open.push_back(std::move(alive));
        }
    }
    for (auto& connection : open) closed.push_back(connection->close());
    auto patience = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (auto& done : closed) done.wait_until(patience);
}

std::size_t HttpListener::openConnections() const {
    std::lock_guard lock(registry_->mutex);
    return registry_->open.size();
}

}  // namespace krv::web
