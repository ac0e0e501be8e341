// Recorded drawings: their steps and batches, and their pixels on the GL backend.
#include "2dengine/vorngdi/GDIGraphics.h"
#include "2dengine/vorngdi/GDIGraphicsMap.h"
#include "core/assets/TextureEntity.h"
#include "platform/image/Image.h"
#include "platform/log/OutputLog.h"
#include "tests/support/TestPaths.h"
#include "tests/vorngdi/GDITestDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace VornEngine;

namespace
{
// Checks recorded drawings at two levels: the steps, batches and stroke vertices in memory, and
// the pixels they give on a 64 x 64 target. Drawing calls only record steps, each with a copy of
// its pen; Render replays them onto the bound target, and Undo takes steps off the end. The pixel
// tests render first and then call ReadBack, because Pixel reads the copy in gdi and not the live
// target. Colours are written as alpha, red, green, blue from the high byte down.
constexpr uint32_t kWhite = 0xffffffff;
constexpr uint32_t kBlack = 0xff000000;

class GDIGraphicsGL : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!gdi.Open("gl"))
            GTEST_SKIP() << "no OpenGL 3.3 on this machine";
        target = gdi.MakeTarget("gdi_target");
        ASSERT_NE(nullptr, target->GetTexture());
        graphics.SetRenderTarget(target);
    }

    // The box of pixels of the colour after a render: {left, top, right, bottom}, inclusive.
    std::vector<int> Box(uint32_t colour)
    {
        EXPECT_TRUE(gdi.ReadBack(target));
        // If no pixel matches, the box stays {64, 64, -1, -1}, which equals no expected box, so a
        // missing shape fails the comparison.
        int left = 64, top = 64, right = -1, bottom = -1, count = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                if (gdi.Pixel(x, y) == colour)
                {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                    ++count;
                }
        // The box is full: the shape is a rectangle.
        if (count)
        {
            // A 12 x 2 box must hold exactly 24 matching pixels; a hole or a stray pixel of the
            // same colour elsewhere breaks the equality.
            EXPECT_EQ((right - left + 1) * (bottom - top + 1), count);
        }
        return {left, top, right, bottom};
    }

    VornTest::GDITestDevice gdi;
    TextureEntity* target = nullptr;
    // Declared after gdi, so it is destroyed first, while the device and the target still exist.
    CGDIGraphics graphics;
};

std::vector<uint8_t> ReadFile(const std::string& name)
{
    const std::string bytes = VornTest::ReadFile(name);
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
} // namespace

TEST_F(GDIGraphicsGL, LinesAndPointsCoverTheirPensWidth)
{
    CGDIPen pen;
    pen.width = 2;
    graphics.Clear(kWhite);
    graphics.DrawLine(&pen, 10, 10, 20, 10);
    graphics.Render();
    // The pen reaches half its width to each side and past both ends: x from 10 - 1 to 20 + 1 and
    // y from 9 to 11, which fills pixels 9 to 20 and 9 to 10. The pen's colour was never set, so
    // black is its default.
    EXPECT_EQ((std::vector<int>{9, 9, 20, 10}), Box(kBlack));

    pen.width = 4;
    pen.colour = 0xffff0000;
    graphics.Reset();
    graphics.Clear(kWhite);
    graphics.DrawPoint(&pen, 30, 30);
    graphics.Render();
    // Half of 4 on each side of 30 spans 28 to 32, which is pixels 28 to 31.
    EXPECT_EQ((std::vector<int>{28, 28, 31, 31}), Box(0xffff0000));

    // A line undone by one step leaves its starting dot.
    pen.width = 2;
    graphics.Reset();
    graphics.Clear(kWhite);
    graphics.DrawLine(&pen, 10, 10, 20, 10);
    // DrawLine records two steps, the dot at its start and then the line, so one undo removes the
    // line alone.
    graphics.Undo(1);
    graphics.Render();
    EXPECT_EQ((std::vector<int>{9, 9, 10, 10}), Box(0xffff0000));
}

