// A zlib stream (RFC 1950/1951) of our own, for the browser build, which has no zlib.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lw {

// The bytes compressed: one deflate block with Huffman codes made for them, after a greedy LZ77
// search over the last place of each three bytes; the zlib header and Adler-32 around it.
std::string zlibStream(const std::vector<std::uint8_t>& data);

}  // namespace lw
