#pragma once
#include <cstdint>
#include <functional>

// Lets an object post main-thread callbacks that do nothing once the object is gone. A guarded
// callback that captures only the object's pointer is small enough for std::function to hold in
// place, so posting one allocates nothing.
class CallbackGuard {
public:
    CallbackGuard();
    ~CallbackGuard();
    CallbackGuard(const CallbackGuard&) = delete;
    CallbackGuard& operator=(const CallbackGuard&) = delete;

    // callback, turned into one that does nothing after this guard is destroyed.
    template <typename F>
    std::function<void()> Guard(F callback) const {
        return [serial = m_serial, callback] {
            if (Alive(serial))
                callback();
        };
    }

private:
    static bool Alive(uint64_t serial);

    uint64_t m_serial;
};
