#include "social/chat/WordFilter.h"

#include <gtest/gtest.h>

TEST(WordFilter, RemovesTheListedWordsInOnePassEach)
{
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"你这个婊子养的", "你这个"},          // the longer entry comes first
        {"婊子", ""},
        {"黄色的花, 黄色新闻", "的花, 新闻"},  // every sense of the word
        {"shit happens", " happens"},
        {"Shit happens, FUCK", "Shit happens, FUCK"},  // exact case only
        {"fufuckck", "fuck"},                          // one pass per word
        {"他妈的她妈的它妈的", ""},
        {"淫雨霏霏", "雨霏霏"},
        {"色情黄色法轮功", ""},
        {"好牌!", "好牌!"},
        {"", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.in);
        EXPECT_EQ(FiltWords(QString::fromUtf8(k.in)), QString::fromUtf8(k.out));
    }
}
