#include "platform/web/http_listener.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace krv::web {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// The places taken, by client address and by signed-in user, and the open connections.
struct HttpListener::Registry {
    struct Open {
        std::weak_ptr<HttpConnection> connection;
        Place* place = nullptr;  // alive while the entry is: its end takes the mutex to erase it
    };
    explicit Registry(const RequestLimits& limits) : limits(limits) {}

    const RequestLimits limits;  // a copy: the places may outlive the listener
    std::mutex mutex;
    std::map<std::string, int> perAddress;
    std::map<std::string, int> perUser;  // the places of signed-in users' connections
    int total = 0;
    int withoutSession = 0;  // places of connections no request of a live session came on yet
    std::uint64_t ticks = 0;  // orders the places by when they last began to wait for a request
    std::map<const HttpConnection*, Open> open;

    void giveBack(Place& place);  // with the mutex held
    // With the mutex held: the connection to close for a newcomer from an address holding
    // `fromAddress` that finds no free place; its place is given back now. Null when none
    // may go.
    std::shared_ptr<HttpConnection> makeRoomFor(int fromAddress);
    // With the mutex held: one of `user`'s connections other than `keep`, when the user holds
    // more than a user's share.
    std::shared_ptr<HttpConnection> beyondShareOf(const std::string& user, const Place* keep);

private:
    // The connection whose place ranks first by `rank` (lowest) among those `rank` offers.
    template <class Rank>
    std::shared_ptr<HttpConnection> giveUpFirst(Rank rank);
};

// One connection's place; given back when the connection goes, or earlier when another
// connection needed it.
struct HttpListener::Place : ConnectionPlace {
    // Where the connection's request stands, in the order the places are given up: an answer
    // its client takes none of first; a request whose line and headers had all come when the
    // connection was taken is on its way to be read, as one being answered.
    enum class Stage { Stalled, Waiting, ReadingBody, Answering, HeadArrived };

    std::shared_ptr<Registry> registry;
    std::string address;
    std::string user;         // of the session its requests came from; empty before one did
    std::uint64_t since = 0;  // the tick it began to wait for its request, or for its client to take its answer
    Stage stage = Stage::Waiting;
    const HttpConnection* connection = nullptr;
    bool givenUp = false;

    void requestRead(const std::string& signedInAs, bool bodyFollows) override {
        std::shared_ptr<HttpConnection> beyondShare;
        {
            std::lock_guard lock(registry->mutex);
            stage = bodyFollows ? Stage::ReadingBody : Stage::Answering;
            if (signedInAs.empty() || givenUp || signedInAs == user) return;
            if (user.empty())
                --registry->withoutSession;
            else if (--registry->perUser[user] == 0)
                registry->perUser.erase(user);
            user = signedInAs;
            ++registry->perUser[user];
            beyondShare = registry->beyondShareOf(user, this);
        }
        if (beyondShare) (void)beyondShare->close();
    }
    void bodyRead() override {
        std::lock_guard lock(registry->mutex);
        stage = Stage::Answering;
    }
    void answered() override { nowAt(Stage::Waiting); }
    void answerStalled() override { nowAt(Stage::Stalled); }
    void answerMoves() override {
        std::lock_guard lock(registry->mutex);
        stage = Stage::Answering;
    }
    // At `to` from now on, ranked by how long it has been there.
    void nowAt(Stage to) {
        std::lock_guard lock(registry->mutex);
        stage = to;
        since = ++registry->ticks;
    }
    ~Place() override {
        std::lock_guard lock(registry->mutex);
        if (!givenUp) registry->giveBack(*this);
        registry->open.erase(connection);
    }
};

void HttpListener::Registry::giveBack(Place& place) {
    place.givenUp = true;
    if (--perAddress[place.address] == 0) perAddress.erase(place.address);
    --total;
    if (place.user.empty())
        --withoutSession;
    else if (--perUser[place.user] == 0)
        perUser.erase(place.user);
}

template <class Rank>
std::shared_ptr<HttpConnection> HttpListener::Registry::giveUpFirst(Rank rank) {
    // Only the connection chosen is held, and by the caller past the mutex: the last hold of a
    // connection ends it, and its place's end takes the mutex.
    std::shared_ptr<HttpConnection> chosen;
    Place* chosenPlace = nullptr;
    for (auto& [key, entry] : open) {
        Place* place = entry.place;
        if (place->givenUp || !rank(*place) || (chosenPlace && *rank(*place) >= *rank(*chosenPlace))) continue;
        if (auto connection = entry.connection.lock()) {
            chosen = std::move(connection);
            chosenPlace = place;
        }
    }
    if (chosenPlace) giveBack(*chosenPlace);
    return chosen;
}

