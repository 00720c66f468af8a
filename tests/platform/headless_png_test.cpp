// headless_png_test.cpp: the framebuffer written as a PNG file, the pointer composed over it.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "screen_fixture.h"
#include "platform/input_services.h"

// Draws a bar and shows the pointer, writes the screen with hlWritePng, then decodes the file with
// libpng and compares single pixels with the palette colours and with hlPixelWithPointer.
TEST_F(ScreenTest, PngHoldsThePictureWithThePointer)
{
    gfxSetFillSolid(9);
    gfxBar(10, 10, 20, 20);
    pfMouseReset();
    hlMoveMouse(300, 300);
    pfMouseShow();                                     // the default arrow: its tip is black
    // The process id keeps test programs running at the same time in one folder from overwriting
    // each other's file.
    std::string path = "headless_png_test_" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(hlWritePng(path.c_str()));
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // The format must be set before PNG_IMAGE_SIZE and the final read, which both depend on it:
    // three bytes a pixel here.
    image.format = PNG_FORMAT_RGB;
    ASSERT_EQ(image.width, 640u);
    ASSERT_EQ(image.height, 480u);
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    remove(path.c_str());
    // Packs red, green and blue into 0xRRGGBB, the form hlPixelWithPointer returns.
    auto at = [&](int x, int y) { size_t i = (size_t(y) * 640 + x) * 3; return (rgb[i] << 16) | (rgb[i + 1] << 8) | rgb[i + 2]; };
    EXPECT_EQ(at(15, 15), 0x5555FF);
    EXPECT_EQ(at(0, 0), 0x000000);
    EXPECT_EQ(uint32_t(at(301, 302)), hlPixelWithPointer(301, 302));
    EXPECT_EQ(at(301, 302), 0xFFFFFF);                 // inside the arrow: white
    EXPECT_FALSE(hlWritePng("no/such/folder/x.png"));
}
