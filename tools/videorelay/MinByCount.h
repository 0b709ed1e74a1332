#pragma once

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

// Keys filed under a count, asked for the least key filed under a count of at
// least some number: a tree over the counts, each node the least key below
// it, so that filing, unfiling and asking cost the logarithm of the largest
// count, however many keys there are.
template <typename Key>
class MinByCount {
public:
    void insert(int count, const Key& key)
    {
        grow(count);
        m_leaves[static_cast<size_t>(count)].insert(key);
        refresh(static_cast<size_t>(count));
    }

    void erase(int count, const Key& key)
    {
        if (count < 0 || static_cast<size_t>(count) >= m_width)
            return;
        m_leaves[static_cast<size_t>(count)].erase(key);
        refresh(static_cast<size_t>(count));
    }

    std::optional<Key> leastFrom(int count) const
    {
        std::optional<Key> least;
        const auto take = [&](size_t node) {
            if (m_tree[node] && (!least || *m_tree[node] < *least))
                least = m_tree[node];
        };
        size_t lo = static_cast<size_t>(std::max(count, 0)) + m_width;
        size_t hi = 2 * m_width;
        while (lo < hi) {
            if (lo & 1)
                take(lo++);
            if (hi & 1)
                take(--hi);
            lo /= 2;
            hi /= 2;
        }
        return least;
    }

private:
    void grow(int count)
    {
        if (static_cast<size_t>(count) < m_width)
            return;
        size_t width = std::max<size_t>(m_width, 64);
        while (width <= static_cast<size_t>(count))
            width *= 2;
        m_width = width;
        m_leaves.resize(width);
        m_tree.assign(2 * width, std::nullopt);
        for (size_t i = 0; i < width; ++i) {
            if (!m_leaves[i].empty())
                m_tree[width + i] = *m_leaves[i].begin();
        }
        for (size_t node = width - 1; node > 0; --node)
            m_tree[node] = lesser(m_tree[2 * node], m_tree[2 * node + 1]);
    }

    void refresh(size_t count)
    {
        size_t node = m_width + count;
        const std::set<Key>& leaf = m_leaves[count];
        m_tree[node] = leaf.empty() ? std::nullopt : std::optional<Key>(*leaf.begin());
        for (node /= 2; node > 0; node /= 2)
            m_tree[node] = lesser(m_tree[2 * node], m_tree[2 * node + 1]);
    }

    static std::optional<Key> lesser(const std::optional<Key>& x, const std::optional<Key>& y)
    {
        if (!x)
            return y;
        if (!y)
            return x;
        return *y < *x ? y : x;
    }

    size_t m_width = 0;
    std::vector<std::set<Key>> m_leaves;
    std::vector<std::optional<Key>> m_tree;
};
