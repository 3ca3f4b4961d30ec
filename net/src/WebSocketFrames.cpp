/*
 * Builds outgoing WebSocket frames in one buffer and takes incoming ones apart in place.
 * AppendFrame writes header, key and payload behind whatever the output string already holds, so
 * several frames can share one write. FrameReader::Next judges the header at the front of the
 * received bytes and, once the whole payload is there, unmasks it and hands it out as a view.
 * Between calls the reader changes only its fragment state, so the caller keeps the unused bytes,
 * drops the consumed ones and calls again, until NeedMore comes with nothing consumed.
 */
#include "WebSocketFrames.h"

#include <cstring>

#include "Utf8.h"

namespace net::detail::ws {
namespace {

bool IsControl(std::uint8_t opcode) { return (opcode & 0x8) != 0; }

// A value without an enumerator, such as 0x3, may still be cast because the enum has a fixed
// underlying type; it matches no case and falls through to false.
bool IsKnown(std::uint8_t opcode) {
    switch (static_cast<Opcode>(opcode)) {
        case Opcode::Continuation:
        case Opcode::Text:
        case Opcode::Binary:
        case Opcode::Close:
        case Opcode::Ping:
        case Opcode::Pong:
            return true;
    }
    return false;
}

// XORs `data` with the 4-byte key, eight bytes at a time where it can.
void ApplyMask(char* data, std::size_t size, const unsigned char key[4]) {
    // The key twice over, filled byte by byte so that it lies in memory in the order of the data,
    // whatever the machine's byte order.
    std::uint64_t wide = 0;
    for (int i = 0; i < 8; ++i) {
        reinterpret_cast<unsigned char*>(&wide)[i] = key[i % 4];
    }
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        // Copied with memcpy because the payload starts wherever the header ends and may not be
        // aligned for eight bytes.
        std::uint64_t chunk;
        std::memcpy(&chunk, data + i, 8);
        chunk ^= wide;
        std::memcpy(data + i, &chunk, 8);
    }
    // At most seven bytes are left. i is a multiple of 8 here, so the key goes on in step: of 13
    // bytes the loop above does 0 to 7 and this one 8 to 12, beginning with key[0].
    for (; i < size; ++i) {
        data[i] = static_cast<char>(static_cast<unsigned char>(data[i]) ^ key[i % 4]);
    }
}

std::uint64_t ReadBigEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

}  // namespace

void AppendFrame(std::string& out, Opcode opcode, std::string_view payload, std::optional<std::uint32_t> mask) {
    const std::size_t size = payload.size();
    // The longest header: 2 fixed bytes, 8 of extended length and 4 of key.
    unsigned char header[14];
    std::size_t headerSize = 2;
    header[0] = static_cast<unsigned char>(0x80 | static_cast<unsigned>(opcode));
    const unsigned char maskBit = mask ? 0x80 : 0x00;
    // Up to 125 the length sits in the second byte, up to 65535 it follows a 126 in two bytes,
    // above that a 127 in eight. 300 bytes give 126, 0x01, 0x2C. Next refuses a longer form than
    // needed, so the limits here and there must agree.
    if (size < 126) {
        header[1] = static_cast<unsigned char>(maskBit | size);
    } else if (size <= 0xFFFF) {
        header[1] = maskBit | 126;
        header[2] = static_cast<unsigned char>(size >> 8);
        header[3] = static_cast<unsigned char>(size);
        headerSize = 4;
    } else {
        header[1] = maskBit | 127;
        for (int i = 0; i < 8; ++i) {
            // The cast keeps the shift by up to 56 bits defined where size_t has only 32.
            header[2 + i] = static_cast<unsigned char>(static_cast<std::uint64_t>(size) >> (56 - 8 * i));
        }
        headerSize = 10;
    }
    unsigned char key[4] = {};
    if (mask) {
        std::memcpy(key, &*mask, 4);
        std::memcpy(header + headerSize, key, 4);
        headerSize += 4;
    }
    const std::size_t start = out.size();
    // Growing may move the storage of `out`, so `payload` must not point into it.
    out.resize(start + headerSize + size);
    std::memcpy(out.data() + start, header, headerSize);
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (size != 0) {
        std::memcpy(out.data() + start + headerSize, payload.data(), size);
    }
    if (mask) {
        ApplyMask(out.data() + start + headerSize, size, key);
    }
}