std::shared_ptr<HttpConnection> HttpListener::Registry::makeRoomFor(int fromAddress) {
    using Order = std::optional<std::tuple<int, int, std::uint64_t>>;
    const int sessions = total - withoutSession;
    if (withoutSession < limits.connectionsKept() && sessions > limits.connectionsWithoutSession()) {
        // The signed-in users hold part of the others' places: the user holding the most
        // gives back the connection that has waited longest.
        auto most = std::max_element(perUser.begin(), perUser.end(),
                                     [](const auto& a, const auto& b) { return a.second < b.second; });
        if (most == perUser.end()) return nullptr;
        const std::string& user = most->first;
        return giveUpFirst([&user](const Place& place) -> Order {
            if (place.user != user) return std::nullopt;
            return std::tuple{static_cast<int>(place.stage), 0, place.since};
        });
    }
    auto most = std::max_element(perAddress.begin(), perAddress.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    const std::string* crowded = most != perAddress.end() && most->second > fromAddress + 1 ? &most->first : nullptr;
    // A request being answered keeps its place while its client takes the answer: it is on
    // its way out; so does one whose line and headers have all come, however long the host
    // takes to read them. An answer its client takes none of goes first, the longest waiting.
    return giveUpFirst([crowded](const Place& place) -> Order {
        if (!place.user.empty() || place.stage == Place::Stage::Answering || place.stage == Place::Stage::HeadArrived)
            return std::nullopt;
        return std::tuple{static_cast<int>(place.stage), crowded && place.address == *crowded ? 0 : 1, place.since};
    });
}

std::shared_ptr<HttpConnection> HttpListener::Registry::beyondShareOf(const std::string& user, const Place* keep) {
    if (perUser[user] <= limits.connectionsPerUser) return nullptr;
    return giveUpFirst([&user, keep](const Place& place) -> std::optional<std::tuple<int, std::uint64_t>> {
        if (&place == keep || place.user != user) return std::nullopt;
        return std::tuple{static_cast<int>(place.stage), place.since};
    });
}

HttpListener::HttpListener(asio::io_context& io, HttpService& service, RequestLimits limits)
    : io_(io),
      service_(service),
      limits_(limits),
      acceptor_(asio::make_strand(io)),
      retry_(acceptor_.get_executor()),
      registry_(std::make_shared<Registry>(limits_)),
      peeked_(limits_.headerBytes) {}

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

// Whether the request line and headers of a connection just taken have all come, seen without
// taking them from the socket: the connection reads them later, on a host that may be slow.
bool HttpListener::headArrived(tcp::socket& socket) {
    const ssize_t n = ::recv(socket.native_handle(), peeked_.data(), peeked_.size(), MSG_PEEK | MSG_DONTWAIT);
    return n > 0 &&
           std::string_view(peeked_.data(), static_cast<std::size_t>(n)).find("\r\n\r\n") != std::string_view::npos;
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
        const bool whole = !peerError && headArrived(socket);
        std::shared_ptr<Place> place;
        std::shared_ptr<HttpConnection> givenUp;
        {
            std::lock_guard lock(registry_->mutex);
            int& fromAddress = registry_->perAddress[address];
            // A new connection has no session yet: past the places for those, or past the
            // cap, it takes the place of another (see makeRoomFor).
            if (!peerError && fromAddress < limits_.connectionsPerAddress &&
                (registry_->total >= limits_.connections ||
                 registry_->withoutSession >= limits_.connectionsWithoutSession()))
                givenUp = registry_->makeRoomFor(fromAddress);
            if (!peerError && fromAddress < limits_.connectionsPerAddress && registry_->total < limits_.connections &&
                registry_->withoutSession < limits_.connectionsWithoutSession()) {
                ++fromAddress;
                ++registry_->total;
                ++registry_->withoutSession;
                place = std::make_shared<Place>();
                place->registry = registry_;
                place->address = address;
                place->since = ++registry_->ticks;
                if (whole) place->stage = Place::Stage::HeadArrived;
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
