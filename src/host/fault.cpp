/*
 * Counts faults by place and message together, and logs each such pair only the first time.
 */
#include "host/fault.h"

#include "host/log.h"

namespace sb {

void FaultLog::report(const std::string& where, const std::string& what) {
    std::string key = where + ": " + what;
    // The size before the push is the index the new entry will get.
    auto [it, fresh] = index_.try_emplace(key, entries_.size());
    if (fresh) {
        entries_.push_back({key, 0});
        log::warn("fault in {} (further faults here are counted, not logged)", key);
    }
    ++entries_[it->second].count;
}

std::int64_t FaultLog::total() const {
    std::int64_t n = 0;
    for (const auto& e : entries_) n += e.count;
    return n;
}

std::int64_t FaultLog::countAt(const std::string& where) const {
    std::int64_t n = 0;
    // Matches by prefix, so "Box" also counts entries starting with "Box(Clone)".
    for (const auto& e : entries_)
        if (e.where.rfind(where, 0) == 0) n += e.count;
    return n;
}

}  // namespace sb
