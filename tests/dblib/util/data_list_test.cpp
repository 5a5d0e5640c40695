/*
 * Exercises DataList, a doubly linked list of untyped data pointers, along with the StringListNode
 * that carries its own text. Each element is an address in a fixed array of letters, so Walk can
 * read any list back as a short string while it checks both link directions and the end pointers.
 * The table cases each start from a fresh "abcd" list. The other tests cover unlinking a node and
 * linking it into another list, what removal hands back, the MakeNode and DestroyNode overrides,
 * and a seeded random run checked against a std::deque.
 */
#include "dblib/util/data_list.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Elements are single characters, so a list reads as a short text.
char kElements[] = "abcdefghij";
// Only 'a' to 'j' map to the ten letters; E('c') is &kElements[2], and Of reads 'c' back from it.
void* E(char c) { return &kElements[c - 'a']; }
// Assumes the node's data was made by E; any other data pointer is read as if it were a char.
char Of(const DataListNode* node) { return *static_cast<const char*>(node->data); }

// Walks the list both ways, checks the end links, and returns the forward
// text; a backward walk that disagrees is a failure.
std::string Walk(const DataList& list) {
  std::string forward;
  std::string backward;
  if (list.Head() != nullptr) {
    EXPECT_EQ(list.Head()->prev, nullptr);
  }
  if (list.Tail() != nullptr) {
    EXPECT_EQ(list.Tail()->next, nullptr);
  }
  // The 100000 cap stops a walk caught in a cycle of links, so a broken list fails the comparison
  // below instead of hanging.
  for (const DataListNode* n = list.Head(); n != nullptr && forward.size() < 100000; n = n->next) {
    forward += Of(n);
  }
  for (const DataListNode* n = list.Tail(); n != nullptr && backward.size() < 100000; n = n->prev) {
    // Prepending while going from tail to head rebuilds the forward reading order, so the two
    // strings compare directly.
    backward.insert(backward.begin(), Of(n));
  }
  EXPECT_EQ(forward, backward) << "the prev links disagree with the next links";
  // IsEmpty reports through an int, 1 for empty and 0 otherwise.
  EXPECT_EQ(list.IsEmpty(), forward.empty() ? 1 : 0);
  // Both ends must be null together or set together; one without the other means the end pointers
  // are out of step.
  EXPECT_EQ(list.Head() == nullptr, list.Tail() == nullptr);
  return forward;
}

// Returns the first node holding c, or null; with repeated letters a later match is never reached.
DataListNode* Find(const DataList& list, char c) {
  for (DataListNode* n = list.Head(); n != nullptr; n = n->next) {
    if (Of(n) == c) return n;
  }
  return nullptr;
}

// A list filled with "abcd", then one operation.
struct SequenceCase {
  // Shown in the failure trace through SCOPED_TRACE.
  const char* name;
  // Runs on a list that already holds "abcd".
  std::function<void(DataList&)> op;
  // The forward text Walk must return after op.
  std::string expected;
};

TEST(DataListTest, OperationTable) {
  const SequenceCase cases[] = {
      {"as filled", [](DataList&) {}, "abcd"},
      {"add at the head", [](DataList& l) { l.AddHead(E('e')); }, "eabcd"},
      {"insert after the tail becomes the tail",
       [](DataList& l) {
         // InsertAfter returns the new node, which must now be the list's tail.
         DataListNode* node = l.InsertAfter(l.Tail(), E('e'));
         EXPECT_EQ(node, l.Tail());
       },
       "abcde"},
      {"insert before the head becomes the head",
       [](DataList& l) {
         DataListNode* node = l.InsertBefore(l.Head(), E('e'));
         EXPECT_EQ(node, l.Head());
       },
       "eabcd"},
      {"insert after an inner node", [](DataList& l) { l.InsertAfter(Find(l, 'b'), E('e')); },
       "abecd"},
      {"insert before an inner node", [](DataList& l) { l.InsertBefore(Find(l, 'c'), E('e')); },
       "abecd"},
      {"remove the head", [](DataList& l) { EXPECT_EQ(l.RemoveHead(), E('a')); }, "bcd"},
      {"remove the tail", [](DataList& l) { EXPECT_EQ(l.RemoveTail(), E('d')); }, "abc"},
      {"remove an inner node", [](DataList& l) { EXPECT_EQ(l.Remove(Find(l, 'b')), E('b')); },
       "acd"},
      {"remove null", [](DataList& l) { EXPECT_EQ(l.Remove(nullptr), nullptr); }, "abcd"},
      {"move the head to the head", [](DataList& l) { l.MoveToHead(l.Head()); }, "abcd"},
      {"move the tail to the tail", [](DataList& l) { l.MoveToTail(l.Tail()); }, "abcd"},
      {"move the tail to the head", [](DataList& l) { l.MoveToHead(l.Tail()); }, "dabc"},
      {"move the head to the tail", [](DataList& l) { l.MoveToTail(l.Head()); }, "bcda"},
      {"move before itself", [](DataList& l) { l.MoveBefore(Find(l, 'b'), Find(l, 'b')); },
       "abcd"},
      {"move after itself", [](DataList& l) { l.MoveAfter(Find(l, 'c'), Find(l, 'c')); }, "abcd"},
      {"move the head before itself", [](DataList& l) { l.MoveBefore(l.Head(), l.Head()); },
       "abcd"},
      {"move the tail after itself", [](DataList& l) { l.MoveAfter(l.Tail(), l.Tail()); },
       "abcd"},
      {"move the tail before the head", [](DataList& l) { l.MoveBefore(l.Head(), l.Tail()); },
       "dabc"},
      {"move the head after the tail", [](DataList& l) { l.MoveAfter(l.Tail(), l.Head()); },
       "bcda"},
      {"move an inner node before its neighbour",
       [](DataList& l) { l.MoveBefore(Find(l, 'b'), Find(l, 'c')); }, "acbd"},
      {"move an inner node after its neighbour",
       [](DataList& l) { l.MoveAfter(Find(l, 'c'), Find(l, 'b')); }, "acbd"},
      {"clear", [](DataList& l) { l.Clear(); }, ""},
  };
  // Each case gets its own list, so an operation that breaks the links cannot spoil the cases
  // after it.
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    DataList list;
    // AddTail returns the new node; a null return ends this case before op runs on a short list.
    for (char ch : std::string("abcd")) ASSERT_NE(list.AddTail(E(ch)), nullptr);
    c.op(list);
    EXPECT_EQ(Walk(list), c.expected);
  }
}

