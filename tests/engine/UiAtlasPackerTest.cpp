// Tests for the UI atlas's packing: pictures give up their CPU pixels once uploaded and make them again when the atlas
// starts over, pictures set at run time keep theirs, and the atlas grows from a small size as far as its content needs.
#include "engine/render/UiAtlasPacker.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"

namespace pr {
namespace {

namespace fs = std::filesystem;
using Pixels = std::vector<std::uint8_t>;

// A picture of W x H pixels that can be made again: plain white, of no file.
std::unique_ptr<Texture> plain(int w, int h) {
    auto t = std::make_unique<Texture>();
    t->width = w;
    t->height = h;
    return t;
}

// Records what the packer hands the GPU.
struct Uploads {
    std::vector<std::pair<int, int>> starts;
    std::vector<Pixels> pictures;
    // The callbacks hold this object's address, so it must stay where it is for as long as the
    // packer may call them.
    void attach(UiAtlasPacker& p) {
        p.onStart = [this](int w, int h) { starts.emplace_back(w, h); };
        // The pixels are copied here, since the packer may drop the texture's own once the upload
        // is done. Position and size in the atlas are ignored.
        p.onUpload = [this](const Pixels& px, int, int, int, int) { pictures.push_back(px); };
    }
};

// One picture is followed through upload, reuse, eviction and return. It comes from a real PNG, so
// its pixels can be decoded again after they are dropped.
TEST(UiAtlasPackerTest, APictureDropsItsPixelsOnceUploadedAndMakesThemAgainWhenTheAtlasRepacks) {
    const fs::path dir = fs::temp_directory_path() / ("pr-atlas-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Pixels px(4 * 3 * 4);
    // All 48 bytes differ, because multiplying by 7 gives no repeats modulo 256, so a shifted row
    // or swapped channel fails the comparison. The last byte, for instance, is 47 * 7 = 329, kept
    // as 73.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 7);
    ASSERT_TRUE(stbi_write_png((dir / "Pic.png").c_str(), 4, 3, 4, px.data(), 4 * 4));
    auto pic = Texture::load(AssetSource{"textures/Pic", dir / "Pic.png", "textures/Pic.png", nullptr});
    // Kept to show later that dropping and remaking the same pixels does not count as a change of
    // picture.
    const std::uint64_t revision = pic->revision();

    UiAtlasPacker packer;
    Uploads up;
    up.attach(packer);
    UiAtlasPacker::Place where;
    packer.beginFrame({pic.get()});
    ASSERT_TRUE(packer.place(*pic, where));
    ASSERT_EQ(up.pictures.size(), 1u);
    EXPECT_EQ(up.pictures[0], px);
    EXPECT_FALSE(pic->pixelsMade());
    // The count is in bytes of CPU pixels: 4 x 3 pixels of 4 bytes make 48.
    EXPECT_EQ(packer.takeDroppedBytes(), px.size());
    // Placed again from the atlas: nothing is made or uploaded.
    packer.beginFrame({pic.get()});
    ASSERT_TRUE(packer.place(*pic, where));
    EXPECT_EQ(up.pictures.size(), 1u);
    EXPECT_FALSE(pic->pixelsMade());

    // A frame of pictures that fill the atlas alone makes it start over; the picture then comes back, the same.
    auto big = plain(1000, 500);
    auto big2 = plain(1000, 500);
    packer.beginFrame({big.get(), big2.get()});
    ASSERT_TRUE(packer.place(*big, where));
    ASSERT_TRUE(packer.place(*big2, where));
    // big is still in the atlas from the frame before, so only pic is uploaded now. The uploads in
    // order are pic, big, big2 and pic again, which makes four and puts the second copy of pic at
    // index 3.
    packer.beginFrame({pic.get(), big.get()});
    EXPECT_TRUE(packer.holds(*big));
    ASSERT_TRUE(packer.place(*pic, where));
    ASSERT_EQ(up.pictures.size(), 4u);
    EXPECT_EQ(up.pictures[3], px);
    EXPECT_EQ(pic->revision(), revision);
    EXPECT_FALSE(pic->pixelsMade());
    fs::remove_all(dir);
}

// Pixels given through setPixels have no file to be read from again, so dropping them would lose
// the picture. The packer uploads them but leaves them on the texture, and the count of dropped
// bytes stays at zero.
TEST(UiAtlasPackerTest, PixelsSetAtRunTimeStayAfterUpload) {
    Texture t;
    t.setPixels(2, 1, {1, 2, 3, 4, 5, 6, 7, 8});
    UiAtlasPacker packer;
    UiAtlasPacker::Place where;
    packer.beginFrame({&t});
    ASSERT_TRUE(packer.place(t, where));
    EXPECT_TRUE(t.pixelsMade());
    EXPECT_EQ(t.pixels(), (Pixels{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(packer.takeDroppedBytes(), 0u);
}

// The sizes follow from area and from how pictures sit side by side. Four of 200 x 200 need
// 160,000 pixels, more than the 131,072 of 512 x 256, so the atlas becomes 512 x 512. Three of
// 1000 x 500 have fewer pixels than 1536 x 1024 holds, but only one fits across that width and two
// down, so they need 2048. With a 500 wide picture among them, 1000 + 500 share one row and 1536
// is enough.
TEST(UiAtlasPackerTest, TheAtlasStartsSmallAndGrowsAsFarAsItsPicturesNeed) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sizes;
        int width, height;
    };
    const Case cases[] = {
        {"one small picture", {{16, 16}}, UiAtlasPacker::kStartWidth, UiAtlasPacker::kStartHeight},
        {"a wide picture", {{300, 10}}, 512, 256},
        {"four that fill a shelf each", {{200, 200}, {200, 200}, {200, 200}, {200, 200}}, 512, 512},
        {"the largest picture it takes", {{1024, 511}}, 1024, 512},
        {"three that fit only at the limit", {{1000, 500}, {1000, 500}, {1000, 500}}, 2048, 1024},
        {"a little over a square: half as wide again", {{1000, 500}, {500, 500}, {1000, 500}}, 1536, 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<Texture>> owned;
        std::vector<const Texture*> pictures;
        for (auto [w, h] : c.sizes) {
            owned.push_back(plain(w, h));
            // The packer is given bare pointers, so owned has to keep the textures alive until the
            // last place call.
            pictures.push_back(owned.back().get());
        }
        UiAtlasPacker packer;
        Uploads up;
        up.attach(packer);
        packer.beginFrame(pictures);
        UiAtlasPacker::Place where;
        for (const Texture* t : pictures) EXPECT_TRUE(packer.place(*t, where));
        EXPECT_EQ(packer.width(), c.width);
        EXPECT_EQ(packer.height(), c.height);
        // Its texture is made once, at the size it needs.
        ASSERT_EQ(up.starts.size(), 1u);
        EXPECT_EQ(up.starts.back(), std::make_pair(c.width, c.height));
        EXPECT_EQ(up.pictures.size(), pictures.size());
    }
}

// The large pictures are used once and then left out. The atlas keeps its size for exactly
// kIdleFrames frames without them and shrinks at the beginFrame after that, with the small picture
// still held and the large ones gone. The last frame of the loop and the one after it pin both
// sides of that limit.
TEST(UiAtlasPackerTest, TheAtlasShrinksOnceTheLastScreensPicturesHaveGoneUnused) {
    auto big = plain(1000, 500), big2 = plain(1000, 500), big3 = plain(1000, 500), small = plain(16, 16);
    UiAtlasPacker packer;
    packer.beginFrame({big.get(), big2.get(), big3.get(), small.get()});
    EXPECT_EQ(packer.width(), 2048);
    for (std::uint64_t i = 0; i < UiAtlasPacker::kIdleFrames; ++i) {
        packer.beginFrame({small.get()});
        EXPECT_EQ(packer.width(), 2048);
    }
    packer.beginFrame({small.get()});
    EXPECT_EQ(packer.width(), UiAtlasPacker::kStartWidth);
    EXPECT_EQ(packer.height(), UiAtlasPacker::kStartHeight);
    EXPECT_TRUE(packer.holds(*small));
    EXPECT_FALSE(packer.holds(*big));
}

// At 2048 x 1024 two pictures of 1000 x 500 fit across and two down, which leaves 48 columns and
// 24 rows, too little for a fifth. The same four have to keep their places in each frame: if the
// packer started over to try the fifth again, the counts of starts and uploads would rise with the
// frames.
TEST(UiAtlasPackerTest, AScreenWhosePicturesCannotAllFitDoesNotRepackEveryFrame) {
    std::vector<std::unique_ptr<Texture>> owned;
    std::vector<const Texture*> pictures;
    // Four fill the largest atlas; the fifth does not fit.
    for (int i = 0; i < 5; ++i) {
        owned.push_back(plain(1000, 500));
        pictures.push_back(owned.back().get());
    }
    UiAtlasPacker packer;
    Uploads up;
    up.attach(packer);
    for (int frame = 0; frame < 3; ++frame) {
        packer.beginFrame(pictures);
        UiAtlasPacker::Place where;
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(packer.place(*pictures[static_cast<std::size_t>(i)], where));
        EXPECT_FALSE(packer.place(*pictures[4], where));
    }
    EXPECT_EQ(up.starts.size(), 1u);
    EXPECT_EQ(up.pictures.size(), 4u);
}

TEST(UiAtlasPackerTest, APictureTooLargeForTheAtlasIsLeftToItsOwnTexture) {
    // One pixel over the limit on one side is enough for refusal, however small the other side is.
    // The width checked below shows that the refused picture did not make the atlas grow either.
    auto huge = plain(UiAtlasPacker::kLargest + 1, 8);
    UiAtlasPacker packer;
    packer.beginFrame({huge.get()});
    UiAtlasPacker::Place where;
    EXPECT_FALSE(packer.place(*huge, where));
    EXPECT_EQ(packer.width(), UiAtlasPacker::kStartWidth);
}

TEST(UiAtlasPackerTest, ANewScreensPicturesAreMadeAndUploadedAFewAtATime) {
    std::vector<std::unique_ptr<Texture>> owned;
    std::vector<const Texture*> pictures;
    for (int i = 0; i < 10; ++i) {
        owned.push_back(plain(16 + i, 16));
        pictures.push_back(owned.back().get());
    }
    UiAtlasPacker packer;
    Uploads up;
    up.attach(packer);
    std::size_t handed = 0;
    // The packer calls this with each group before it uploads that group, so the uploads so far
    // must equal the pictures handed over in earlier groups. That order limits the CPU pixels held
    // at once to one group's worth.
    packer.beginFrame(pictures, [&](const std::vector<const Texture*>& group) {
        EXPECT_LE(group.size(), UiAtlasPacker::kPrepareGroup);
        // Every picture made before this group is in the atlas already, its pixels gone with the upload.
        EXPECT_EQ(up.pictures.size(), handed);
        handed += group.size();
    });
    EXPECT_EQ(handed, pictures.size());
    EXPECT_EQ(up.pictures.size(), pictures.size());
}

// Height alone does not decide: the 680 x 720 frame goes in although it is taller than the 960 x
// 704 dialog, which stays out. The frame has 489,600 pixels, the dialog 675,840 and the backdrop
// 589,824.
TEST(UiAtlasPackerTest, PicturesAsLargeAsTheMenuBackdropAndDialogKeepTexturesOfTheirOwn) {
    struct Case {
        const char* what;
        int width, height;
        bool inAtlas;
    };
    const Case cases[] = {
        {"the menu dialog", 960, 704, false},
        {"the menu backdrop", 1024, 576, false},
        {"the menu frame", 680, 720, true},
        {"a wide notice", 896, 84, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The small picture shows that refusing its neighbour does not stop the rest of the frame
        // from being packed.
        auto pic = plain(c.width, c.height), small = plain(16, 16);
        UiAtlasPacker packer;
        packer.beginFrame({pic.get(), small.get()});
        UiAtlasPacker::Place where;
        EXPECT_EQ(packer.place(*pic, where), c.inAtlas);
        EXPECT_TRUE(packer.place(*small, where));
        // Left out, it takes no room: the atlas stays at its first size.
        if (!c.inAtlas) {
            EXPECT_EQ(packer.width() * packer.height(), UiAtlasPacker::kStartWidth * UiAtlasPacker::kStartHeight);
        }
    }
}

}  // namespace
}  // namespace pr