TEST_F(GDIGraphicsGL, WithoutAClearARenderPaintsOverTheTarget)
{
    graphics.Clear(kWhite);
    graphics.Render();
    // Takes the clear out of the recording but not off the target. The next render replays only
    // the point, and the white at (40, 40) is left from the first render.
    graphics.Undo(1);
    graphics.DrawPoint(nullptr, 5, 5);
    graphics.Render();
    ASSERT_TRUE(gdi.ReadBack(target));
    EXPECT_EQ(kWhite, gdi.Pixel(40, 40));
    EXPECT_EQ(kBlack, gdi.Pixel(5, 5));
}

TEST_F(GDIGraphicsGL, ATextureLoadedAsTheBackgroundIsStretchedOverTheTarget)
{
    // A 4 x 4 file: left half red, right half blue.
    Image image;
    image.Allocate(PixelFormat::A8R8G8B8, 4, 4, 1, 1);
    for (int i = 0; i < 16; ++i)
    {
        // Four bytes a pixel in the order blue, green, red, alpha; i % 4 is the column.
        uint8_t* p = &image.Level(0, 0)[i * 4];
        const bool left = i % 4 < 2;
        p[0] = left ? 0 : 255, p[1] = 0, p[2] = left ? 255 : 0, p[3] = 255;
    }
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImage(image, ImageFileType::Png, png));
    VornTest::WriteFile("halves.png", std::string(png.begin(), png.end()));
    TextureEntity* file = gdi.assets->LoadTexture("halves", "halves.png");
    ASSERT_TRUE(graphics.LoadFromTexture(file));
    EXPECT_TRUE(graphics.IsInvalidated());
    graphics.Render();
    ASSERT_TRUE(gdi.ReadBack(target));
    // Each texel covers 64 / 4 = 16 pixels, so the colours meet at x = 32. Linear filtering would
    // mix them only between the texel centres at 24 and 40; the samples at 2, 20, 44 and 61 stay
    // outside that band.
    EXPECT_EQ(0xffff0000, gdi.Pixel(2, 32));
    EXPECT_EQ(0xffff0000, gdi.Pixel(20, 60));
    EXPECT_EQ(0xff0000ff, gdi.Pixel(44, 3));
    EXPECT_EQ(0xff0000ff, gdi.Pixel(61, 50));
    file->Release();
    EXPECT_FALSE(graphics.LoadFromTexture(nullptr));
}

TEST_F(GDIGraphicsGL, SaveAsWritesByTheExactExtensionAndBecomesTheBackground)
{
    CGDIPen pen;
    pen.width = 4;
    pen.colour = 0xff00ff00;
    graphics.Clear(kWhite);
    graphics.DrawPoint(&pen, 20, 20);
    graphics.Render();

    ASSERT_TRUE(graphics.SaveAs("x.png"));
    Image saved;
    std::vector<uint8_t> bytes = ReadFile("x.png");
    ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), saved, nullptr));
    ASSERT_TRUE(gdi.ReadBack(target));
    // PNG loses nothing, so the decoded file must equal the target byte for byte.
    EXPECT_EQ(gdi.picture.Level(0, 0), saved.Level(0, 0));
    // The saved file now stands for the picture, so the steps are dropped; replaying them as well
    // would paint them twice.
    EXPECT_TRUE(graphics.GetSteps().empty());
    EXPECT_NE(nullptr, graphics.GetDiskTexture());

    for (const char* name : {"x.bmp", "X.DDS"})
    {
        ASSERT_TRUE(graphics.SaveAs(name));
        bytes = ReadFile(name);
        // The name is matched by case: "X.DDS" is not taken as ".dds", and like "x.bmp" it gets
        // PNG data under the name asked for.
        EXPECT_EQ(ImageFileType::Png, DetectImageFileType(bytes.data(), bytes.size())) << name;
    }

    ASSERT_TRUE(graphics.SaveAs("picture.dds"));
    bytes = ReadFile("picture.dds");
    ImageInfo info;
    ASSERT_TRUE(GetImageInfo(bytes.data(), bytes.size(), info, nullptr));
    EXPECT_EQ(PixelFormat::DXT1, info.format);
    // The full mip chain of a 64 pixel side: 64, 32, 16, 8, 4, 2, 1.
    EXPECT_EQ(7u, info.levels);
    EXPECT_NE(
        std::string::npos,
        VornTest::ReadFile(GetLogFileName()).find("GDI graphics is saved to picture.dds \r\n"));
    // Rendered again from the saved file: the picture survives.
    graphics.Render();
    ASSERT_TRUE(gdi.ReadBack(target));
    const uint32_t green = gdi.Pixel(20, 20);
    // DXT1 is lossy, so the green point is checked within limits and not for its exact value.
    EXPECT_GT((green >> 8) & 0xff, 200u);
    EXPECT_LT((green >> 16) & 0xff, 60u);

    // Outside the working folder: refused, nothing written.
    const std::string outside = VornTest::WorkDir() + "/../gdi_outside.png";
    // This path begins with the working folder and then climbs out through "..", so comparing the
    // start of the name would not be enough to refuse it.
    EXPECT_FALSE(graphics.SaveAs(outside));
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_FALSE(graphics.SaveAs("../gdi_outside.png"));
    EXPECT_FALSE(std::filesystem::exists("../gdi_outside.png"));

    CGDIGraphics unbound;
    // With no render target there is no picture to write.
    EXPECT_FALSE(unbound.SaveAs("y.png"));
    EXPECT_FALSE(graphics.SaveAs(""));
}

