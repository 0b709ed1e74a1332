/*
 * Byte ring with wrap-around copies. append writes, peek reads without consuming and advance
 * consumes. Both indexes wrap at RING_SIZE.
 */
#include "net/FrameRing.h"

#include <algorithm>
#include <cstring>

FrameRing::FrameRing() : m_bytes(new std::uint8_t[RING_SIZE + 1]())
{
}

bool FrameRing::append(const std::uint8_t* bytes, int count)
{
    if (count <= 0)
        return true;
    if (count > room())
        return false;
    // Copies up to the end of the array, then the rest from index 0. For example, at write index
    // 81597 five bytes go 2 at the end and 3 at the front, and the write index becomes 3.
    int first = std::min(count, RING_SIZE - m_write);
    std::memcpy(m_bytes.get() + m_write, bytes, static_cast<size_t>(first));
    std::memcpy(m_bytes.get(), bytes + first, static_cast<size_t>(count - first));
    m_write = (m_write + count) % RING_SIZE;
    return true;
}

void FrameRing::peek(std::uint8_t* out, int count) const
{
    count = std::clamp(count, 0, waiting());
    int first = std::min(count, RING_SIZE - m_read);
    std::memcpy(out, m_bytes.get() + m_read, static_cast<size_t>(first));
    std::memcpy(out + first, m_bytes.get(), static_cast<size_t>(count - first));
}

void FrameRing::advance(int count)
{
    count = std::clamp(count, 0, waiting());
    m_read = (m_read + count) % RING_SIZE;
}
