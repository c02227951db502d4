#include "platform/web/http_listener.h"

#include <boost/asio/ip/address.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace krv::web {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

// The places taken, by client address and by signed-in user, and the open connections.
struct HttpListener::Registry {
    struct Open {
        std::weak_ptr<HttpConnection> connection;
        Place* place = nullptr;  // alive while the entry is: its end takes the mutex to erase it
    };
    explicit Registry(const RequestLimits& limits) : limits(limits), peeked(limits.headerBytes) {}

    const RequestLimits limits;  // a copy: the places may outlive the listener
    std::mutex mutex;
    std::map<std::string, int> perAddress;
    std::map<std::string, int> perUser;  // the places of signed-in users' connections
    int total = 0;
    int withoutSession = 0;  // places of connections no request of a live session came on yet
    std::uint64_t ticks = 0;  // orders the places by when they last began to wait for a request
    std::map<const HttpConnection*, Open> open;
    // The connections without a whole request the host cut to make room for another, oldest
    // first, and how many of them each address had: kept for `headerSeconds`, at most
    // sixteen for each place.
    std::deque<std::pair<SteadyClock::time_point, std::string>> cuts;
    std::map<std::string, int> cutsOf;
    std::vector<char> peeked;  // what a connection has sent, looked at without taking it

    void giveBack(Place& place);  // with the mutex held
    // With the mutex held: the connection to close for a newcomer that finds no free place;
    // its place is given back now. Null when none may go.
    std::shared_ptr<HttpConnection> makeRoomFor();
    // With the mutex held: one of `user`'s connections other than `keep`, when the user holds
    // more than a user's share.
    std::shared_ptr<HttpConnection> beyondShareOf(const std::string& user, const Place* keep);

private:
    // Whether the request line and headers that `socket` has not read yet have all come.
    bool headArrived(int socket);
    // The place that ranks first by `rank` (lowest) among those `rank` offers whose connection
    // is still there; null when there is none.
    template <class Rank>
    Place* firstBy(Rank rank);
    // Gives back `place` and hands over its connection, null when that has ended meanwhile.
    // Only the connection given up is held, and by the caller past the mutex: the last hold of
    // a connection ends it, and its place's end takes the mutex.
    std::shared_ptr<HttpConnection> giveUp(Place& place);
    // The connection of the place that ranks first by `rank`, given up.
    template <class Rank>
    std::shared_ptr<HttpConnection> giveUpFirst(Rank rank);
    // Whether `address` had more than one such connection cut within the last `headerSeconds`:
    // a client may lose one to a flood, a stranger who reopens each one cut loses many.
    bool keepsBeingCut(const std::string& address) const;
    void noteCut(const std::string& address, SteadyClock::time_point now);
    void forgetCutsBefore(SteadyClock::time_point now);  // those more than `headerSeconds` ago
};

// One connection's place; given back when the connection goes, or earlier when another
// connection needed it.
struct HttpListener::Place : ConnectionPlace {
    // Where the connection's request stands, in the order the places are given up: an answer
    // its client takes none of first; a request whose line and headers have all come (seen by
    // the connection, or in its socket when a place is needed) is on its way to be read, as
    // one being answered.
    enum class Stage { Stalled, Waiting, ReadingBody, Answering, HeadArrived };

