// A writer and a read-only observer on one index file. The observer may
// keep nothing but the header between calls: an insert and a delete by the
// writer can change inner nodes and leave the stored tree header byte for
// byte as it was, so only nodes read afresh give right answers. Rounds are
// seeded from the test framework (--gtest_random_seed=N replays a run).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "index_test_util.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

constexpr int kHeaderAt = 40;

class ObserverTest : public testing::Test {
 protected:
  std::string Path() const { return dir_.File("observed.qix"); }

  std::unique_ptr<IndexTree> OpenTree(int mode) {
    auto tree = std::make_unique<IndexTree>(&key_, 7, -1);
    EXPECT_EQ(tree->Open(Path().c_str(), mode), DB_ERR_NONE);
    return tree;
  }

  void CreateWith(const std::set<int>& keys) {
    IndexTree tree(&key_, 7, -1);
    ASSERT_EQ(tree.Create(Path().c_str(), 1), DB_ERR_NONE);
    for (const int k : keys) {
      key_.Set(KeyName(k), k);
      ASSERT_EQ(tree.Insert(key_, scratch_, 1), 1) << k;
    }
  }

  // Everything the observer answers must match the stored keys, and what a
  // handle opened now answers.
  void ExpectObserverSees(IndexTree& observer, const std::set<int>& stored,
                          const std::set<int>& gone, const std::string& when) {
    SCOPED_TRACE(when);
    for (const int k : stored) {
      key_.Set(KeyName(k));
      ASSERT_EQ(observer.Find(key_, scratch_, 1), 1) << "stored key " << k << " missed";
      ASSERT_EQ(key_.Address(), k) << "stale entry for " << k;
    }
    for (const int k : gone) {
      key_.Set(KeyName(k));
      ASSERT_EQ(observer.Find(key_, scratch_, 1), 0) << "deleted key " << k << " found";
      ASSERT_EQ(observer.GetError(), DB_ERR_NOT_FOUND);
    }
    std::vector<std::string> expected;
    for (const int k : stored) expected.push_back(KeyName(k));
    ASSERT_EQ(WalkForward(observer), expected);
    ASSERT_EQ(WalkBackward(observer), std::vector<std::string>(expected.rbegin(), expected.rend()));
    auto fresh = OpenTree(DB_OPEN_READ_ONLY);
    ASSERT_EQ(WalkForward(*fresh), expected);
  }

  TempDir dir_;
  NameKey key_;
  NameKey scratch_;
};

// A key inserted, then a key deleted.
struct Swap {
  int in;
  int out;
};

// One round of the writer's changes, worked out on the model alone (so the
// observer's side can follow a writer in another process): `pairs` inserts
// of absent keys, each followed by a delete of a stored key. The key count
// comes back to where it was.
std::vector<Swap> PlanRound(std::mt19937& rng, int universe, int pairs, std::set<int>& stored,
                            std::set<int>& gone) {
  std::vector<Swap> plan;
  for (int p = 0; p < pairs; ++p) {
    int in;
    do {
      in = std::uniform_int_distribution<int>(0, universe - 1)(rng);
    } while (stored.count(in) != 0);
    stored.insert(in);
    gone.erase(in);
    auto it = stored.begin();
    std::advance(it, std::uniform_int_distribution<int>(0, static_cast<int>(stored.size()) - 1)(rng));
    const int out = *it;
    stored.erase(it);
    gone.insert(out);
    plan.push_back({in, out});
  }
  return plan;
}

// Carries a round out, each change flushed.
void WriterRound(IndexTree& writer, const std::vector<Swap>& plan) {
  NameKey key;
  NameKey scratch;
  for (const Swap& s : plan) {
    key.Set(KeyName(s.in), s.in);
    ASSERT_EQ(writer.Insert(key, scratch, 1), 1);
    key.Set(KeyName(s.out));
    ASSERT_EQ(writer.Delete(key, scratch, 1), 1);
  }
}

TEST_F(ObserverTest, InsertAndDeleteThatLeaveTheHeaderAsItWas) {
  std::set<int> stored;
  for (int k = 10; k <= 310; k += 10) stored.insert(k);
  CreateWith(stored);
  auto writer = OpenTree(DB_OPEN_READ_WRITE);
  auto observer = OpenTree(DB_OPEN_READ_ONLY);
  ExpectObserverSees(*observer, stored, {}, "before");

  const Bytes before = Slice(ReadFileBytes(Path()), kHeaderAt, DB_TREE_HEADER_SIZE);
  key_.Set(KeyName(161), 161);
  ASSERT_EQ(writer->Insert(key_, scratch_, 1), 1);
  key_.Set(KeyName(160));
  ASSERT_EQ(writer->Delete(key_, scratch_, 1), 1);
  ASSERT_EQ(Slice(ReadFileBytes(Path()), kHeaderAt, DB_TREE_HEADER_SIZE), before);

  stored.insert(161);
  stored.erase(160);
  ExpectObserverSees(*observer, stored, {160}, "after");
}

