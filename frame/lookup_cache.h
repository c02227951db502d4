#pragma once
// Per-run memory of a small master file's answers (vendor names, location descriptions,
// categories): each key is read once, however many detail rows ask for it. One cache lives
// for one report run, so what another user changes shows in the next run.
//
//     ReadStatus status;
//     LookupCache<std::uint32_t, std::string> vendorNames([&](std::uint32_t id) {
//         APV.VendorID = id;
//         return lookUp(APVendor, APVendorRecord::KeyVendorID, status) ? APV.VendorName.clipped() : std::string{};
//     });
//     row += vendorNames(INV.VendorID);
#include <functional>
#include <map>
#include <utility>

namespace krv {

template <class Key, class Value>
class LookupCache {
public:
    explicit LookupCache(std::function<Value(const Key&)> load) : load_(std::move(load)) {}

    // The value of `key`, read on its first request.
    const Value& operator()(const Key& key) {
        auto found = values_.find(key);
        if (found == values_.end()) found = values_.emplace(key, load_(key)).first;
        return found->second;
    }

private:
    std::function<Value(const Key&)> load_;
    std::map<Key, Value> values_;
};

}  // namespace krv
