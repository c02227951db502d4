#pragma once
// The body of an answer that is a file, read as it is sent, a large part at a time. Beast's
// own file body reads 4 KB at a time, so that every 4 KB of a download took a turn of the
// connection's event loop, a read and a send of its own, and on the loopback, whose segments
// hold 64 KB, each part was a small segment, which Nagle's rule holds back until the client
// has acknowledged the one before (up to 40 ms with delayed acknowledgements): the host, not
// the link, could set the pace. A part of `partBytes` fills a segment and lets each turn take
// as much as the client's link takes. (Nagle's rule itself stays on: without it, answers to
// clients with a tiny receive buffer went out in slivers and, on a busy machine, stalled.)
//
//   http::response<FilePartBody> answer;
//   answer.body().open(path, beast::file_mode::scan, error);
#include <boost/asio/buffer.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/optional/optional.hpp>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace krv::web {

struct FilePartBody {
    using value_type = boost::beast::http::file_body::value_type;
    static constexpr std::size_t partBytes = std::size_t{64} * 1024;

    static std::uint64_t size(const value_type& body) { return body.size(); }

    class writer {
    public:
        using const_buffers_type = boost::asio::const_buffer;

        template <bool isRequest, class Fields>
        writer(boost::beast::http::header<isRequest, Fields>& /*head*/, value_type& body)
            : body_(body), remain_(body.size()), part_(partBytes) {}

        void init(boost::beast::error_code& error) { error = {}; }

        // The next part read from the file, and whether more follows; nothing at its end or
        // when the file cannot be read (`error` says why).
        boost::optional<std::pair<const_buffers_type, bool>> get(boost::beast::error_code& error) {
            error = {};
            const std::size_t want = remain_ < part_.size() ? static_cast<std::size_t>(remain_) : part_.size();
            if (want == 0) return boost::none;
            const std::size_t read = body_.file().read(part_.data(), want, error);
            if (error) return boost::none;
            if (read == 0) {  // the file is shorter than when it was opened
                error = boost::beast::http::error::short_read;
                return boost::none;
            }
            remain_ -= read;
            return {{const_buffers_type(part_.data(), read), remain_ > 0}};
        }

    private:
        value_type& body_;
        std::uint64_t remain_;
        std::vector<char> part_;
    };
};

}  // namespace krv::web