// universe, starting keys, rounds, most pairs a round.
struct RandomCase {
  int universe;
  int start;
  int rounds;
  int maxPairs;
};

class ObserverRandomTest : public ObserverTest,
                           public testing::WithParamInterface<RandomCase> {
 protected:
  void SetUp() override {
    seed_ = static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed()) * 31u +
            static_cast<unsigned>(GetParam().start);
    std::mt19937 rng(seed_);
    while (static_cast<int>(stored_.size()) < GetParam().start) {
      stored_.insert(std::uniform_int_distribution<int>(0, GetParam().universe - 1)(rng));
    }
    CreateWith(stored_);
  }

  unsigned seed_ = 0;
  std::set<int> stored_;
  std::set<int> gone_;
};

TEST_P(ObserverRandomTest, OneProcess) {
  SCOPED_TRACE(testing::Message() << "replay with --gtest_random_seed="
                                  << testing::UnitTest::GetInstance()->random_seed());
  const RandomCase c = GetParam();
  std::mt19937 rng(seed_ + 1);
  auto writer = OpenTree(DB_OPEN_READ_WRITE);
  auto observer = OpenTree(DB_OPEN_READ_ONLY);
  ExpectObserverSees(*observer, stored_, gone_, "start");
  for (int round = 0; round < c.rounds; ++round) {
    const int pairs = std::uniform_int_distribution<int>(1, c.maxPairs)(rng);
    WriterRound(*writer, PlanRound(rng, c.universe, pairs, stored_, gone_));
    ExpectObserverSees(*observer, stored_, gone_, "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

// The writer is another process; each round it changes the file and
// reports through a pipe, then waits for the observer's turn to end.
TEST_P(ObserverRandomTest, TwoProcesses) {
  SCOPED_TRACE(testing::Message() << "replay with --gtest_random_seed="
                                  << testing::UnitTest::GetInstance()->random_seed());
  const RandomCase c = GetParam();
  int toParent[2];
  int toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    close(toParent[0]);
    close(toChild[1]);
    std::mt19937 rng(seed_ + 1);
    std::set<int> stored = stored_;
    std::set<int> gone;
    int ok = 1;
    {
      NameKey key;
      IndexTree writer(&key, 7, -1);
      ok = writer.Open(Path().c_str(), DB_OPEN_READ_WRITE) == DB_ERR_NONE;
      char go = 0;
      for (int round = 0; ok && round < c.rounds; ++round) {
        if (read(toChild[0], &go, 1) != 1) break;
        const int pairs = std::uniform_int_distribution<int>(1, c.maxPairs)(rng);
        WriterRound(writer, PlanRound(rng, c.universe, pairs, stored, gone));
        ok = !testing::Test::HasFailure();
        const char done = ok ? 'y' : 'n';
        if (write(toParent[1], &done, 1) != 1) break;
      }
    }
    _exit(ok ? 0 : 1);
  }
  close(toParent[1]);
  close(toChild[0]);

  // The parent follows the same random rounds to know what the writer did.
  std::mt19937 rng(seed_ + 1);
  auto observer = OpenTree(DB_OPEN_READ_ONLY);
  for (int round = 0; round < c.rounds && !HasFatalFailure(); ++round) {
    const char go = 'g';
    ASSERT_EQ(write(toChild[1], &go, 1), 1);
    char done = 0;
    ASSERT_EQ(read(toParent[0], &done, 1), 1);
    ASSERT_EQ(done, 'y') << "the writer failed in round " << round;
    const int pairs = std::uniform_int_distribution<int>(1, c.maxPairs)(rng);
    PlanRound(rng, c.universe, pairs, stored_, gone_);  // what the writer did
    ExpectObserverSees(*observer, stored_, gone_, "round " + std::to_string(round));
  }
  close(toChild[1]);
  close(toParent[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ObserverRandomTest,
                         testing::Values(RandomCase{200, 60, 40, 6}, RandomCase{1000, 250, 30, 3},
                                         RandomCase{2000, 600, 20, 6}));

}  // namespace
