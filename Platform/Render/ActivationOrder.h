#pragma once
#include <algorithm>
#include <vector>

#include "Platform/Core/Object.h"

// The enabled components of one kind in the order they were last enabled: the most recent is the
// one in charge (the main camera, the live follow camera); disabling it brings the previous back.
// Weak references: a component that goes without its disable hook (its world ended) drops out.
template <typename T>
class ActivationOrder {
public:
    // Room for a few enabled at once, so that switching one on in play allocates nothing.
    static constexpr size_t ROOM = 8;

    ActivationOrder() { m_items.reserve(ROOM); }
    void Enabled(T* item) {
        Disabled(item);
        m_items.emplace_back(item);
    }
    void Disabled(T* item) {
        std::erase_if(m_items, [item](const Ref<T>& r) { return !r || r.Get() == item; });
    }
    // The most recently enabled one still enabled and not destroyed, or nullptr.
    T* Latest() const {
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
            if (T* item = it->Get(); item && !item->IsDestroyed())
                return item;
        return nullptr;
    }

private:
    std::vector<Ref<T>> m_items;
};
