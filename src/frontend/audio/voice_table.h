#pragma once
// Voices and clips by id for the audio devices: ids count up from 1 and are never
// reused, so a stale id finds nothing.
#include <cstdint>
#include <unordered_map>

namespace sb {

template <class T>
class IdTable {
public:
    std::uint32_t add(T value) {
        const std::uint32_t id = next_++;
        items_.emplace(id, std::move(value));
        return id;
    }
    T* find(std::uint32_t id) {
        auto it = items_.find(id);
        return it == items_.end() ? nullptr : &it->second;
    }
    const T* find(std::uint32_t id) const {
        auto it = items_.find(id);
        return it == items_.end() ? nullptr : &it->second;
    }
    bool remove(std::uint32_t id) { return items_.erase(id) > 0; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t size() const { return items_.size(); }

private:
    std::unordered_map<std::uint32_t, T> items_;
    std::uint32_t next_ = 1;
};

}  // namespace sb
