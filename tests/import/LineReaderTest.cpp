// SPDX-License-Identifier: GPL-3.0-or-later
// The line reader under the ADIF reader: lines beyond its length limit and
// long runs of NULs, which must neither exhaust memory nor lose the lines
// that follow them.
#include "import/internal/CLineReader.h"
#include "import/ImportFixture.h"

#include <cstdio>

namespace {

// One line as the reader gave it; atBreak is false when the line ended at the length limit, at a
// NUL or at the end of the file.
struct Line {
    std::string text;
    bool atBreak;
};

std::vector<Line> ReadLines(const std::string& content)
{
    TempDir dir;
    std::string path = dir / "lines.txt";
    WriteFile(path, content);
    std::vector<Line> lines;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(file, nullptr);
    if (!file)
        return lines;
    CLineReader reader;
    reader.Attach(file);
    while (reader.NextLine()) {
        // Text has to end exactly where Length says, so a NUL from the file never shows inside a
        // line.
        EXPECT_EQ(std::strlen(reader.Text()), reader.Length());
        lines.push_back({std::string(reader.Text(), reader.Length()), reader.EndsAtBreak()});
    }
    std::fclose(file);
    return lines;
}

constexpr std::size_t kMax = CLineReader::kLineMax;

} // namespace

TEST(LineReader, OverlongLineIsCutBeforeItsLastTag)
{
    std::string head = "<CALL:6>JA1ABC <EOR> ";
    // head + pad is kMax - 10 bytes and tail 18, so the line passes the limit by 8 and is cut
    // where its last tag starts.
    std::string pad(kMax - head.size() - 10, 'x');
    std::string tail = "<CALL:4>W1AW <EOR>";
    std::vector<Line> lines = ReadLines(head + pad + tail + "\r\nnext\r\n");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, head + pad);
    EXPECT_FALSE(lines[0].atBreak);
    EXPECT_EQ(lines[1].text, tail);
    EXPECT_TRUE(lines[1].atBreak);
    EXPECT_EQ(lines[2].text, "next");
}

TEST(LineReader, LineWithoutTagIsCutAtTheLimit)
{
    // With no tag the line is cut at every kMax bytes, leaving a 5-byte rest that ends at the
    // break; next ends at the end of the file.
    std::vector<Line> lines = ReadLines(std::string(2 * kMax + 5, 'x') + "\nnext");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text.size(), kMax);
    EXPECT_EQ(lines[1].text.size(), kMax);
    EXPECT_EQ(lines[2].text, "xxxxx");
    EXPECT_TRUE(lines[2].atBreak);
    EXPECT_EQ(lines[3].text, "next");
    EXPECT_FALSE(lines[3].atBreak);
}

TEST(LineReader, NulEndsTheTextAndTheRestOfItsLineIsPassedOver)
{
    std::string nuls(3 * kMax, '\0');
    // The NULs end the text after ab, and cd up to the CR LF is passed over; the trailing NULs
    // with no break still give one empty line.
    std::vector<Line> lines = ReadLines("ab" + nuls + "cd\r\nnext\r\n" + nuls);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "ab");
    EXPECT_FALSE(lines[0].atBreak) << "data never run across a NUL";
    EXPECT_EQ(lines[1].text, "next");
    EXPECT_TRUE(lines[1].atBreak);
    EXPECT_EQ(lines[2].text, "");
}
