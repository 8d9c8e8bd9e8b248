/*
 * Probing a default-constructed header buffer finds no bitmap kind.
 */
#include <gtest/gtest.h>

#include "probe/ProbeBmp.h"

TEST(ProbeBmp, Placeholder) {
    HeaderBuffer header;
    ImageFacts facts;
    ProbeBmp(header, facts);
    EXPECT_EQ(facts.kind, ImageKind::None);
}