TEST(GDIGraphics, ClearsAndUndoKeepTheirOrder)
{
    CGDIGraphics g;
    g.DrawLine(nullptr, 1, 1, 5, 1);
    g.Clear(kWhite);
    // Undoing the clear before a render brings the line back.
    g.Undo(1);
    // GetBatches needs no device, but it is not a plain getter: it rebuilds the batches and trims
    // the steps, so the order of these calls matters. The line's dot and stroke share one batch.
    ASSERT_EQ(1u, g.GetBatches().size());
    EXPECT_FALSE(g.GetBatches()[0].clear);
    g.Clear(kWhite);
    g.DrawPoint(nullptr, 3, 3);
    // The rebuild drops what came before the clear: undoing it then leaves nothing.
    ASSERT_EQ(2u, g.GetBatches().size());
    EXPECT_TRUE(g.GetBatches()[0].clear);
    EXPECT_EQ(2u, g.GetSteps().size());
    // Zero and negative counts change nothing.
    g.Undo(0);
    g.Undo(-1);
    EXPECT_EQ(2u, g.GetSteps().size());
    // The first undo removes the point and the second the clear. The line does not return this
    // time, because GetBatches ran after the clear and dropped it.
    g.Undo(1);
    g.Undo(1);
    EXPECT_TRUE(g.GetBatches().empty());

    g.DrawLine(nullptr, 1, 1, 2, 2);
    // A count beyond the recorded steps empties the list. Neither drawing nor undoing marks the
    // drawing invalidated; losing the device objects does.
    g.Undo(50);
    EXPECT_TRUE(g.GetSteps().empty());
    EXPECT_FALSE(g.IsInvalidated());
    g.InvalidateDeviceObjects();
    EXPECT_TRUE(g.IsInvalidated());
}

TEST(GDIGraphics, PensAreNamedValues)
{
    CGDIGraphics g;
    EXPECT_EQ(nullptr, g.GetPen("red"));
    CGDIPen* red = g.CreatePen("red");
    red->colour = 0xffff0000;
    // Creating a name that exists returns the same pen and keeps its colour.
    EXPECT_EQ(red, g.CreatePen("red"));
    EXPECT_EQ(red, g.GetPen("red"));
    g.GetCurrentPen().CopyFrom(*red);
    // CopyFrom took values, so this later change does not reach the current pen, whose width stays
    // 1.
    red->width = 9;
    EXPECT_EQ(0xffff0000, g.GetCurrentPen().colour);
    EXPECT_FLOAT_EQ(1.0f, g.GetCurrentPen().width);
    // Recorded with a copy of the pen in force.
    g.DrawPoint(nullptr, 0, 0);
    g.GetCurrentPen().colour = 0;
    EXPECT_EQ(0xffff0000, g.GetSteps()[0].pen.colour);
}

