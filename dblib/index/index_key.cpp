/*
 * Base key construction: child word 0, and data pointing at the caller's bytes.
 */
#include "dblib/index/index_key.h"

IndexKey::IndexKey(void* keyData) noexcept
    : child(0), data(static_cast<unsigned char*>(keyData)) {}

IndexKey::~IndexKey() = default;
