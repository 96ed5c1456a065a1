// PNG chunks made by hand.
#include "support/damaged_data.h"

namespace {

uint32_t crc32Of(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // The cast stops a char of 0x80 or more from being sign-extended into the upper bits of
        // the CRC.
        crc ^= static_cast<uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (crc & 1 ? 0xEDB88320u : 0u);
    }
    return ~crc;
}

std::string bigEndian(uint32_t v) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>(v >> shift & 0xFF);
    return bytes;
}

}  // namespace

std::string pngChunk(const std::string& type, const std::string& data, bool goodCrc) {
    const std::string body = type + data;
    // The length counts the data alone, while the CRC covers type and data. Flipping its lowest
    // bit guarantees a mismatch.
    return bigEndian(static_cast<uint32_t>(data.size())) + body +
           bigEndian(crc32Of(body) ^ (goodCrc ? 0u : 1u));
}

std::string pngHeaderOf(uint32_t width, uint32_t height) {
    // The explicit length keeps the trailing zero bytes, which would otherwise end the string
    // early.
    const std::string ihdr =
        bigEndian(width) + bigEndian(height) + std::string("\x08\x02\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + std::string(2000, '\0');
}
