// The picture cache: a start after the first reads the pictures back exactly as they were made,
// and a file that is damaged, cut short, written under another key or for other pictures is
// never read: the pictures are made again and the file replaced.
#include "frontend/gl/PictureCache.h"

#include "frontend/gl/PictureLibrary.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using frontend::Canvas2D;
using frontend::PictureCache;
using frontend::PictureLibrary;

// Gives each test a folder of its own, and libraries that share one count of drawings, so a test
// can tell from the count whether pictures were drawn or read back.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("deckline-picture-cache-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run that ended early may have left under the same process id. The
        // folder is not created here, so a first save has to do that.
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A library with a picture of its own that counts how often it is drawn.
    PictureLibrary Library(int& made, glm::vec4 colour = {0.2f, 0.6f, 1.0f, 0.5f}) {
        // The drawing function keeps a reference to the counter, which must outlive the library,
        // but its own copy of the colour.
        PictureLibrary library;
        library.Register("dot", [&made, colour](PictureLibrary&) {
            ++made;
            Canvas2D picture(9, 5);
            picture.FillCircle({4.5f, 2.5f}, 2.2f, colour);
            return picture;
        });
        return library;
    }

    // Gives the raw bytes, or none if the file cannot be opened.
    std::vector<char> FileBytes() const {
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Replaces the whole content. The stream is a temporary that closes at the end of the
    // statement, so the bytes are written out before a library reads them. It creates no folder:
    // an earlier save must have done so.
    void WriteFile(const std::vector<char>& bytes) const {
        std::ofstream(File(), std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path File() const { return folder_ / "deckline" / "pictures.bin"; }

    std::filesystem::path folder_;
};

TEST_F(PictureCacheTest, ASecondStartReadsEveryPictureBackAsItWasMade) {
    const PictureCache cache(File());
    int made = 0;
    PictureLibrary first = Library(made);
    // No file exists yet, so this draws the pictures and leaves them on disk for the second
    // library.
    first.GenerateAll(&cache, 42);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(first.LoadedFromCache(), 0u);
    ASSERT_TRUE(std::filesystem::exists(File()));

    PictureLibrary second = Library(made);
    second.GenerateAll(&cache, 42);
    EXPECT_EQ(made, 1) << "nothing is drawn again";
    // More than one, because the library brings built-in pictures besides the registered dot, and
    // these must come from the file too.
    EXPECT_GT(second.LoadedFromCache(), 1u);
    EXPECT_EQ(second.MadeLastTime(), 0u);
    for (const char* name : {"dot", "white", "circle", "belt", "frost", "rounded-rect"}) {
        const frontend::Picture* stored = second.Find(name);
        const frontend::Picture* drawn = first.Find(name);
        ASSERT_NE(stored, nullptr) << name;
        EXPECT_EQ(stored->image.Width(), drawn->image.Width()) << name;
        EXPECT_EQ(stored->image.Bytes(), drawn->image.Bytes()) << name;
        EXPECT_EQ(stored->wrap, drawn->wrap) << name;
        EXPECT_EQ(stored->border, drawn->border) << name;
    }
}

// The count tells what happened at each step. It rises to 2 for the new key, 3 for the changed
// wrap and 4 when the old wrap returns, then stays at 4 once file, key and settings agree.
TEST_F(PictureCacheTest, AStaleKeyOrOtherPicturesMakeThemAgain) {
    const PictureCache cache(File());
    int made = 0;
    // The library is dropped at once; it is needed only to leave a file under key 1.
    Library(made).GenerateAll(&cache, 1);
    ASSERT_EQ(made, 1);

    // A new program or font: another key.
    PictureLibrary rebuilt = Library(made);
    rebuilt.GenerateAll(&cache, 2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(rebuilt.LoadedFromCache(), 0u);

    // The same key, but a picture registered with other settings.
    PictureLibrary changed = Library(made);
    // Registering a name again replaces its entry. The key stays 2, so it is the changed setting
    // that has to turn the file down.
    changed.Register(
        "dot",
        [&made](PictureLibrary&) {
            ++made;
            return Canvas2D(9, 5);
        },
        frontend::PictureWrap::Repeat);
    changed.GenerateAll(&cache, 2);
    EXPECT_EQ(made, 3);
    EXPECT_EQ(changed.LoadedFromCache(), 0u);
    EXPECT_EQ(changed.Find("dot")->wrap, frontend::PictureWrap::Repeat);

    // The file written last is the one read.
    PictureLibrary again = Library(made);
    // The file now holds the dot with Repeat, while this library registers it with the default, so
    // it is drawn again and the file rewritten. That rewritten file is what the next library
    // reads.
    again.GenerateAll(&cache, 2);
    EXPECT_EQ(made, 4) << "the replaced picture's settings no longer match the file";
    PictureLibrary same = Library(made);
    same.GenerateAll(&cache, 2);
    EXPECT_EQ(made, 4);
}

TEST_F(PictureCacheTest, ADamagedFileIsNeverReadAndIsWrittenAnew) {
    const PictureCache cache(File());
    int made = 0;
    PictureLibrary original = Library(made);
    original.GenerateAll(&cache, 7);
    // Serves as the pattern for the damage and as the expected result: the same pictures under the
    // same key must give the same bytes again.
    const std::vector<char> whole = FileBytes();
    // Makes sure that the fixed offsets used below, up to byte 23, lie inside the file.
    ASSERT_GT(whole.size(), 64u);

    struct Damage {
        const char* what;
        std::vector<char> bytes;
    };
    std::vector<Damage> damages;
    std::vector<char> flipped = whole;
    // Flipping a bit changes the byte whatever it held, where writing a fixed value might leave it
    // as it was.
    flipped[whole.size() / 2] = static_cast<char>(flipped[whole.size() / 2] ^ 0x10);
    damages.push_back({"one byte of a picture changed", flipped});
    std::vector<char> sum = whole;
    sum.back() = static_cast<char>(sum.back() ^ 1);
    damages.push_back({"the check sum changed", sum});
    damages.push_back(
        {"cut short", std::vector<char>(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 3))});
    damages.push_back({"cut before its header ends", std::vector<char>(whole.begin(), whole.begin() + 10)});
    std::vector<char> longer = whole;
    longer.push_back('x');
    damages.push_back({"bytes after its end", longer});
    damages.push_back({"empty", {}});
    std::vector<char> huge = whole;
    // Four bytes of 0xff read as the greatest 32-bit length in either byte order, far more than
    // the file holds.
    for (std::size_t i = 20; i < 24; ++i) {
        huge[i] = '\xff'; // the first name's length
    }
    damages.push_back({"a length out of bounds", huge});

    // Each round puts one damaged file in place and must end with the whole one restored, so the
    // damages do not add up.
    for (const Damage& damage : damages) {
        WriteFile(damage.bytes);
        const int before = made;
        PictureLibrary library = Library(made);
        library.GenerateAll(&cache, 7);
        // Exactly one more drawing of the dot, and nothing loaded below: a damaged file is turned
        // down as a whole, even where some of its pictures are intact.
        EXPECT_EQ(made, before + 1) << damage.what;
        EXPECT_EQ(library.LoadedFromCache(), 0u) << damage.what;
        EXPECT_EQ(library.Find("dot")->image.Bytes(), original.Find("dot")->image.Bytes()) << damage.what;
        EXPECT_EQ(FileBytes(), whole) << damage.what << ": the file is written anew";
    }
}

TEST_F(PictureCacheTest, AnUnwritableFolderOnlyCostsTheCache) {
    std::filesystem::create_directories(folder_);
    // A plain file under the folder's name makes creating the folder fail even for a user whom
    // permissions would not stop.
    std::ofstream(folder_ / "deckline") << "a file where the folder should be";
    const PictureCache cache(File());
    int made = 0;
    PictureLibrary library = Library(made);
    // The failed save must not reach the caller: the pictures are still drawn and can be found.
    library.GenerateAll(&cache, 3);
    EXPECT_EQ(made, 1);
    EXPECT_NE(library.Find("dot"), nullptr);
    EXPECT_FALSE(cache.Load(3).has_value());

    // An empty path stands for having no cache: saving reports failure and loading gives nothing.
    // The braces matter, since with parentheses this line would declare a function.
    const PictureCache none{std::filesystem::path()};
    EXPECT_FALSE(none.Save(3, {}));
    EXPECT_FALSE(none.Load(3).has_value());
}

} // namespace
