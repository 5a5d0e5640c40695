// What a deleted-list walk finds at one entry (internal to the engine).

#ifndef QUILLCART_DBLIB_ENGINE_DELETED_LIST_H_
#define QUILLCART_DBLIB_ENGINE_DELETED_LIST_H_

inline constexpr int kListOk = 0;
inline constexpr int kListReadFailed = 1;  // not damage: the walk just ends
inline constexpr int kListBadCheck = 2;    // no check word
inline constexpr int kListBadStatus = 3;   // neither 'D' nor 'R'
inline constexpr int kListSelfLink = 4;    // nextDeleted names the block
inline constexpr int kListBadLength = 5;   // length too small or past the end
inline constexpr int kListBadLink = 6;     // link -1 or outside the dynamic area
inline constexpr int kListCycle = 7;       // more entries than the area can hold
inline constexpr int kListStopped = 8;     // the walk's step ended it

#endif  // QUILLCART_DBLIB_ENGINE_DELETED_LIST_H_
