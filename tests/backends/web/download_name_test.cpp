// The names a browser's download keeps: the snapshot names of every
// character the program may choose, against the characters Chromium and
// Firefox replace.
#include "backends/web/DownloadName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using backends::web::DownloadKeepsName;

TEST(DownloadName, KeepsWhatNoBrowserChanges) {
    for (const char* name : {"planetenschleifen0.gif", "planetenschleifen;.gif", "planetenschleifen=.gif",
                             "planetenschleifenä.gif", "planetenschleifen€.gif", "planetenschleifen .gif",
                             "Ωmega планеты0.gif"})
        EXPECT_TRUE(DownloadKeepsName(name)) << name;
}

TEST(DownloadName, RefusesWhatChromiumReplaces) {
    const std::string refused[] = {"\"", "~", "*", "/", ":", "<", ">", "?", "\\", "|", "\x01", "\x7f",
                                   "\xc2\x85", "\xc2\x9f", "\xc2\xad"};
    for (const std::string& c : refused)
        EXPECT_FALSE(DownloadKeepsName("planetenschleifen" + c + ".gif")) << c;
}

}  // namespace
