/*
 * Turns bytes into a zlib stream in stages: `tokens` replaces repeats with back references, then
 * `writeBlock` counts the symbols, builds Huffman codes from the counts and writes code tables and
 * tokens bit by bit. It all goes into one block marked as final, so the token list must be
 * complete before the first bit is written. The counting and the writing pass both pick symbols
 * through `bucketOf` and have to agree, or a symbol without a code could be written. `zlibStream`
 * pads the last byte before it appends the checksum, which covers the uncompressed bytes.
 */
#include "hosts/common/png_deflate/deflate.h"

#include <algorithm>
#include <array>
#include <queue>

namespace lw {

namespace {
constexpr int minMatch = 3, maxMatch = 258;
constexpr std::size_t window = 32768;
constexpr int hashBits = 15;
constexpr int endOfBlock = 256;
constexpr int literalLengthSymbols = 286, distanceSymbols = 30, codeLengthSymbols = 19;
constexpr int maxCodeBits = 15, maxCodeLengthBits = 7;

// Index i belongs to symbol 257 + i; the extra bits at the same index hold the length's offset
// from the base.
constexpr std::array<int, 29> lengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                         31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> lengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                          2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> distanceBase{1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                           33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> distanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
// The order in which the code-length code's lengths are sent.
constexpr std::array<int, codeLengthSymbols> codeLengthOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                             11, 4,  12, 3, 13, 2, 14, 1, 15};

// Deflate's bit order: values least significant bit first, Huffman codes most significant first.
class BitWriter {
 public:
  explicit BitWriter(std::string& out) : out_(out) {}
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bit((value >> i) & 1u);
  }
  void code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) bit((code >> i) & 1u);
  }
  void flush() {
    while (used_ != 0) bit(0);
  }

 private:
  void bit(std::uint32_t b) {
    // Bytes fill from the low end: the block header, `bits(1, 1)` then `bits(2, 2)`, sends 1, 0, 1
    // and makes 5 in the low three bits.
    current_ |= std::uint8_t(b << used_);
    if (++used_ == 8) {
      out_.push_back(char(current_));
      current_ = 0;
      used_ = 0;
    }
  }
  std::string& out_;
  std::uint8_t current_ = 0;
  int used_ = 0;
};

// A literal (distance 0) or a match.
struct Token {
  std::uint16_t value;  // the byte, or the match's length
  std::uint16_t distance;
};

// Searches down from the top for the last base not above the value, so the value must be at least
// `base[0]` or the index would run below zero. Length 258 thus finds its own entry, which needs no
// extra bits, and not 227 with an offset of 31.
template <std::size_t N>
int bucketOf(const std::array<int, N>& base, int value) {
  int i = int(N) - 1;
  while (base[std::size_t(i)] > value) --i;
  return i;
}

// Reads three bytes, so i + 2 must lie within the data. Equal triples share a hash, but different
// ones may collide, which is why `at` compares the bytes themselves.
std::uint32_t hashAt(const std::vector<std::uint8_t>& data, std::size_t i) {
  std::uint32_t v = std::uint32_t(data[i]) << 16 | std::uint32_t(data[i + 1]) << 8 | data[i + 2];
  return (v * 2654435761u) >> (32 - hashBits);
}

// The longest match of the bytes at i among the last places (up to maxChain) of the same three
// bytes, newest first.
class Matcher {
 public:
  explicit Matcher(const std::vector<std::uint8_t>& data)
      : data_(data), head_(std::size_t(1) << hashBits, -1), previous_(data.size(), -1) {}

