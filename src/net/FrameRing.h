#pragma once

#include <cstdint>
#include <memory>

// One-way byte ring between the socket and the main tick. The array has
// RING_SIZE + 1 places of which RING_SIZE are used; a ring is empty when its
// two indexes are equal, so it holds at most RING_SIZE - 1 unread bytes.
inline constexpr int RING_SIZE = 81599;

class FrameRing {
public:
    FrameRing();

    int waiting() const { return (m_write - m_read + RING_SIZE) % RING_SIZE; }
    int room() const { return RING_SIZE - 1 - waiting(); }

    // All or nothing: false (and nothing stored) when the bytes do not fit,
    // so unread bytes are never overwritten.
    bool append(const std::uint8_t* bytes, int count);
    // Copies the first count waiting bytes; count must not exceed waiting().
    void peek(std::uint8_t* out, int count) const;
    void advance(int count);
    void reset() { m_read = m_write = 0; }

    int readIndex() const { return m_read; }
    int writeIndex() const { return m_write; }
    // Puts the read index back to a value taken before a read, holding the
    // frame in the ring.
    void rewindTo(int readIndex) { m_read = readIndex % RING_SIZE; }

private:
    std::unique_ptr<std::uint8_t[]> m_bytes;
    int m_read = 0;
    int m_write = 0;
};
