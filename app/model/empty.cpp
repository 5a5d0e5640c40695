// Keeps the library non-empty before its first unit exists.
