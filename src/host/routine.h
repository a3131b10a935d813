#pragma once
// Timed routines as C++20 coroutines. A routine is a member coroutine of a component:
//
//     Routine WaitAndCanMinus() { co_await wait(0.1f); canMinus = true; }
//
// Calling it runs it at once up to its first wait. Waits count game time. The routine
// belongs to its component: it stops when the component's object is removed or
// deactivated, and it never starts on an inactive object. The host's scheduler owns the
// coroutine frame; the returned Routine is only a name for it.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

#include "host/handle.h"

namespace sb {

class Component;
class RoutineScheduler;

struct RoutineEntry;

class Routine {
public:
    struct promise_type {
        template <class Self, class... Args>
            requires std::derived_from<std::remove_cvref_t<Self>, Component>
        explicit promise_type(Self& self, Args&&...) : owner(&self) {}

        Routine get_return_object();
        struct StartGate {
            promise_type* promise;
            bool await_ready() const noexcept;
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        StartGate initial_suspend() noexcept { return {this}; }
        std::suspend_always final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception();

        Component* owner;
        RoutineEntry* entry = nullptr;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    std::uint64_t id() const { return id_; }

private:
    explicit Routine(std::uint64_t id) : id_(id) {}
    std::uint64_t id_ = 0;
};

enum class WaitKind : std::uint8_t { None, Seconds, FixedStep, Frame };

struct RoutineEntry {
    Routine::Handle handle;
    ComponentRefBase owner;
    Component* ownerRaw = nullptr;
    std::uint64_t id = 0;
    WaitKind kind = WaitKind::None;
    double resumeAt = 0;
    bool done = false, cancelled = false, running = false;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Owns every live routine frame of one world.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineEntry& adopt(Routine::Handle h, Component* owner);
    // Resumes routines waiting for `kind` whose time has come: `now` is game seconds for
    // Seconds, the frame number for Frame (a routine resumes in a later frame than it
    // waited in), unused for FixedStep.
    void resume(WaitKind kind, double now);
    void stopOwnedBy(const Component* owner);
    void stop(std::uint64_t id);
    std::size_t liveCount() const;
    // Frees the frames of finished and stopped routines; never while one is running.
    void collect();

private:
    void run(RoutineEntry& e);
    std::vector<std::unique_ptr<RoutineEntry>> entries_;
    std::uint64_t nextId_ = 1;
};

}  // namespace sb