  // Length and distance of the best match at i (length 0 for none); i joins the places.
  std::pair<std::size_t, std::size_t> at(std::size_t i) {
    if (i + minMatch > data_.size()) return {0, 0};
    std::size_t best = 0, distance = 0;
    const std::size_t most = std::min<std::size_t>(maxMatch, data_.size() - i);
    std::int64_t candidate = head_[hashAt(data_, i)];
    // A chain only leads to older places, so the first one beyond the window ends the search. The
    // window is also the farthest distance the tables can express: 24577 plus 13 extra bits, 8191.
    for (int tries = 0; candidate >= 0 && tries < maxChain && i - std::size_t(candidate) <= window; ++tries) {
      const std::size_t from = std::size_t(candidate);
      // The source may run past i into the very bytes being matched: in "aaaaa", place 1 matches
      // place 0 with distance 1 and length 4.
      std::size_t length = 0;
      while (length < most && data_[from + length] == data_[i + length]) ++length;
      // Strictly longer, so that among equal lengths the nearest wins; a smaller distance never
      // needs more extra bits.
      if (length > best) best = length, distance = i - from;
      if (best == most) break;
      candidate = previous_[from];
    }
    // Only after the search, or i would be found as its own match at distance 0, which marks a
    // literal.
    insert(i);
    return {best, distance};
  }
  // i joins the places without a search (inside a match).
  void insert(std::size_t i) {
    if (i + minMatch > data_.size()) return;
    const std::uint32_t h = hashAt(data_, i);
    previous_[i] = head_[h];
    head_[h] = std::int64_t(i);
  }

 private:
  static constexpr int maxChain = 32;
  const std::vector<std::uint8_t>& data_;
  // `head_` has the newest place for each hash, `previous_` the next older place with the same
  // hash; -1 ends a chain.
  std::vector<std::int64_t> head_, previous_;
};

std::vector<Token> tokens(const std::vector<std::uint8_t>& data) {
  std::vector<Token> out;
  Matcher matcher(data);
  std::size_t i = 0;
  while (i < data.size()) {
    const auto [length, distance] = matcher.at(i);
    // A hash collision can yield a match of one or two bytes, for which there is no length symbol.
    if (length < minMatch) {
      out.push_back({data[i], 0});
      ++i;
      continue;
    }
    out.push_back({std::uint16_t(length), std::uint16_t(distance)});
    // `at` has already entered i itself. The other places inside the match join too, so that later
    // matches can start there.
    for (std::size_t k = i + 1; k < i + length; ++k) matcher.insert(k);
    i += length;
  }
  return out;
}

// Huffman code lengths for the frequencies, none longer than maxBits: while the tree is too deep,
// the frequencies are halved (rare symbols then weigh more) and it is built again. A lone symbol
// gets one bit.
std::vector<int> codeLengths(std::vector<std::uint64_t> frequencies, int maxBits) {
  const std::size_t n = frequencies.size();
  for (;;) {
    using Node = std::pair<std::uint64_t, int>;  // weight, node; ties go to the lower node
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    for (std::size_t s = 0; s < n; ++s) {
      // Unused symbols get no leaf and keep length 0, which means no code.
      if (frequencies[s] > 0) queue.push({frequencies[s], int(s)});
    }
    std::vector<int> lengths(n, 0);
    if (queue.size() == 1) lengths[std::size_t(queue.top().second)] = 1;
    // Up to n leaves and n - 1 inner nodes; inner nodes are numbered from n, and the root keeps
    // -1, where the walks up from the leaves stop.
    std::vector<int> parent(2 * n, -1);
    int next = int(n);
    while (queue.size() > 1) {
      const Node a = queue.top();
      queue.pop();
      const Node b = queue.top();
      queue.pop();
      parent[std::size_t(a.second)] = parent[std::size_t(b.second)] = next;
      queue.push({a.first + b.first, next++});
    }
    int deepest = 0;
    for (std::size_t s = 0; s < n; ++s) {
      if (parent[s] < 0) continue;
      for (int p = parent[s]; p >= 0; p = parent[std::size_t(p)]) ++lengths[s];
      deepest = std::max(deepest, lengths[s]);
    }
    if (deepest <= maxBits) return lengths;
    // Rounding up keeps a used symbol above zero, so it can't lose its code. With a limit of 2
    // bits, 1, 2, 4, 8 gives depth 3; halved to 1, 1, 2, 4 it is still 3, and halved again to 1,
    // 1, 1, 2 all four get 2 bits.
    for (auto& f : frequencies) f = f > 0 ? (f + 1) / 2 : 0;
  }
}

