#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Json.h"

namespace {

struct Record {
    int Score = 0;
    std::string Name = "none";
    std::vector<int> Cards;
    bool Open = false;
};
KLONDIKE_JSON_RECORD(Record, Score, Name, Cards, Open)

TEST(JsonTest, MembersComeOutInDeclarationOrder) {
    Record r{90, "Level 7", {51, 0, 12}, true};
    EXPECT_EQ(plat::toJson(r), R"({"Score":90,"Name":"Level 7","Cards":[51,0,12],"Open":true})");
    auto back = plat::fromJson<Record>(plat::toJson(r));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Score, 90);
    EXPECT_EQ(back->Name, "Level 7");
    EXPECT_EQ(back->Cards, (std::vector<int>{51, 0, 12}));
    EXPECT_TRUE(back->Open);
}

TEST(JsonTest, ReadingIsDefensive) {
    struct Case {
        const char* text;
        bool record;
        int score;
        std::string name;
    };
    const Case cases[] = {
        {R"({"Extra":1,"Score":5})", true, 5, "none"},     // unknown ignored, missing kept
        {R"({"Score":"five","Name":"x"})", true, 0, "x"},  // mistyped keeps its default
        {R"({"Cards":[1,"a"],"Score":2})", true, 2, "none"},
        {R"({})", true, 0, "none"},
        {R"({"Score":5)", false, 0, ""},  // malformed: no record
        {R"([1,2])", false, 0, ""},
        {"", false, 0, ""},
        {"null", false, 0, ""},
        {"\xff\xfe", false, 0, ""},
    };
    for (const Case& c : cases) {
        auto r = plat::fromJson<Record>(c.text);
        ASSERT_EQ(r.has_value(), c.record) << c.text;
        if (!r) continue;
        EXPECT_EQ(r->Score, c.score) << c.text;
        EXPECT_EQ(r->Name, c.name) << c.text;
        EXPECT_TRUE(r->Cards.empty()) << c.text;
    }
}

}  // namespace
