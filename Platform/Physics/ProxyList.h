#pragma once
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// The physics proxies of one kind in creation order, which the step keeps (Box2D is deterministic
// for one order only). Taking one out leaves a hole until Compact: a scene's unload takes them
// one by one, in order, and closing each gap at once would move the rest every time. The storage
// of a proxy taken out is kept for the next one added, so objects switching off and on allocate
// nothing once the list has held as many at once (Prepare makes that room at a load).
template <typename P>
class ProxyList {
    // Ends a proxy and keeps its storage.
    struct Recycle {
        ProxyList* list;
        void operator()(P* proxy) const {
            proxy->~P();
            list->m_spare.push_back(proxy);
        }
    };

public:
    using Owned = std::unique_ptr<P, Recycle>;

    ProxyList() = default;
    ~ProxyList() {
        Clear();
        for (void* storage : m_spare)
            ::operator delete(storage);
    }
    ProxyList(const ProxyList&) = delete;
    ProxyList& operator=(const ProxyList&) = delete;

    // Room for count proxies at once: the list and storage for each.
    void Prepare(size_t count) {
        m_items.reserve(count);
        while (m_made < count)
            MakeStorage();
    }

    template <typename... Args>
    P& Add(Args&&... args) {
        if (m_spare.empty())
            MakeStorage();
        void* storage = m_spare.back();
        m_spare.pop_back();
        P* proxy = new (storage) P(std::forward<Args>(args)...);
        m_items.push_back(Owned(proxy, Recycle{this}));
        return *proxy;
    }

    // Takes target out (nothing when it is not here); the search starts at the last one taken.
    Owned Take(const P* target) {
        for (size_t n = 0; target && n < m_items.size(); ++n) {
            const size_t i = (m_last_taken + n) % m_items.size();
            if (m_items[i].get() == target) {
                m_last_taken = i;
                m_holes = true;
                return std::move(m_items[i]);
            }
        }
        return Owned(nullptr, Recycle{this});
    }
    // Closes the holes, keeping the order.
    void Compact() {
        if (m_holes)
            std::erase(m_items, nullptr);
        m_holes = false;
        m_last_taken = 0;
    }
    void Clear() { m_items.clear(); }

    // Slot i, empty where one was taken out since the last Compact; the list may grow meanwhile.
    size_t Size() const { return m_items.size(); }
    P* At(size_t i) const { return m_items[i].get(); }
    // For a compacted list.
    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    // Storage for one more proxy; the spare list has room for all of them, so a recycle never grows it.
    void MakeStorage() {
        ++m_made;
        m_spare.reserve(m_made);
        m_spare.push_back(::operator new(sizeof(P)));
    }

    std::vector<void*> m_spare;
    std::vector<Owned> m_items;
    size_t m_made = 0;
    size_t m_last_taken = 0;
    bool m_holes = false;
};
