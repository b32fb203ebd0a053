#pragma once
// A vector borrowed for the length of a scope from a free list of its element type, so code that
// needs a temporary list every frame reuses the capacity of earlier frames instead of allocating.
// Borrowing nests: a callback run while one is held gets a vector of its own.
#include <vector>

namespace tw {

template <class T>
class Scratch {
public:
    Scratch() {
        if (auto* free = FreeList(); free && !free->empty()) {
            m_Items = std::move(free->back());
            free->pop_back();
        }
    }
    ~Scratch() {
        m_Items.clear();
        if (auto* free = FreeList()) free->push_back(std::move(m_Items));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return m_Items; }
    std::vector<T>* operator->() { return &m_Items; }

private:
    // nullptr once the thread's list is gone: objects destroyed at exit still borrow safely.
    static std::vector<std::vector<T>>* FreeList() {
        static thread_local bool gone = false;
        if (gone) return nullptr;
        struct List {
            std::vector<std::vector<T>> free;
            bool& gone;
            ~List() { gone = true; }
        };
        static thread_local List list{{}, gone};
        return &list.free;
    }
    std::vector<T> m_Items;
};

}  // namespace tw