TEST(DataListTest, RemovingTheOnlyNodeEmptiesTheList) {
  DataList list;
  DataListNode* only = list.AddTail(E('a'));
  // Removing the only node must null both ends.
  EXPECT_EQ(list.Remove(only), E('a'));
  EXPECT_EQ(list.Head(), nullptr);
  EXPECT_EQ(list.Tail(), nullptr);
  EXPECT_EQ(list.IsEmpty(), 1);
  // On an empty list both removals return null.
  EXPECT_EQ(list.RemoveHead(), nullptr);
  EXPECT_EQ(list.RemoveTail(), nullptr);
}

TEST(DataListTest, LinkingIntoAnEmptyListClearsTheNodesLinks) {
  DataList from;
  for (char ch : std::string("abc")) from.AddTail(E(ch));
  DataListNode* middle = Find(from, 'b');
  // Unlink takes the node out without destroying it, so it can join another list.
  from.Unlink(middle);
  // An unlinked node keeps its old links until it is linked again.
  EXPECT_EQ(Of(middle->next), 'c');
  EXPECT_EQ(Walk(from), "ac");

  DataList to;
  // Linking into an empty list resets the node's stale links, which still pointed at 'a' and 'c'
  // in the other list.
  to.LinkHead(middle);
  EXPECT_EQ(middle->next, nullptr);
  EXPECT_EQ(middle->prev, nullptr);
  EXPECT_EQ(Walk(to), "b");
  to.InsertAfter(middle, E('d'));
  EXPECT_EQ(Walk(to), "bd");
  // The first list is unaffected by the node joining the second.
  EXPECT_EQ(Walk(from), "ac");
}

TEST(DataListTest, StringNodesOwnTheirTextAndNeverHandBackFreedMemory) {
  DataList list;
  for (const char* text : {"one", "two", "three"}) {
    // The node's data points at its own text member, so the text lives and dies with the node.
    auto* node = new StringListNode(DynString(text));
    EXPECT_EQ(node->data, &node->text);
    list.LinkTail(node);
  }
  EXPECT_STREQ(static_cast<DynString*>(list.Head()->data)->Text(), "one");
  // The text went with the node; a pointer to it would dangle.
  EXPECT_EQ(list.RemoveHead(), nullptr);
  // Remove hands back null for these nodes just as RemoveHead does; one node remains, so the list
  // is not yet empty.
  EXPECT_EQ(list.Remove(list.Head()), nullptr);
  EXPECT_EQ(list.IsEmpty(), 0);
  list.ClearAndDelete();  // would free the node's own member if handed back
  EXPECT_EQ(list.IsEmpty(), 1);
}

TEST(DataListTest, ClearAndDeleteReleasesSeparateElements) {
  DataList list;
  for (int i = 0; i < 3; ++i) {
    // The elements come from malloc, the kind of separate allocation ClearAndDelete is expected to
    // release.
    void* element = std::malloc(16);
    ASSERT_NE(element, nullptr);
    std::memset(element, 0, 16);
    list.AddTail(element);
  }
  // A null element sits among them, and ClearAndDelete must still empty the list.
  list.AddTail(nullptr);
  list.ClearAndDelete();  // the leak checker reports any element left behind
  EXPECT_EQ(list.IsEmpty(), 1);
}

