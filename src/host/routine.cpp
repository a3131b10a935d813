/*
 * Runs coroutines whose frames belong to a scheduler, from creation to destruction. Creating one
 * registers an entry shared by promise and scheduler, and the start gate then lets the body run or
 * marks it cancelled. An await records a wait kind and a due value in that entry, and resume later
 * picks the entries whose wait has ended. Stopping and finishing only set flags; collect destroys
 * the flagged frames that are not running.
 */
#include "host/routine.h"

#include <algorithm>
#include <exception>

#include "host/component.h"
#include "host/world.h"

namespace sb {

Routine Routine::promise_type::get_return_object() {
    auto h = Handle::from_promise(*this);
    // This runs before initial_suspend, so the start gate finds entry set. Entries are allocated
    // one by one, so the pointer stays valid while the scheduler's vector grows.
    entry = &owner->world().routines.adopt(h, owner);
    return Routine(entry->id);
}

// A routine started on an inactive object never runs (it is stopped before its body).
bool Routine::promise_type::StartGate::await_ready() const noexcept {
    if (promise->owner->object().activeInHierarchy() && !promise->owner->pendingRemoval()) {
        promise->entry->running = true;
        return true;
    }
    promise->entry->cancelled = true;
    return false;
}

// Staying suspended here keeps the frame for collect to destroy. A body ended by an exception
// arrives here too, after unhandled_exception.
std::suspend_always Routine::promise_type::final_suspend() noexcept {
    entry->done = true;
    entry->running = false;
    return {};
}

void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        owner->world().reportFault(&owner->object(), owner->typeName() + ".routine", e.what());
    } catch (...) {
        owner->world().reportFault(&owner->object(), owner->typeName() + ".routine", "unknown error");
    }
}

static void suspendFor(Routine::Handle h, WaitKind kind, double delay) {
    RoutineEntry& e = *h.promise().entry;
    e.kind = kind;
    e.running = false;
    // At time 10 a wait of 0.5 gives 10.5: resume skips it at 10.4 and runs it at 10.5.
    e.resumeAt = h.promise().owner->world().time.time() + delay;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    suspendFor(h, WaitKind::Seconds, seconds);
}
void WaitFixedStep::await_suspend(Routine::Handle h) const noexcept { suspendFor(h, WaitKind::FixedStep, 0); }
// Waits until the routine pass of the next frame (resumeAt holds the frame number).
void WaitFrame::await_suspend(Routine::Handle h) const noexcept {
    suspendFor(h, WaitKind::Frame, 0);
    h.promise().entry->resumeAt = static_cast<double>(h.promise().owner->world().time.frameCount());
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e->handle) e->handle.destroy();
}

RoutineEntry& RoutineScheduler::adopt(Routine::Handle h, Component* owner) {
    auto e = std::make_unique<RoutineEntry>();
    e->handle = h;
    e->owner = ComponentRefBase(owner);
    e->ownerRaw = owner;
    owner->startedRoutines_ = true;
    // Ids start at 1, so the id 0 of a default Routine matches no entry.
    e->id = nextId_++;
    entries_.push_back(std::move(e));
    return *entries_.back();
}

void RoutineScheduler::run(RoutineEntry& e) {
    e.running = true;
    e.kind = WaitKind::None;
    e.handle.resume();  // faults are caught in the promise
}

void RoutineScheduler::resume(WaitKind kind, double now) {
    // Routines started while resuming wait for the next round.
    std::size_t n = entries_.size();
    // Indexing survives the growth of entries_ when a resumed body starts another routine.
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *entries_[i];
        if (e.done || e.cancelled || e.running || e.kind != kind) continue;
        if (kind != WaitKind::FixedStep && now < e.resumeAt) continue;
        if (!e.owner.getBase()) { e.cancelled = true; continue; }
        run(e);
    }
}

void RoutineScheduler::stopOwnedBy(const Component* owner) {
    if (!owner->startedRoutines_) return;  // most never start one; the list is long
    for (auto& e : entries_)
        if (e->ownerRaw == owner) e->cancelled = true;
}

void RoutineScheduler::stop(std::uint64_t id) {
    for (auto& e : entries_)
        if (e->id == id) e->cancelled = true;
}

std::size_t RoutineScheduler::liveCount() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return !e->done && !e->cancelled;
    }));
}

void RoutineScheduler::collect() {
    std::erase_if(entries_, [](const std::unique_ptr<RoutineEntry>& e) {
        // A routine stopped from its own body is still running, and destroying a coroutine that is
        // not suspended is undefined, so it stays until it has suspended.
        if ((e->done || e->cancelled) && !e->running) {
            e->handle.destroy();
            return true;
        }
        return false;
    });
}

}  // namespace sb