// Canonical codes of the lengths (RFC 1951, 3.2.2).
std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths) {
  std::array<std::uint32_t, maxCodeBits + 2> count{}, next{};
  for (int l : lengths) ++count[std::size_t(l)];
  // Symbols without a code must not push up the first code of one bit.
  count[0] = 0;
  std::uint32_t code = 0;
  for (std::size_t bits = 1; bits <= maxCodeBits; ++bits) {
    // The first code of each length follows the last shorter one, widened by a bit. Lengths 2, 1,
    // 2 give first codes 0 (one bit) and 10 (two bits), so the symbols get 10, 0 and 11.
    code = (code + count[bits - 1]) << 1;
    next[bits] = code;
  }
  std::vector<std::uint32_t> codes(lengths.size(), 0);
  for (std::size_t s = 0; s < lengths.size(); ++s) {
    if (lengths[s] > 0) codes[s] = next[std::size_t(lengths[s])]++;
  }
  return codes;
}

struct Code {
  std::vector<int> lengths;
  std::vector<std::uint32_t> codes;
  void put(BitWriter& w, int symbol) const { w.code(codes[std::size_t(symbol)], lengths[std::size_t(symbol)]); }
};

Code codeOf(const std::vector<std::uint64_t>& frequencies, int maxBits) {
  Code c;
  c.lengths = codeLengths(frequencies, maxBits);
  c.codes = canonicalCodes(c.lengths);
  return c;
}

// A code length, or a run: 16 repeats the last length 3..6 times, 17 and 18 give 3..10 and 11..138 zeros.
struct LengthSymbol {
  int symbol, extra, extraBits;
};

// Greedy from the left; a run over the cap is continued by the next turn. 150 zeros become 18 with
// extra 127 (138 zeros) and 18 with extra 1 (12 zeros).
std::vector<LengthSymbol> runLengths(const std::vector<int>& lengths) {
  std::vector<LengthSymbol> out;
  for (std::size_t i = 0; i < lengths.size();) {
    const int l = lengths[i];
    std::size_t run = 1;
    while (i + run < lengths.size() && lengths[i + run] == l) ++run;
    if (l == 0 && run >= 11) {
      run = std::min<std::size_t>(run, 138);
      out.push_back({18, int(run) - 11, 7});
    } else if (l == 0 && run >= 3) {
      out.push_back({17, int(run) - 3, 3});
    } else if (l != 0 && run >= 4) {
      run = std::min<std::size_t>(run, 7);
      // The length goes out once by itself, since 16 needs one to repeat. Seven fives become 5,
      // then 16 with extra 3, which stands for six more.
      out.push_back({l, 0, 0});
      out.push_back({16, int(run) - 4, 2});
    } else {
      run = 1;
      out.push_back({l, 0, 0});
    }
    i += run;
  }
  return out;
}

// Drops unused symbols from the end, but keeps `least` entries because the header stores the count
// minus that number.
std::size_t usedCount(const std::vector<int>& lengths, std::size_t least) {
  std::size_t n = lengths.size();
  while (n > least && lengths[n - 1] == 0) --n;
  return n;
}

