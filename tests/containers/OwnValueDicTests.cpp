/*
 * Checks a dictionary that owns its values, using a value type that counts its living instances.
 * Each way a value can leave the dictionary is matched against that count: freed on removal,
 * replacement, clearing and destruction, but handed over alive by Extract. The second test also
 * fixes the enumeration order and how the lookups treat a missing key.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vornalgo/containers/OwnValueDic.h"

namespace vornalgo {
namespace {

// A value that counts how many of its kind are alive.
struct TTracked {
    // The default of -1 marks a value the dictionary created by itself, as Ensure does for a new
    // key.
    explicit TTracked(int value = -1) : Value(value) { ++Alive; }
    ~TTracked() { --Alive; }
    // Without copies, the number alive equals the number of objects really owned somewhere.
    TTracked(const TTracked&) = delete;
    TTracked& operator=(const TTracked&) = delete;
    int Value;
    static int Alive;
};
int TTracked::Alive = 0;

class OwnValueDic : public ::testing::Test {
protected:
    void SetUp() override { TTracked::Alive = 0; }
    // Runs after the locals of the test body are gone, so it also catches values leaked by the
    // destructor.
    void TearDown() override { EXPECT_EQ(TTracked::Alive, 0); }
};

TEST_F(OwnValueDic, FreesValuesOnRemoveReplaceClearAndDestruction) {
    {
        TOwnValueDic<std::string, TTracked> dic;
        for (int i = 0; i < 4; ++i) {
            std::string key = "k";
            key += std::to_string(i);
            dic.Add(key, std::make_unique<TTracked>(i));
        }
        EXPECT_EQ(TTracked::Alive, 4);
        EXPECT_TRUE(dic.Remove("k1"));
        EXPECT_EQ(TTracked::Alive, 3);
        EXPECT_FALSE(dic.Remove("k1"));
        dic.AddOrSetValue("k2", std::make_unique<TTracked>(20));
        // One value came and the one it replaced was freed, so the count stays at 3.
        EXPECT_EQ(TTracked::Alive, 3);
        EXPECT_EQ(dic["k2"].Value, 20);
        // The refused value 99 must be freed as well, while the entry already under the key stays.
        EXPECT_THROW(dic.Add("k0", std::make_unique<TTracked>(99)), ERangeError);
        EXPECT_EQ(TTracked::Alive, 3);
        EXPECT_EQ(dic["k0"].Value, 0);
        dic.Clear();
        EXPECT_EQ(TTracked::Alive, 0);
        dic.Add("again", std::make_unique<TTracked>(5));
    }
    EXPECT_EQ(TTracked::Alive, 0);
}

TEST_F(OwnValueDic, LooksUpExtractsAndEnumeratesInInsertionOrder) {
    // Only the addresses serve as keys; the integers are never read.
    int entities[3];
    TOwnValueDic<const void*, TTracked> dic;
    // The order 2, 0, 1 differs from the address order, so a container sorted by key would fail
    // below.
    for (int i : {2, 0, 1}) dic.Add(&entities[i], std::make_unique<TTracked>(i));

    std::vector<int> order;
    for (const auto& entry : dic) order.push_back(entry.Value->Value);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));

    TTracked* found = nullptr;
    EXPECT_TRUE(dic.TryGetValue(&entities[0], found));
    EXPECT_EQ(found->Value, 0);
    int other = 0;
    TTracked* untouched = found;
    EXPECT_FALSE(dic.TryGetValue(&other, untouched));
    // A failed lookup leaves the output argument as it was instead of setting it to null.
    EXPECT_EQ(untouched, found);
    EXPECT_EQ(dic.Lookup(&other), nullptr);
    EXPECT_THROW((void)dic[&other], ERangeError);

    // Ensure finds a present value and adds a default one last for a new key.
    EXPECT_EQ(&dic.Ensure(&entities[0]), found);
    EXPECT_EQ(dic.Ensure(&other).Value, -1);
    order.clear();
    for (const auto& entry : dic) order.push_back(entry.Value->Value);
    EXPECT_EQ(order, (std::vector<int>{2, 0, 1, -1}));
    EXPECT_TRUE(dic.Remove(&other));

    std::unique_ptr<TTracked> taken = dic.Extract(&entities[2]);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->Value, 2);
    EXPECT_EQ(dic.Count(), 2);
    // The dictionary holds two values and taken holds the third.
    EXPECT_EQ(TTracked::Alive, 3);
    EXPECT_EQ(dic.Extract(&entities[2]), nullptr);
}

}  // namespace
}  // namespace vornalgo
