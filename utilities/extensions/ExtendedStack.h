#pragma once
// A stack with a size limit, top first: Push on top drops the bottom item when over the limit,
// Add at the bottom drops the top item. A limit of 0 or less leaves it empty after every push.
// Pop and PushOverride on an empty stack raise std::out_of_range and change nothing.
#include <algorithm>
#include <functional>
#include <list>
#include <stdexcept>
#include <vector>

template <class T>
class ExtendedStack {
public:
    ExtendedStack() : ExtendedStack(2147483647) {}
    explicit ExtendedStack(int maxSize) : m_MaxSize(maxSize) {}

    int Count() const { return static_cast<int>(m_InternalCollection.size()); }
    void Push(T item) {
        m_InternalCollection.push_front(std::move(item));
        if (Count() > m_MaxSize) m_InternalCollection.pop_back();
    }
    void Add(T item) {
        m_InternalCollection.push_back(std::move(item));
        if (Count() > m_MaxSize) m_InternalCollection.pop_front();
    }
    T Peek() const { return m_InternalCollection.empty() ? T{} : m_InternalCollection.front(); }
    T Pop() {
        RequireItems();
        T item = std::move(m_InternalCollection.front());
        m_InternalCollection.pop_front();
        return item;
    }
    void PushOverride(T item) {
        RequireItems();
        m_InternalCollection.front() = std::move(item);
    }
    void Remove(const T& item) {
        auto it = std::find(m_InternalCollection.begin(), m_InternalCollection.end(), item);
        if (it != m_InternalCollection.end()) m_InternalCollection.erase(it);
    }
    void RemoweAll(const std::function<bool(const T&)>& predicate = nullptr) {
        if (!predicate) {
            m_InternalCollection.clear();
            return;
        }
        m_InternalCollection.remove_if(predicate);
    }
    bool Contains(const T& item) const {
        return std::find(m_InternalCollection.begin(), m_InternalCollection.end(), item) != m_InternalCollection.end();
    }
    void Clear() { m_InternalCollection.clear(); }
    std::vector<T> ToArray() const { return {m_InternalCollection.begin(), m_InternalCollection.end()}; }
    auto begin() const { return m_InternalCollection.begin(); }
    auto end() const { return m_InternalCollection.end(); }

private:
    void RequireItems() const {
        if (m_InternalCollection.empty()) throw std::out_of_range("The stack is empty.");
    }
    int m_MaxSize;
    std::list<T> m_InternalCollection;
};
