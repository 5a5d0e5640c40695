// Random insertions and deletions checked against std::set, with every
// invariant of the stored tree walked after each step. Seeded from the test
// framework (--gtest_random_seed=N replays a run).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dblib/engine/db_errors.h"
#include "dblib/index/index_tree.h"
#include "index_test_util.h"
#include "support/temp_dir.h"

namespace {

std::string Fold(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A name from a small universe, in random letter case.
std::string RandomName(std::mt19937& rng, int universe) {
  std::string name = "Item " + std::to_string(std::uniform_int_distribution<int>(0, universe - 1)(rng));
  for (char& c : name) {
    if (rng() % 2) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return name;
}

class ModelTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    seed_ = static_cast<unsigned>(testing::UnitTest::GetInstance()->random_seed()) * 7919u +
            static_cast<unsigned>(GetParam());
    rng_.seed(seed_);
    tree_ = std::make_unique<IndexTree>(&key_, GetParam(), -1);
    ASSERT_EQ(tree_->Create(dir_.File("model.qix").c_str(), 1), DB_ERR_NONE);
    observer_ = std::make_unique<IndexTree>(&key_, 29, -1);
    ASSERT_EQ(observer_->Open(dir_.File("model.qix").c_str(), DB_OPEN_READ_ONLY), DB_ERR_NONE);
  }

  // A second, read-only handle on the file must find what the model has
  // after every flushed change (nothing it kept from before may answer),
  // and now and then walk the same keys (a walk stops at an empty node, so
  // not after removals without rebalancing).
  void CheckObserver(const std::string& name, int step, bool walk) {
    NameKey key(Fold(name));
    NameKey scratch;
    const int expected = model_.count(Fold(name)) != 0 ? 1 : 0;
    ASSERT_EQ(observer_->Find(key, scratch, 1), expected) << name << " at step " << step;
    ASSERT_EQ(static_cast<std::size_t>(observer_->KeyCount()), model_.size()) << step;
    if (walk && step % 100 == 99) {
      ASSERT_EQ(WalkForward(*observer_), ModelKeys()) << step;
    }
  }

  // Stored names in key order, as the model has them.
  std::vector<std::string> ModelKeys() const {
    std::vector<std::string> out;
    for (const auto& [folded, stored] : model_) out.push_back(stored);
    return out;
  }

  void Reopen() {
    ASSERT_EQ(tree_->Close(), DB_ERR_NONE);
    tree_ = std::make_unique<IndexTree>(&key_, 29, -1);
    ASSERT_EQ(tree_->Open(dir_.File("model.qix").c_str(), 1), DB_ERR_NONE);
  }

  unsigned seed_ = 0;
  std::mt19937 rng_;
  TempDir dir_;
  NameKey key_;
  NameKey scratch_;
  std::unique_ptr<IndexTree> tree_;
  std::unique_ptr<IndexTree> observer_;
  std::map<std::string, std::string> model_;  // folded name -> stored name
};

TEST_P(ModelTest, InsertDeleteAgainstSet) {
  SCOPED_TRACE(testing::Message() << "order " << GetParam() << ", replay with --gtest_random_seed="
                                  << testing::UnitTest::GetInstance()->random_seed());
  constexpr int kSteps = 1500;
  constexpr int kUniverse = 300;
  for (int step = 0; step < kSteps; ++step) {
    // Grow first, then hover around a steady size.
    const bool insert = rng_() % 100 < (step < kSteps / 3 ? 75u : 50u);
    const std::string name = RandomName(rng_, kUniverse);
    const std::string folded = Fold(name);
    const bool present = model_.count(folded) != 0;
    key_.Set(name, step);
    if (insert) {
      const int done = tree_->Insert(key_, scratch_, 1);
      ASSERT_EQ(done, present ? 0 : 1) << "insert " << name << " at step " << step;
      if (present) {
        ASSERT_EQ(tree_->GetError(), DB_ERR_DUPLICATE);
      }
      if (!present) model_[folded] = name;
    } else {
      const int done = tree_->Delete(key_, scratch_, 1);
      ASSERT_EQ(done, present ? 1 : 0) << "delete " << name << " at step " << step;
      if (!present) {
        ASSERT_EQ(tree_->GetError(), DB_ERR_NOT_FOUND);
      }
      model_.erase(folded);
    }
    const TreeCheck check = CheckTree(*tree_);
    ASSERT_EQ(check.problem, "") << "after step " << step;
    ASSERT_EQ(check.keys, ModelKeys()) << "after step " << step;
    CheckObserver(name, step, true);
    // The writer's own walk, after its own changes, and a find of the key
    // just changed.
    if (step % 50 == 49) {
      ASSERT_EQ(WalkForward(*tree_), ModelKeys()) << step;
    }
    key_.Set(folded);
    ASSERT_EQ(tree_->Find(key_, scratch_, 0), model_.count(folded) != 0 ? 1 : 0) << step;

    if (step % 250 == 249) {
      Reopen();
      const std::vector<std::string> keys = ModelKeys();
      ASSERT_EQ(WalkForward(*tree_), keys);
      ASSERT_EQ(WalkBackward(*tree_), std::vector<std::string>(keys.rbegin(), keys.rend()));
      for (const auto& [folded, stored] : model_) {
        key_.Set(folded);
        ASSERT_EQ(tree_->Find(key_, scratch_, 1), 1) << folded;
        ASSERT_EQ(key_.Name(), stored);
      }
    }
  }
}

TEST_P(ModelTest, PlainRemovalsMixedIn) {
  SCOPED_TRACE(testing::Message() << "order " << GetParam() << ", replay with --gtest_random_seed="
                                  << testing::UnitTest::GetInstance()->random_seed());
  constexpr int kSteps = 1200;
  constexpr int kUniverse = 200;
  const CheckOptions options{.allowEmptyNodes = true};
  for (int step = 0; step < kSteps; ++step) {
    const unsigned roll = rng_() % 100;
    const std::string name = RandomName(rng_, kUniverse);
    const std::string folded = Fold(name);
    const bool present = model_.count(folded) != 0;
    key_.Set(name);
    int done;
    if (roll < 55) {
      done = tree_->Insert(key_, scratch_, 1);
      if (!present) model_[folded] = name;
      ASSERT_EQ(done, present ? 0 : 1) << "insert " << name << " at step " << step;
    } else {
      done = roll < 80 ? tree_->DeleteNoRebalance(key_, scratch_, 1)
                       : tree_->Delete(key_, scratch_, 1);
      model_.erase(folded);
      ASSERT_EQ(done, present ? 1 : 0) << "delete " << name << " at step " << step;
    }
    const TreeCheck check = CheckTree(*tree_, options);
    ASSERT_EQ(check.problem, "") << "after step " << step;
    ASSERT_EQ(check.keys, ModelKeys()) << "after step " << step;
    CheckObserver(name, step, false);
  }
  for (int n = 0; n < kUniverse; ++n) {
    const std::string folded = "item " + std::to_string(n);
    key_.Set(folded);
    ASSERT_EQ(tree_->Find(key_, scratch_, 1), model_.count(folded) != 0 ? 1 : 0) << folded;
  }
}

INSTANTIATE_TEST_SUITE_P(Orders, ModelTest, testing::Values(3, 5, 6, 7, 8, 29));

}  // namespace