    std::shared_ptr<Registry> registry;
    std::string address;
    std::string user;         // of the session its requests came from; empty before one did
    std::uint64_t since = 0;  // the tick it began to wait for its request, or for its client to take its answer
    Stage stage = Stage::Waiting;
    const HttpConnection* connection = nullptr;
    bool givenUp = false;
    int socket = -1;  // open while the place is not given up: the connection gives it back first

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
    void headCame() override {
        std::lock_guard lock(registry->mutex);
        if (stage == Stage::Waiting) stage = Stage::HeadArrived;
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
    void closed() override {
        std::lock_guard lock(registry->mutex);
        if (!givenUp) registry->giveBack(*this);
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
HttpListener::Place* HttpListener::Registry::firstBy(Rank rank) {
    Place* first = nullptr;
    decltype(rank(*first)) firstRank;
    for (auto& [key, entry] : open) {
        Place* place = entry.place;
        if (place->givenUp || entry.connection.expired()) continue;
        auto placeRank = rank(*place);
        if (!placeRank || (first && *placeRank >= *firstRank)) continue;
        first = place;
        firstRank = std::move(placeRank);
    }
    return first;
}

std::shared_ptr<HttpConnection> HttpListener::Registry::giveUp(Place& place) {
    auto connection = open.at(place.connection).connection.lock();
    if (connection) giveBack(place);
    return connection;
}

template <class Rank>
std::shared_ptr<HttpConnection> HttpListener::Registry::giveUpFirst(Rank rank) {
    while (Place* place = firstBy(rank)) {
        if (auto connection = giveUp(*place)) return connection;
    }
    return nullptr;
}

bool HttpListener::Registry::headArrived(int socket) {
    const ssize_t n = ::recv(socket, peeked.data(), peeked.size(), MSG_PEEK | MSG_DONTWAIT);
    return n > 0 &&
           std::string_view(peeked.data(), static_cast<std::size_t>(n)).find("\r\n\r\n") != std::string_view::npos;
}

bool HttpListener::Registry::keepsBeingCut(const std::string& address) const {
    auto cut = cutsOf.find(address);
    return cut != cutsOf.end() && cut->second > 1;
}

void HttpListener::Registry::noteCut(const std::string& address, SteadyClock::time_point now) {
    ++cutsOf[address];
    cuts.emplace_back(now, address);
    forgetCutsBefore(now);
}

void HttpListener::Registry::forgetCutsBefore(SteadyClock::time_point now) {
    const std::size_t kept = std::size_t{16} * static_cast<std::size_t>(std::max(limits.connections, 1));
    while (!cuts.empty() &&
           (cuts.size() > kept || now - cuts.front().first >= std::chrono::seconds(limits.headerSeconds))) {
        if (--cutsOf[cuts.front().second] == 0) cutsOf.erase(cuts.front().second);
        cuts.pop_front();
    }
}

std::shared_ptr<HttpConnection> HttpListener::Registry::makeRoomFor() {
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
    // A request being answered keeps its place while its client takes the answer: it is on
    // its way out; so does one whose line and headers have all come, however long the host
    // takes to read them. An answer its client takes none of goes first, the longest waiting.
    // Among connections without their request, those of an address whose connections keep
    // being cut go first: a stranger who reopens what is cut gives way to a client whose
    // request is still on its way, however slow its link or busy the host.
    const auto now = SteadyClock::now();
    forgetCutsBefore(now);
    auto rank = [this](const Place& place) -> Order {
        if (!place.user.empty() || place.stage == Place::Stage::Answering || place.stage == Place::Stage::HeadArrived)
            return std::nullopt;
        return std::tuple{static_cast<int>(place.stage), keepsBeingCut(place.address) ? 0 : 1, place.since};
    };
    while (Place* place = firstBy(rank)) {
        if (place->stage == Place::Stage::Waiting && headArrived(place->socket)) {
            place->stage = Place::Stage::HeadArrived;
            continue;
        }
        if (auto connection = giveUp(*place)) {
            noteCut(place->address, now);
            return connection;
        }
    }
    return nullptr;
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
      registry_(std::make_shared<Registry>(limits_)) {}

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
        admit(std::move(socket), SteadyClock::now());
    });
}

void HttpListener::admit(tcp::socket socket, SteadyClock::time_point came) {
    boost::system::error_code peerError;
    std::string address = socket.remote_endpoint(peerError).address().to_string();
    std::shared_ptr<Place> place;
    std::shared_ptr<HttpConnection> givenUp;
    bool noRoom = false;
    {
        std::lock_guard lock(registry_->mutex);
        auto full = [this] {
            return registry_->total >= limits_.connections ||
                   registry_->withoutSession >= limits_.connectionsWithoutSession();
        };
        // Looked up anew after room is made: the place given up may be the address's last.
        auto withinShare = [this, &address] {
            auto held = registry_->perAddress.find(address);
            return held == registry_->perAddress.end() || held->second < limits_.connectionsPerAddress;
        };
        // A new connection has no session yet: past the places for those, or past the cap,
        // it takes the place of another (see makeRoomFor).
        if (!peerError && withinShare() && full()) {
            givenUp = registry_->makeRoomFor();
            noRoom = full();
        }
        if (!peerError && withinShare() && !full()) {
            ++registry_->perAddress[address];
            ++registry_->total;
            ++registry_->withoutSession;
            place = std::make_shared<Place>();
            place->registry = registry_;
            place->address = address;
            place->since = ++registry_->ticks;
            place->socket = socket.native_handle();
        }
    }
    if (givenUp) (void)givenUp->close();
    if (noRoom && SteadyClock::now() - came < std::chrono::seconds(limits_.headerSeconds)) {
        // Every place is kept by a connection whose request is being read or answered: the
        // newcomer waits for one to come free, and those behind it wait to be taken.
        retry_.expires_after(std::chrono::milliseconds(20));
        retry_.async_wait([this, came, socket = std::move(socket)](boost::system::error_code waited) mutable {
            if (!waited) admit(std::move(socket), came);
        });
        return;
    }
    if (place) {
        auto connection = std::make_shared<HttpConnection>(std::move(socket), address, service_, limits_, place);
        {
            std::lock_guard lock(registry_->mutex);
            place->connection = connection.get();
            registry_->open[connection.get()] = {connection, place.get()};
        }
        connection->start();
    }
    accept();  // a connection beyond the limits is closed with its socket here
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
