// The SHA-256 digest of a run of bytes fed in pieces: what tells two long byte images apart without keeping either.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using Sha256Digest = std::array<uint8_t, 32>;

class CSha256 {
 public:
  CSha256();

  // Feeds the next bytes; pieces of any size give the digest of the bytes joined.
  void Add(const void* bytes, size_t count);
  // The digest of every byte fed; the object is spent afterwards (Reset starts it again).
  Sha256Digest Finish();
  void Reset();

 private:
  void Compress(const uint8_t* block);

  std::array<uint32_t, 8> m_state{};
  std::array<uint8_t, 64> m_block{};
  size_t m_blockUsed = 0;
  uint64_t m_totalBytes = 0;
};
