#pragma once
#include <memory>
#include <utility>

// Installs a new Implementation as Interface's current service for the life of this object, then
// puts the previous one back. For the services with Current()/SetCurrent().
template <typename Interface, typename Implementation>
class ScopedCurrent {
public:
    template <typename... Args>
    explicit ScopedCurrent(Args&&... args) {
        auto service = std::make_unique<Implementation>(std::forward<Args>(args)...);
        m_service = service.get();
        m_previous = Interface::SetCurrent(std::move(service));
    }
    ~ScopedCurrent() { Interface::SetCurrent(std::move(m_previous)); }
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    Implementation& operator*() const { return *m_service; }
    Implementation* operator->() const { return m_service; }

private:
    Implementation* m_service = nullptr;
    std::unique_ptr<Interface> m_previous;
};