void writeBlock(BitWriter& w, const std::vector<Token>& data) {
  std::vector<std::uint64_t> literalFrequencies(literalLengthSymbols, 0), distanceFrequencies(distanceSymbols, 0);
  for (const Token& t : data) {
    if (t.distance == 0) {
      ++literalFrequencies[t.value];
    } else {
      ++literalFrequencies[std::size_t(257 + bucketOf(lengthBase, t.value))];
      ++distanceFrequencies[std::size_t(bucketOf(distanceBase, t.distance))];
    }
  }
  // Counted by hand, as no token stands for it. It also gives the block of empty input its one
  // symbol.
  literalFrequencies[endOfBlock] = 1;
  if (std::all_of(distanceFrequencies.begin(), distanceFrequencies.end(), [](auto f) { return f == 0; })) {
    distanceFrequencies[0] = 1;  // one distance code is always described
  }
  const Code literals = codeOf(literalFrequencies, maxCodeBits);
  const Code distances = codeOf(distanceFrequencies, maxCodeBits);
  const std::size_t literalCount = usedCount(literals.lengths, 257), distanceCount = usedCount(distances.lengths, 1);

  // Both tables are sent as one sequence, so a run may cross from the literal lengths into the
  // distance lengths.
  std::vector<int> all(literals.lengths.begin(), literals.lengths.begin() + std::ptrdiff_t(literalCount));
  all.insert(all.end(), distances.lengths.begin(), distances.lengths.begin() + std::ptrdiff_t(distanceCount));
  const std::vector<LengthSymbol> runs = runLengths(all);
  std::vector<std::uint64_t> lengthFrequencies(codeLengthSymbols, 0);
  for (const LengthSymbol& r : runs) ++lengthFrequencies[std::size_t(r.symbol)];
  const Code lengthCode = codeOf(lengthFrequencies, maxCodeLengthBits);
  // Trailing zeros in sending order are left out; the header field holds the count less 4, hence
  // the floor.
  std::size_t sent = codeLengthSymbols;
  while (sent > 4 && lengthCode.lengths[std::size_t(codeLengthOrder[sent - 1])] == 0) --sent;

  w.bits(1, 1);  // the final block
  w.bits(2, 2);  // with codes of its own
  w.bits(std::uint32_t(literalCount - 257), 5);
  w.bits(std::uint32_t(distanceCount - 1), 5);
  w.bits(std::uint32_t(sent - 4), 4);
  for (std::size_t i = 0; i < sent; ++i) w.bits(std::uint32_t(lengthCode.lengths[std::size_t(codeLengthOrder[i])]), 3);
  for (const LengthSymbol& r : runs) {
    lengthCode.put(w, r.symbol);
    w.bits(std::uint32_t(r.extra), r.extraBits);
  }
  for (const Token& t : data) {
    if (t.distance == 0) {
      literals.put(w, t.value);
      continue;
    }
    // Length 14 at distance 100 becomes symbol 266 (base 13) with offset 1 in one bit, then
    // distance symbol 13 (base 97) with offset 3 in five bits.
    const int l = bucketOf(lengthBase, t.value), d = bucketOf(distanceBase, t.distance);
    literals.put(w, 257 + l);
    w.bits(std::uint32_t(t.value - lengthBase[std::size_t(l)]), lengthExtra[std::size_t(l)]);
    distances.put(w, d);
    w.bits(std::uint32_t(t.distance - distanceBase[std::size_t(d)]), distanceExtra[std::size_t(d)]);
  }
  literals.put(w, endOfBlock);
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
  constexpr std::uint32_t mod = 65521;
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    a = (a + byte) % mod;
    // `b` sums the running values of `a`, which makes the checksum depend on byte order. Reducing
    // at each byte keeps both sums far from overflow.
    b = (b + a) % mod;
  }
  return b << 16 | a;
}
}  // namespace

std::string zlibStream(const std::vector<std::uint8_t>& data) {
  std::string out{char(0x78), char(0x01)};  // deflate with a 32K window, no dictionary
  BitWriter w(out);
  writeBlock(w, tokens(data));
  w.flush();
  const std::uint32_t check = adler32(data);
  // Most significant byte first, unlike the bit order within the block.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char((check >> shift) & 0xFFu));
  return out;
}

}  // namespace lw