std::string ClosePayload(std::uint16_t code, std::string_view reason) {
    // High byte first: 1002 becomes 0x03 0xEA. With the longest reason the payload is 2 + 123 =
    // 125 bytes, the most Next lets a control frame carry.
    std::string payload{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    payload.append(reason.substr(0, kMaxCloseReason));
    return payload;
}

Received FrameReader::Fail(std::string error, std::uint16_t closeCode) {
    // A fresh result, so `consumed` is 0 and the payload empty even if Next had already filled
    // them in.
    Received received;
    received.kind = Received::Kind::Error;
    received.error = std::move(error);
    received.closeCode = closeCode;
    return received;
}

Received FrameReader::Whole(Received received, std::string_view message, bool binary) {
    // Checked on the joined message, because a fragment may end in the middle of a character.
    if (!binary && !IsValidUtf8(message)) {
        return Fail("text message is not valid UTF-8", kCloseInvalidText);
    }
    received.kind = Received::Kind::Message;
    received.binary = binary;
    received.payload = message;
    return received;
}

// Until the whole frame is there, nothing is changed: each early NeedMore leaves `consumed` at 0
// and the bytes still masked, so the same frame can be offered again with more behind it.
Received FrameReader::Next(char* data, std::size_t size) {
    Received received;
    if (size < 2) {
        return received;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const bool fin = (bytes[0] & 0x80) != 0;
    const std::uint8_t opcode = bytes[0] & 0x0F;
    const bool masked = (bytes[1] & 0x80) != 0;
    const std::uint8_t shortLength = bytes[1] & 0x7F;

    if ((bytes[0] & 0x70) != 0) {
        return Fail("reserved bits set in a frame");
    }
    if (!IsKnown(opcode)) {
        return Fail("unknown frame opcode " + std::to_string(opcode));
    }
    if (masked != peerMasks_) {
        return Fail(peerMasks_ ? "unmasked frame from a client" : "masked frame from the server");
    }
    const bool control = IsControl(opcode);
    // Testing shortLength is enough, since 126 and 127 announce the extended forms.
    if (control && (!fin || shortLength > 125)) {
        return Fail("control frame fragmented or longer than 125 bytes");
    }

    const int lengthBytes = shortLength == 126 ? 2 : shortLength == 127 ? 8 : 0;
    // A masked frame of 300 bytes has a header of 2 + 2 + 4 = 8 bytes.
    const std::size_t headerSize = 2 + static_cast<std::size_t>(lengthBytes) + (masked ? 4 : 0);
    if (size < headerSize) {
        return received;
    }
    std::uint64_t length = shortLength;
    if (lengthBytes != 0) {
        length = ReadBigEndian(bytes + 2, lengthBytes);
        // The shortest form is required, which also rules out the top bit.
        if ((lengthBytes == 2 && length < 126) || (lengthBytes == 8 && length <= 0xFFFF)) {
            return Fail("frame length not in its shortest form");
        }
    }

    // Control frames skip these checks: they may come between the fragments of a message and leave
    // its state alone.
    if (!control) {
        if (opcode == static_cast<std::uint8_t>(Opcode::Continuation) && !fragmented_) {
            return Fail("continuation frame outside a message");
        }
        if (opcode != static_cast<std::uint8_t>(Opcode::Continuation) && fragmented_) {
            return Fail("new message before the fragmented one ended");
        }
        // With a limit of 4096, 4000 bytes kept and 200 announced make 4200 and fail. `length` is
        // tested alone first so that a huge one cannot wrap the sum.
        const std::uint64_t before = fragmented_ ? fragments_.size() : 0;
        // Checked before waiting for the payload, so an announced giant fails at once.
        if (length > maxMessage_ || before + length > maxMessage_) {
            return Fail("message larger than " + std::to_string(maxMessage_) + " bytes", kCloseTooBig);
        }
    }
    // Subtracted rather than added, so a huge `length` cannot overflow; size is at least
    // headerSize here.
    if (size - headerSize < length) {
        return received;
    }

    char* payload = data + headerSize;
    const auto payloadSize = static_cast<std::size_t>(length);
    if (masked) {
        // The key is the last four bytes of the header. This rewrites the caller's buffer, so a
        // frame must not be offered again after it: a second pass would mask it anew.
        ApplyMask(payload, payloadSize, bytes + headerSize - 4);
    }
    received.consumed = headerSize + payloadSize;
    const std::string_view view(payload, payloadSize);

    switch (static_cast<Opcode>(opcode)) {
        case Opcode::Ping:
            received.kind = Received::Kind::Ping;
            received.payload = view;
            return received;
        case Opcode::Pong:
            received.kind = Received::Kind::Pong;
            received.payload = view;
            return received;
        case Opcode::Close:
            if (payloadSize == 1) {
                return Fail("close frame with a one-byte body");
            }
            received.kind = Received::Kind::Close;
            received.payload = view;
            return received;
        case Opcode::Text:
        case Opcode::Binary: {
            const bool binary = opcode == static_cast<std::uint8_t>(Opcode::Binary);
            if (!fin) {
                fragmented_ = true;
                fragmentedBinary_ = binary;
                // Replaces the previous fragmented message, whose bytes were left here when it was
                // completed.
                fragments_.assign(view);
                return received;  // NeedMore, with the fragment consumed
            }
            return Whole(std::move(received), view, binary);
        }
        case Opcode::Continuation:
            fragments_.append(view);
            if (!fin) {
                return received;
            }
            // A new message may begin now, but fragments_ is not cleared, because the returned
            // payload points into it.
            fragmented_ = false;
            return Whole(std::move(received), fragments_, fragmentedBinary_);
    }
    return Fail("unknown frame opcode");
}

}  // namespace net::detail::ws
