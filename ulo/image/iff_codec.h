// ByteRun1, the run-length scheme of IFF pictures: decoder for the reader, encoder for the writers.
#ifndef ULO_IMAGE_IFF_CODEC_H
#define ULO_IMAGE_IFF_CODEC_H

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

namespace ulo_img {

// Fills dst with n decoded bytes; bytes a packet has past n are read and dropped. False when the
// file ends first (what was decoded stays).
bool byterun1_decode(FILE* f, unsigned char* dst, size_t n);
// Appends the ByteRun1 coding of n bytes to out.
void byterun1_encode(const unsigned char* src, size_t n, std::vector<unsigned char>& out);

}  // namespace ulo_img

#endif
