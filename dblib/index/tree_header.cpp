/*
 * Checks whether a tree header slot is still in its all-zero, never-initialised state.
 */
#include "dblib/index/tree_header.h"

#include <cstring>

int TreeHeader::IsBlank() const {
  static const unsigned char kZero[DB_TREE_HEADER_SIZE] = {};
  return std::memcmp(this, kZero, DB_TREE_HEADER_SIZE) == 0 ? 1 : 0;
}