TEST(GDIGraphics, StrokesMitreInnerJoinsAndKeepCollinearOnesFinite)
{
    CGDIPen pen;
    pen.width = 2;
    pen.startCap = pen.endCap = 0;
    // A right angle: the mitre point is the corner of the two offset lines.
    std::vector<GDIVertex> strip = CGDIGraphics::StrokeFigure(pen, {0, 0, 10, 0, 10, 10});
    // With both caps off, each of the three points gives one pair of vertices; indices 2 and 3 are
    // the join at (10, 0). With a half width of 1, the offset lines y = 1 and x = 9 meet at (9,
    // 1), and y = -1 and x = 11 meet at (11, -1).
    ASSERT_EQ(6u, strip.size());
    EXPECT_FLOAT_EQ(9.0f, strip[2].x);
    EXPECT_FLOAT_EQ(1.0f, strip[2].y);
    EXPECT_FLOAT_EQ(11.0f, strip[3].x);
    EXPECT_FLOAT_EQ(-1.0f, strip[3].y);
    // Collinear: the plain offset along the normal.
    strip = CGDIGraphics::StrokeFigure(pen, {0, 0, 5, 0, 10, 0});
    // The two offset lines coincide here and have no single crossing, so solving for one would
    // divide by zero and spread infinities or NaNs.
    for (const GDIVertex& v : strip)
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    EXPECT_FLOAT_EQ(5.0f, strip[2].x);
    EXPECT_FLOAT_EQ(1.0f, std::fabs(strip[2].y));

    std::vector<GDIVertex> list;
    CGDIGraphics::StripToList(strip, list);
    // Six strip vertices make four triangles, and a list spells out three vertices for each.
    ASSERT_EQ(12u, list.size());
    EXPECT_FLOAT_EQ(strip[1].x, list[3].x); // triangle (1, 2, 3)
    EXPECT_FLOAT_EQ(strip[3].x, list[6].x); // triangle (3, 2, 4)
}

TEST_F(GDIGraphicsGL, TheMapRendersOnlyInvalidatedDrawingsAndHandlesOutliveNone)
{
    CGDIGraphicsMap map;
    CGDIGraphics* drawing = map.Create("board");
    EXPECT_EQ(drawing, map.Create("board"));
    EXPECT_EQ(drawing, map.Get("board"));
    EXPECT_EQ(nullptr, map.Get("other"));
    drawing->SetRenderTarget(target);
    drawing->Clear(kWhite);
    drawing->Render();
    // Recorded but not invalidated: the target keeps its pixels.
    drawing->DrawPoint(nullptr, 8, 8);
    // Recording a step does not set the invalidated flag, so this call passes the drawing over;
    // the point stays recorded for the replay below.
    map.RenderInvalidated();
    ASSERT_TRUE(gdi.ReadBack(target));
    EXPECT_EQ(kWhite, gdi.Pixel(8, 8));
    // Device loss invalidates every drawing; the end of the frame replays it.
    map.InvalidateDeviceObjects();
    map.RenderInvalidated();
    EXPECT_FALSE(drawing->IsInvalidated());
    ASSERT_TRUE(gdi.ReadBack(target));
    // Render keeps the steps, so the replay runs the clear and then the point that had not been
    // drawn before.
    EXPECT_EQ(kBlack, gdi.Pixel(8, 8));

    VornScripting::CScriptHandle<CGDIGraphics> handle(drawing);
    map.Clear();
    // The map owns its drawings and a handle does not keep one alive. After Clear the raw drawing
    // pointer dangles, so only the handle and the map may be asked.
    EXPECT_FALSE(handle.IsValid());
    EXPECT_EQ(nullptr, map.Get("board"));
}