// A derived list whose nodes are made and destroyed by its own overrides.
class CountingList : public DataList {
 public:
  // Clearing here sends each node through this class's DestroyNode; from the base destructor,
  // virtual calls reach only the base versions.
  ~CountingList() override { Clear(); }
  DataListNode* MakeNode(void* data) override {
    ++made;
    return DataList::MakeNode(data);
  }
  void* DestroyNode(DataListNode* node) override {
    // Only real nodes are counted.
    if (node != nullptr) ++destroyed;
    return DataList::DestroyNode(node);
  }
  int made = 0;
  int destroyed = 0;
};

TEST(DataListTest, NodesAreMadeAndDestroyedThroughTheVirtuals) {
  CountingList list;
  list.AddTail(E('a'));
  list.AddHead(E('b'));
  list.InsertAfter(list.Head(), E('c'));
  list.InsertBefore(list.Tail(), E('d'));
  // All four insert paths create their node through MakeNode.
  EXPECT_EQ(list.made, 4);
  EXPECT_EQ(Walk(list), "bcda");
  list.RemoveHead();
  list.Clear();
  // One node from RemoveHead plus three from Clear gives 4.
  EXPECT_EQ(list.destroyed, 4);
}

// Replayable random moves and removals against a std::deque model.
TEST(DataListTest, RandomOperationsMatchAModel) {
  // Seeded from gtest's random seed, so a failing run can be replayed with the same seed.
  std::mt19937 rng(::testing::UnitTest::GetInstance()->random_seed());
  // Gives 0 to n-1; n is never zero here, because the model is non-empty past the first branch.
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  DataList list;
  std::deque<char> model;
  // Walks i links from the head; i stays below model.size(), which matches the list length while
  // the two agree.
  auto nodeAt = [&](std::size_t i) {
    DataListNode* n = list.Head();
    while (i-- > 0) n = n->next;
    return n;
  };
  for (int step = 0; step < 2000; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const char fresh = static_cast<char>('a' + pick(10));
    // An empty list has no node to insert at or move, so this step just adds one element.
    if (model.empty()) {
      list.AddTail(E(fresh));
      model.push_back(fresh);
      continue;
    }
    const std::size_t i = pick(model.size());
    const std::size_t j = pick(model.size());
    // Taken before the model changes, because the erase below would shift it.
    const char moved = model[i];
    switch (pick(7)) {
      case 0:
        list.InsertAfter(nodeAt(i), E(fresh));
        model.insert(model.begin() + static_cast<long>(i) + 1, fresh);
        break;
      case 1:
        list.InsertBefore(nodeAt(i), E(fresh));
        model.insert(model.begin() + static_cast<long>(i), fresh);
        break;
      case 2:
        EXPECT_EQ(list.Remove(nodeAt(i)), E(moved));
        model.erase(model.begin() + static_cast<long>(i));
        break;
      case 3:
        list.MoveToHead(nodeAt(i));
        model.erase(model.begin() + static_cast<long>(i));
        model.push_front(moved);
        break;
      case 4:
        list.MoveToTail(nodeAt(i));
        model.erase(model.begin() + static_cast<long>(i));
        model.push_back(moved);
        break;
      case 5: {
        DataListNode* node = nodeAt(i);
        DataListNode* at = nodeAt(j);
        list.MoveBefore(at, node);
        // Moving a node before itself leaves the order unchanged, as the table cases show, so the
        // model is left alone.
        if (i != j) {
          model.erase(model.begin() + static_cast<long>(i));
          // Erasing at i shifts later positions left by one: in "abcd", moving 'a' (i=0) before
          // 'd' (j=3) leaves "bcd" with 'd' at 2, giving "bcad".
          const std::size_t k = j > i ? j - 1 : j;
          model.insert(model.begin() + static_cast<long>(k), moved);
        }
        break;
      }
      default: {
        DataListNode* node = nodeAt(i);
        DataListNode* at = nodeAt(j);
        list.MoveAfter(at, node);
        if (i != j) {
          model.erase(model.begin() + static_cast<long>(i));
          const std::size_t k = j > i ? j - 1 : j;
          // The element goes one past the shifted anchor: moving 'a' after 'c' (j=2) in "abcd"
          // gives k=1, and inserting at 2 in "bcd" gives "bcad".
          model.insert(model.begin() + static_cast<long>(k) + 1, moved);
        }
        break;
      }
    }
    // The test stops at the first step that disagrees, since every later step would compare
    // against a wrong model.
    ASSERT_EQ(Walk(list), std::string(model.begin(), model.end()));
  }
}

}  // namespace
