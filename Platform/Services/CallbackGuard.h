#pragma once
#include <functional>
#include <memory>

// Lets an object post main-thread callbacks that do nothing once the object is gone.
class CallbackGuard {
public:
    CallbackGuard() = default;
    CallbackGuard(const CallbackGuard&) = delete;
    CallbackGuard& operator=(const CallbackGuard&) = delete;

    // callback, turned into one that does nothing after this guard is destroyed.
    std::function<void()> Guard(std::function<void()> callback) const {
        return [alive = std::weak_ptr<char>(m_alive), callback = std::move(callback)] {
            if (!alive.expired())
                callback();
        };
    }

private:
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};
