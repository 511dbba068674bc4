#pragma once
#include <algorithm>
#include <memory>
#include <vector>

// The physics proxies of one kind in creation order, which the step keeps (Box2D is deterministic
// for one order only). Taking one out leaves a hole until Compact: a scene's unload takes them
// one by one, in order, and closing each gap at once would move the rest every time.
template <typename P>
class ProxyList {
public:
    void Add(std::unique_ptr<P> proxy) { m_items.push_back(std::move(proxy)); }

    // Takes target out (nothing when it is not here); the search starts at the last one taken.
    std::unique_ptr<P> Take(const P* target) {
        for (size_t n = 0; target && n < m_items.size(); ++n) {
            const size_t i = (m_last_taken + n) % m_items.size();
            if (m_items[i].get() == target) {
                m_last_taken = i;
                m_holes = true;
                return std::move(m_items[i]);
            }
        }
        return nullptr;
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
    std::vector<std::unique_ptr<P>> m_items;
    size_t m_last_taken = 0;
    bool m_holes = false;
};
