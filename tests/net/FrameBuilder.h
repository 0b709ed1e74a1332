/*
 * Builds a frame for decoder tests starting from all zeros, so any byte not set reads as zero,
 * which also ends text fields. Every setter writes through u8 and returns the builder for
 * chaining.
 */
#pragma once

#include "common/TableState.h"

#include <QByteArray>

#include <cstdint>
#include <initializer_list>

// Builds a received 272-byte frame byte by byte, in the wire's own orders:
//   FrameBuilder(CMD_DEAL).seat(2).value(1, 12).u8(16, 3).be32(16, 500).frame()
class FrameBuilder {
public:
    explicit FrameBuilder(int cmd)
    {
        // The command goes big-endian into bytes 2 and 3.
        m_f[2] = static_cast<std::uint8_t>((cmd >> 8) & 0xFF);
        m_f[3] = static_cast<std::uint8_t>(cmd & 0xFF);
    }
    FrameBuilder& paramA(std::uint8_t v) { return u8(5, v); }
    FrameBuilder& seat(std::uint8_t v) { return u8(6, v); }
    FrameBuilder& paramB(std::uint8_t v) { return u8(7, v); }
    // value(n), big-endian at 8 + 2n.
    FrameBuilder& value(int n, std::uint16_t v) { return be16(8 + 2 * n, v); }
    FrameBuilder& u8(int at, std::uint8_t v)
    {
        m_f[static_cast<std::size_t>(at)] = v;
        return *this;
    }
    FrameBuilder& bytes(int at, std::initializer_list<std::uint8_t> list)
    {
        for (std::uint8_t b : list)
            u8(at++, b);
        return *this;
    }
    // Copies the raw bytes with no terminator; the zero after them comes from the untouched frame,
    // unless a later call writes there.
    FrameBuilder& text(int at, const QByteArray& raw)
    {
        for (char c : raw)
            u8(at++, static_cast<std::uint8_t>(c));
        return *this;
    }
    // be16(8, 300) writes 0x01 at 8 and 0x2C at 9; le16 swaps the two.
    FrameBuilder& be16(int at, std::uint16_t v) { return u8(at, v >> 8).u8(at + 1, v & 0xFF); }
    FrameBuilder& le16(int at, std::uint16_t v) { return u8(at, v & 0xFF).u8(at + 1, v >> 8); }
    FrameBuilder& be32(int at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            u8(at + i, static_cast<std::uint8_t>(v >> (24 - 8 * i)));
        return *this;
    }
    FrameBuilder& le32(int at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            u8(at + i, static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    FrameBuilder& le64(int at, std::uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            u8(at + i, static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    const Frame& frame() const { return m_f; }
    // Lets a builder stand where a Frame is expected, as in a DecodeCase initializer.
    operator const Frame&() const { return m_f; }

private:
    Frame m_f {};
};
