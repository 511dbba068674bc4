#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

// Removes its listener when reset or destroyed, so a listener never outlives its owner.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<void> list, void (*remove)(void*, uint64_t), uint64_t id)
        : m_list(std::move(list)), m_remove(remove), m_id(id) {}
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            m_list = std::move(other.m_list);
            m_remove = other.m_remove;
            m_id = other.m_id;
            other.m_id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (m_id != 0) {
            if (auto list = m_list.lock())
                m_remove(list.get(), m_id);
        }
        m_list.reset();
        m_id = 0;
    }
    bool IsActive() const { return m_id != 0 && !m_list.expired(); }

private:
    std::weak_ptr<void> m_list;
    void (*m_remove)(void*, uint64_t) = nullptr;
    uint64_t m_id = 0;
};

// A multicast callback list. Raising works on the listeners as they were when the raise began:
// listeners added meanwhile wait for the next raise; listeners removed meanwhile are not called.
template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // A copied component starts with no listeners.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    [[nodiscard]] Subscription Add(Listener listener) {
        const uint64_t id = ++m_list->next_id;
        m_list->entries.push_back({id, std::move(listener)});
        return Subscription(std::weak_ptr<void>(m_list), &List::Remove, id);
    }

    void Raise(Args... args) {
        // Keep the list alive even if the owner of the event dies during the raise.
        std::shared_ptr<List> list = m_list;
        const size_t count = list->entries.size();
        ++list->raising;
        for (size_t i = 0; i < count; ++i) {
            if (list->entries[i].id != 0)
                list->entries[i].listener(args...);
        }
        if (--list->raising == 0)
            list->Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (const auto& e : m_list->entries)
            n += e.id != 0;
        return n;
    }

private:
    struct Entry {
        uint64_t id;
        Listener listener;
    };
    struct List {
        // A deque: listeners added during a raise must not move the one that is running.
        std::deque<Entry> entries;
        uint64_t next_id = 0;
        int raising = 0;

        static void Remove(void* self, uint64_t id) {
            auto* list = static_cast<List*>(self);
            for (auto& e : list->entries) {
                if (e.id == id) {
                    e.id = 0;
                    if (list->raising == 0)
                        list->Compact();
                    return;
                }
            }
        }
        void Compact() {
            std::erase_if(entries, [](const Entry& e) { return e.id == 0; });
        }
    };
    std::shared_ptr<List> m_list = std::make_shared<List>();
};
