/*
 * Tests TParadoxRecordStore, which keeps fixed-size records, four bytes here, each under a place
 * number together with a block number. Places increase with each Add and are not given again, even
 * after Clear, so an old place can never name a newer record. Shared() hands out the bytes as they
 * were, unaffected by later edits, Adds or Clear.
 */
#include "platform/db/paradox/ParadoxRecordStore.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

// Reads four bytes from the place's pointer, matching the record size of 4 the stores here are
// built with.
QByteArray Bytes(const TParadoxRecordStore& store, uint64_t place) {
    return QByteArray(store.Bytes(place), 4);
}

TEST(ParadoxRecordStore, KeepsRecordsUnderPlacesThatAreNeverGivenTwice) {
    TParadoxRecordStore store(4);
    const uint64_t first = store.Add("abcd", 0);
    const uint64_t second = store.Add("efgh", -1);
    const uint64_t third = store.Add("ijkl", 1);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    // Two Adds after the first must not leave its bytes stale, even if the buffer has grown.
    EXPECT_EQ(Bytes(store, first), "abcd") << "a record's bytes outlast the buffer's growth";
    EXPECT_EQ(store.Block(second), -1);

    store.SetBytes(second, "EFGH");
    store.SetBlock(second, 2);
    store.Remove(first);
    EXPECT_FALSE(store.Contains(first));
    EXPECT_TRUE(store.Contains(second));
    EXPECT_EQ(Bytes(store, second), "EFGH");
    EXPECT_EQ(store.Block(second), 2);
    EXPECT_EQ(store.Count(), 2u);
    // Places lists the remaining places in increasing order, without the removed one.
    EXPECT_EQ(store.Places(), (std::vector<uint64_t>{second, third}));

    store.Clear();
    EXPECT_EQ(store.Count(), 0u);
    // After Clear no place is held: neither earlier ones, nor the next one, nor zero.
    for (uint64_t place : {first, second, third, third + 1, uint64_t{0}})
        EXPECT_FALSE(store.Contains(place)) << place;
    const uint64_t after = store.Add("mnop", 0);
    EXPECT_GT(after, third) << "a place of before the Clear would name another record";
    EXPECT_EQ(Bytes(store, after), "mnop");
    EXPECT_EQ(store.Places(), (std::vector<uint64_t>{after}));
}

TEST(ParadoxRecordStore, SharedBytesNeverChange) {
    TParadoxRecordStore store(4);
    const uint64_t first = store.Add("abcd", 0);
    const std::shared_ptr<const std::vector<char>> shared = store.Shared();
    ASSERT_EQ(store.FirstPlace(), first);
    store.SetBytes(first, "ABCD");
    // Neither the edit nor the extra record may reach the vector shared earlier.
    store.Add("efgh", 0);
    EXPECT_EQ(QByteArray(shared->data(), qsizetype(shared->size())), "abcd");
    EXPECT_EQ(Bytes(store, first), "ABCD");

    const std::shared_ptr<const std::vector<char>> before = store.Shared();
    store.Clear();
    // Two records of four bytes make the 8 bytes the earlier share still holds after Clear.
    EXPECT_EQ(before->size(), 8u) << "clearing the store keeps what it shared";
    EXPECT_EQ(store.Shared()->size(), 0u);
}

} // namespace
