// Windows-1252, the code page of the texts in project files.

#include <string>

#include <gtest/gtest.h>

#include "engine/Cp1252.h"

namespace {

TEST(Cp1252, ConvertsBothWaysAndRefusesForeignCharacters) {
    EXPECT_EQ(Cp1252ToUtf8("Caf\xE9 \x80\x39\x39"), "Café €99");
    EXPECT_EQ(Utf8ToCp1252("Café €99 “q”"), std::string("Caf\xE9 \x80\x39\x39 \x93q\x94"));
    // Every byte survives a round trip, the five undefined ones included.
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += char(b);
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_FALSE(Utf8ToCp1252("Zürich Ω")); // Greek omega has no form
    EXPECT_FALSE(Utf8ToCp1252("\xC3"));     // broken UTF-8
    EXPECT_FALSE(Utf8ToCp1252("\xE2\x82"));
}

} // namespace
