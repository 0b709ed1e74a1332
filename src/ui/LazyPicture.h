#pragma once

#include <QPixmap>

#include <functional>
#include <utility>

// A picture that may be decoded only when it is first needed (the first
// paint), so that a large one costs nothing at start-up and one never shown
// costs nothing at all. Decoded once; the source is dropped after.
class LazyPicture {
public:
    using Source = std::function<QPixmap()>;

    LazyPicture() = default;
    explicit LazyPicture(QPixmap picture) : m_picture(std::move(picture)) {}
    explicit LazyPicture(Source source) : m_source(std::move(source)) {}

    const QPixmap& get() const
    {
        if (m_source) {
            m_picture = m_source();
            m_source = {};
        }
        return m_picture;
    }

private:
    mutable Source m_source;
    mutable QPixmap m_picture;
};
