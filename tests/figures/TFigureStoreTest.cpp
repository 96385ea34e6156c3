/*
 * Tests TFigureStore ownership. Add and Insert take unique_ptrs and return references, Take gives
 * a figure back to the caller by index or pointer, and Reorder accepts only a permutation of the
 * figures it holds. The store frees what it still holds when destroyed. CountedFigure's shared
 * counter shows which figures are alive at each point.
 */
#include "figures/TFigureStore.h"
#include "TestFigures.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Copies the store's iteration order into a vector for comparison.
std::vector<TFigure*> Order(const TFigureStore& store) {
    return {store.begin(), store.end()};
}

TEST(TFigureStore, TakeHandsOwnershipBackAndTheStoreFreesTheRest) {
    int alive = 0;
    std::unique_ptr<TFigure> first, last;
    {
        TFigureStore store;
        TFigure& b = store.Add(std::make_unique<CountedFigure>(alive));
        TFigure& c = store.Add(std::make_unique<CountedFigure>(alive));
        TFigure& a = store.Insert(0, std::make_unique<CountedFigure>(alive));
        EXPECT_EQ(Order(store), (std::vector<TFigure*>{&a, &b, &c}));
        // Refused figures are freed, not leaked.
        EXPECT_THROW(store.Insert(4, std::make_unique<CountedFigure>(alive)), std::out_of_range);
        EXPECT_THROW(store.Add(nullptr), std::invalid_argument);
        EXPECT_EQ(alive, 3);

        first = store.Take(0);
        last = store.Take(&c);
        EXPECT_EQ(first.get(), &a);
        EXPECT_EQ(last.get(), &c);
        // Taking a figure the store no longer holds returns null instead of throwing.
        EXPECT_EQ(store.Take(&c), nullptr); // no longer held
        EXPECT_EQ(Order(store), std::vector<TFigure*>{&b});
    }
    EXPECT_EQ(alive, 2); // the store freed b; a and c are the caller's
}

TEST(TFigureStore, ReorderAcceptsOnlyTheSameFigures) {
    int alive = 0;
    TFigureStore store;
    TFigure* a = &store.Add(std::make_unique<CountedFigure>(alive));
    TFigure* b = &store.Add(std::make_unique<CountedFigure>(alive));
    TFigure* c = &store.Add(std::make_unique<CountedFigure>(alive));
    CountedFigure stranger(alive);
    // The refused orders have too few figures, a duplicate, a figure the store does not hold, or
    // too many figures. After each throw, the order must be unchanged.
    const std::vector<TFigure*> refused[] = {{a, b}, {a, b, b}, {a, b, &stranger}, {a, b, c, c}};
    for (const auto& order : refused) {
        EXPECT_THROW(store.Reorder(order), std::invalid_argument);
        EXPECT_EQ(Order(store), (std::vector<TFigure*>{a, b, c}));
    }
    store.Reorder({c, a, b});
    EXPECT_EQ(Order(store), (std::vector<TFigure*>{c, a, b}));
}

} // namespace
