#pragma once
// Faults: how components fail soft. A handler that meets something missing raises a Fault;
// the host catches it at the event boundary, logs one line per place (later repeats are
// only counted) and goes on with the frame.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace sb {

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Raises a fault saying `what` is missing unless `value` is truthy; returns the value.
template <class T> T&& require(T&& value, const char* what) {
    if (!value) throw Fault(std::string("missing ") + what);
    return static_cast<T&&>(value);
}

class FaultLog {
public:
    struct Entry {
        std::string where;
        std::int64_t count = 0;
    };
    // Records a fault at `where` (for example "Box(Clone) RigidBody.addForce"); the first
    // time a place faults the line is logged, later times only counted.
    void report(const std::string& where, const std::string& what);
    const std::vector<Entry>& entries() const { return entries_; }
    std::int64_t total() const;
    std::int64_t countAt(const std::string& where) const;

private:
    std::vector<Entry> entries_;
    std::map<std::string, std::size_t> index_;
};

}  // namespace sb
