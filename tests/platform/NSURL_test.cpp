#include "PlatformTest.h"
#include "TemporaryFolder.h"

#include <filesystem>

namespace tessarin::testing {
namespace {

// Relative paths are taken against an empty folder in an empty folder.
class NSURLTest : public PlatformTest {
protected:
    NSURLTest() {
        std::filesystem::create_directory(folder_.path() / "inner");
        std::filesystem::current_path(folder_.path() / "inner");
    }
    ~NSURLTest() override { std::filesystem::current_path(directoryBefore_); }

    static std::string here() { return std::filesystem::current_path().string(); }
    static std::string above() { return std::filesystem::current_path().parent_path().string(); }
    // A relative path that leads to the root and further up.
    static std::string beyondTheRoot() {
        std::string path;
        for (const char unit : here())
            if (unit == '/') path += "../";
        return path + "../";
    }

private:
    const std::filesystem::path directoryBefore_ = std::filesystem::current_path();
    const TemporaryFolder folder_;
};

std::string absoluteString(const char* path) {
    return text(NSURL::fileURLWithPath(NSString(path)).absoluteString());
}
std::string pathOfURL(const char* url) { return text(NSURL::URLWithString(NSString(url)).path()); }

TEST_F(NSURLTest, AnAbsolutePathHasNoBase) {
    const NSURL url = NSURL::fileURLWithPath("/a/b"_ns);
    EXPECT_EQ(text(url.absoluteString()), "file:///a/b");
    EXPECT_EQ(text(url.relativeString()), "file:///a/b");
    EXPECT_EQ(text(url.path()), "/a/b");
    EXPECT_EQ(url.baseURL(), nil);
    EXPECT_EQ(url.absoluteURL(), url);
    EXPECT_TRUE(url.isFileURL());
}

TEST_F(NSURLTest, ATrailingSlashStaysInTheURLButNotInThePath) {
    const NSURL url = NSURL::fileURLWithPath("/a/b/"_ns);
    EXPECT_EQ(text(url.absoluteString()), "file:///a/b/");
    EXPECT_EQ(text(url.path()), "/a/b");
}

TEST_F(NSURLTest, TheRootKeepsItsSlash) {
    const NSURL url = NSURL::fileURLWithPath("/"_ns);
    EXPECT_EQ(text(url.absoluteString()), "file:///");
    EXPECT_EQ(text(url.path()), "/");
}

TEST_F(NSURLTest, AnExistingDirectoryGetsASlash) {
    const NSURL url = NSURL::fileURLWithPath(NSString(here()));
    EXPECT_EQ(text(url.absoluteString()), "file://" + here() + "/");
    EXPECT_EQ(text(url.path()), here());
}

TEST_F(NSURLTest, TheCallerMaySayWhetherThereIsADirectory) {
    EXPECT_EQ(text(NSURL::fileURLWithPath_isDirectory("/a/b"_ns, true).absoluteString()), "file:///a/b/");
    EXPECT_EQ(text(NSURL::fileURLWithPath_isDirectory("/a/b/"_ns, true).absoluteString()), "file:///a/b/");
    EXPECT_EQ(text(NSURL::fileURLWithPath_isDirectory("/a/b"_ns, false).absoluteString()), "file:///a/b");
}

TEST_F(NSURLTest, TheCallersWordCountsMoreThanTheFileSystem) {
    EXPECT_EQ(text(NSURL::fileURLWithPath_isDirectory(NSString(here()), false).absoluteString()),
              "file://" + here());
}

TEST_F(NSURLTest, ARelativePathIsTakenAgainstTheCurrentDirectory) {
    const NSURL url = NSURL::fileURLWithPath("a/b"_ns);
    EXPECT_EQ(text(url.absoluteString()), "file://" + here() + "/a/b");
    EXPECT_EQ(text(url.path()), here() + "/a/b");
    EXPECT_TRUE(url.isFileURL());
    EXPECT_EQ(text(url.scheme()), "file");
}

TEST_F(NSURLTest, ARelativePathIsKeptWithTheCurrentDirectoryAsItsBase) {
    const NSURL url = NSURL::fileURLWithPath("a/b"_ns);
    EXPECT_EQ(text(url.relativeString()), "a/b");
    EXPECT_EQ(text(url.relativePath()), "a/b");
    EXPECT_EQ(text(url.baseURL().absoluteString()), "file://" + here() + "/");
    EXPECT_EQ(text(url.description()), "a/b -- file://" + here() + "/");
    EXPECT_EQ(url.absoluteURL().baseURL(), nil);
    EXPECT_EQ(text(url.absoluteURL().relativeString()), "file://" + here() + "/a/b");
    EXPECT_FALSE(url.isEqual(url.absoluteURL()));
    EXPECT_FALSE(url.absoluteURL().isEqual(url));
}

TEST_F(NSURLTest, DotSegmentsOfARelativePathAreResolved) {
    EXPECT_EQ(absoluteString("./a"), "file://" + here() + "/a");
    EXPECT_EQ(absoluteString("../x"), "file://" + above() + "/x");
    EXPECT_EQ(absoluteString((beyondTheRoot() + "x/y").c_str()), "file:///x/y");
    EXPECT_EQ(absoluteString("a/./b/../c"), "file://" + here() + "/a/c");
    EXPECT_EQ(absoluteString(".."), "file://" + above() + "/");
    EXPECT_EQ(text(NSURL::fileURLWithPath("../x"_ns).path()), above() + "/x");
}

TEST_F(NSURLTest, DotSegmentsOfAnAbsolutePathStay) {
    EXPECT_EQ(absoluteString("/a/../b"), "file:///a/../b");
    EXPECT_EQ(text(NSURL::fileURLWithPath("/a/../b"_ns).path()), "/a/../b");
}

TEST_F(NSURLTest, ATildeIsNotExpanded) {
    EXPECT_EQ(absoluteString("~/x"), "file://" + here() + "/~/x");
    EXPECT_EQ(text(NSURL::fileURLWithPath("~/x"_ns).path()), here() + "/~/x");
}

TEST_F(NSURLTest, WhatHasAMeaningInURLsIsEscaped) {
    const NSURL url = NSURL::fileURLWithPath("/a b/%c"_ns);
    EXPECT_EQ(text(url.absoluteString()), "file:///a%20b/%25c");
    EXPECT_EQ(text(url.path()), "/a b/%c");
    EXPECT_EQ(absoluteString("/?#"), "file:///%3F%23");
}

TEST_F(NSURLTest, TheCharactersThatStayUnescaped) {
    EXPECT_EQ(absoluteString("/aZ09!$&'()*+,-.:=@_~"), "file:///aZ09!$&'()*+,-.:=@_~");
    EXPECT_EQ(absoluteString("/;[]\"<>\\^`{|}\x7f"), "file:///%3B%5B%5D%22%3C%3E%5C%5E%60%7B%7C%7D%7F");
    EXPECT_EQ(absoluteString("/\u00fc\u20ac"), "file:///%C3%BC%E2%82%AC");
}

TEST_F(NSURLTest, EveryPathComesBack) {
    for (const char* path :
         {"/", "/a", "/a/b c", "/%41", "/a;b?c#d", "/gr\u00fc\u00dfe/\U0001D11E", "//a//b"})
        EXPECT_EQ(text(NSURL::fileURLWithPath(NSString(path)).path()), path);
}

TEST_F(NSURLTest, AColonInARelativePathEndsNoScheme) {
    const NSURL url = NSURL::fileURLWithPath("a:b/c"_ns);
    EXPECT_EQ(text(url.absoluteString()), "file://" + here() + "/a:b/c");
    EXPECT_EQ(text(url.path()), here() + "/a:b/c");
}

TEST_F(NSURLTest, AnEmptyPathGivesNil) { EXPECT_EQ(NSURL::fileURLWithPath(""_ns), nil); }

TEST_F(NSURLTest, ANilPathRaises) {
    EXPECT_THROWS_NAMED(NSURL::fileURLWithPath(nil), "NSInvalidArgumentException");
    EXPECT_THROWS_NAMED(NSURL::fileURLWithPath_isDirectory(nil, true), "NSInvalidArgumentException");
}

TEST_F(NSURLTest, TheSchemeAloneMakesAFileURL) {
    for (const char* url : {"file:///a", "file://localhost/a", "file://host/a"}) {
        EXPECT_TRUE(NSURL::URLWithString(NSString(url)).isFileURL()) << url;
        EXPECT_EQ(pathOfURL(url), "/a") << url;
    }
    for (const char* url : {"http://x/a", "files:///a", "/a", "a"})
        EXPECT_FALSE(NSURL::URLWithString(NSString(url)).isFileURL()) << url;
    EXPECT_FALSE(NSURL().isFileURL());
}

TEST_F(NSURLTest, TheCaseOfASchemeMeansNothing) {
    const NSURL url = NSURL::URLWithString("FILE:///a"_ns);
    EXPECT_TRUE(url.isFileURL());
    EXPECT_EQ(text(url.absoluteString()), "FILE:///a");
}

TEST_F(NSURLTest, ThePathIsWithoutEscapes) {
    EXPECT_EQ(pathOfURL("http://x/a"), "/a");
    EXPECT_EQ(pathOfURL("file:///a%20b/%25c/%c3%BC"), "/a b/%c/\u00fc");
    EXPECT_EQ(pathOfURL("http://user@x:80/a/b/?q=/c#/d"), "/a/b");
    EXPECT_EQ(pathOfURL("a/b"), "a/b");
}

TEST_F(NSURLTest, EscapesThatAreNoUTF8GiveNoPath) { EXPECT_EQ(pathOfURL("file:///a%ff"), "(nil)"); }

TEST_F(NSURLTest, AURLWithoutAHierarchyHasNoPath) {
    EXPECT_EQ(pathOfURL("mailto:someone@x"), "(nil)");
    EXPECT_EQ(text(NSURL::URLWithString("mailto:someone@x"_ns).scheme()), "mailto");
}

TEST_F(NSURLTest, TheHostIsWithoutUserAndPort) {
    const auto hostOf = [](const char* url) { return text(NSURL::URLWithString(NSString(url)).host()); };
    EXPECT_EQ(hostOf("http://x/a"), "x");
    EXPECT_EQ(hostOf("http://user:word@www.x.org:8080/a"), "www.x.org");
    EXPECT_EQ(hostOf("file://localhost/a"), "localhost");
    EXPECT_EQ(hostOf("file:///a"), "(nil)");
    EXPECT_EQ(hostOf("a/b"), "(nil)");
}

TEST_F(NSURLTest, AnAddressStandsInBracketsInTheTextOnly) {
    EXPECT_EQ(text(NSURL::URLWithString("http://[::1]:80/a"_ns).host()), "::1");
}

TEST_F(NSURLTest, TheTextStaysAsItWasGiven) {
    for (const char* url : {"http://x/a%20b?c=d#e", "file:///a/../b", "a/b", "mailto:a@b", "//x/y"})
        EXPECT_EQ(text(NSURL::URLWithString(NSString(url)).absoluteString()), url);
}

TEST_F(NSURLTest, TextThatIsNoURLGivesNil) {
    for (const char* notURL : {"http://x/a b", "%zz", "a%2", "a|b", "http://x/\u00fc"})
        EXPECT_EQ(NSURL::URLWithString(NSString(notURL)), nil) << notURL;
}

TEST_F(NSURLTest, EqualPathsMakeEqualURLs) {
    const NSURL url = NSURL::fileURLWithPath("/a b"_ns);
    const NSURL same = NSURL::URLWithString("file:///a%20b"_ns);
    EXPECT_TRUE(url.isEqual(same));
    EXPECT_EQ(url.hash(), same.hash());
    EXPECT_FALSE(url.isEqual(NSURL::fileURLWithPath("/a"_ns)));
    EXPECT_FALSE(url.isEqual("file:///a%20b"_ns));
    EXPECT_FALSE(url.isEqual(nil));
}

TEST_F(NSURLTest, ACopyIsTheURLItself) {
    const NSURL url = NSURL::fileURLWithPath("/a"_ns);
    EXPECT_EQ(adopt(as<NSURL>(url.copy())), url);
    EXPECT_TRUE(url.conformsToProtocol("NSCopying"_protocol));
    EXPECT_EQ(text(url.description()), "file:///a");
}

TEST_F(NSURLTest, TheURLDoesNotChangeWithItsMutableText) {
    const NSMutableString original = NSMutableString::stringWithString("http://x/a"_ns);
    const NSURL url = NSURL::URLWithString(original);
    original.appendString("/b"_ns);
    EXPECT_EQ(text(url.absoluteString()), "http://x/a");
}

TEST_F(NSURLTest, NilAnswersNothing) {
    const NSURL none;
    EXPECT_EQ(none.path(), nil);
    EXPECT_EQ(none.absoluteString(), nil);
    EXPECT_EQ(none.baseURL(), nil);
}

} // namespace
} // namespace tessarin::testing
