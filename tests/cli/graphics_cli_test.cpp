/*
 * Runs the tool's archive and render-icon commands, and its help texts, against one demo game
 * built for the whole suite, checking exit codes, printed text and the images written. run appends
 * the arguments to the tool's command line and keeps the exit code and the output text. fileBytes
 * and bigEndian read a written file back, so the PNG header's width, height and colour type can be
 * checked. Every test reads game() inside the folder that SetUpTestSuite creates, so that setup
 * must succeed first.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "run_cli.h"
#include "shape_builder.h"

namespace {

struct CliRun {
  int code;
  std::string out;
};

CliRun run(const std::string& arguments) {
  zr4::test::CommandRun done = zr4::test::runCommandLine(zr4::test::toolCommand(ZR4_CLI_PATH) + " " + arguments);
  return CliRun{done.exitCode, done.out};
}

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads the four bytes at index at as an unsigned big-endian number, the byte order PNG uses for
// its header fields. Each byte goes through unsigned char so high bytes are not sign-extended.
uint32_t bigEndian(const std::string& s, size_t at) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(s[at])) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(s[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(s[at + 3]));
}

class GraphicsCli : public ::testing::Test {
 protected:
  // Static, so the demo is written once for the whole suite; TearDownTestSuite deletes the folder
  // after the last test.
  static void SetUpTestSuite() {
    folder_ = new zr4::test::TempFolder();
    ASSERT_EQ(run("demo " + folder_->path() + "/demo").code, 0);
  }
  static void TearDownTestSuite() { delete folder_; }
  static std::string game() { return folder_->path() + "/demo/game"; }
  static zr4::test::TempFolder* folder_;
};
zr4::test::TempFolder* GraphicsCli::folder_ = nullptr;

TEST_F(GraphicsCli, ArchiveListsMembersWithTheirVerdicts) {
  CliRun r = run("archive " + game());
  ASSERT_EQ(r.code, 0) << r.out;
  // Each archive line gives a position, the member name, a number and a verdict in fixed-width
  // columns, so the spacing is part of what is checked.
  EXPECT_NE(r.out.find("    0  tank01.shp           9  yes\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("odd5.shp             5  with warning\n"), std::string::npos);
  EXPECT_NE(r.out.find("longname.shp         9  no\n"), std::string::npos);
  EXPECT_NE(r.out.find("flags1.shp         104"), std::string::npos);
}

TEST_F(GraphicsCli, RenderIconWritesAScaledPng) {
  std::string png = folder_->path() + "/tank.png";
  CliRun r = run("render-icon " + game() + " TANK01 -o " + png + " --scale 3");
  ASSERT_EQ(r.code, 0) << r.out;
  std::string bytes = fileBytes(png);
  ASSERT_GT(bytes.size(), 24u);
  // A PNG starts with one byte and then the letters PNG. The IHDR width sits at byte 16, the
  // height at byte 20, and byte 25 holds the colour type.
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  EXPECT_EQ(bigEndian(bytes, 16), 150u);  // 50 x 40 icon, scaled by 3
  EXPECT_EQ(bigEndian(bytes, 20), 120u);
  EXPECT_EQ(bytes[25], 6) << "colour type RGBA: the background stays transparent";

  std::string flag = folder_->path() + "/flag.png";
  // --image picks one image of a multi-image member; with no --scale given, that image is 21
  // pixels wide.
  ASSERT_EQ(run("render-icon " + game() + " flags1.shp --image 30 -o " + flag).code, 0);
  EXPECT_EQ(bigEndian(fileBytes(flag), 16), 21u);
}

TEST_F(GraphicsCli, RenderIconSizeGivesSquareIcons) {
  // Smaller and larger than the 50 x 40 picture: shrunk, or grown by whole pixels, always square.
  for (unsigned size : {16u, 48u, 256u}) {
    std::string png = folder_->path() + "/icon" + std::to_string(size) + ".png";
    CliRun r = run("render-icon " + game() + " tank02 --size " + std::to_string(size) + " -o " + png);
    ASSERT_EQ(r.code, 0) << r.out;
    std::string bytes = fileBytes(png);
    ASSERT_GT(bytes.size(), 25u);
    // Width and height both equal the requested size, whether that is below, between or above the
    // 50 x 40 picture's sides.
    EXPECT_EQ(bigEndian(bytes, 16), size);
    EXPECT_EQ(bigEndian(bytes, 20), size);
    EXPECT_EQ(bytes[25], 6) << "colour type RGBA: the padding stays transparent";
  }
  // The scalable icon: an SVG drawing in a square as wide as the picture without its transparent border.
  const std::string svg = folder_->path() + "/icon.svg";
  CliRun r = run("render-icon " + game() + " tank02 -o " + svg);
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string text = fileBytes(svg);
  EXPECT_EQ(text.rfind("<?xml", 0), 0u);
  EXPECT_NE(text.find("viewBox=\"0 0 48 48\""), std::string::npos);
  EXPECT_NE(text.find("<rect "), std::string::npos);
}

TEST_F(GraphicsCli, RenderIconErrors) {
  struct Case {
    std::string args;
    int code;
    const char* text;
  };
  // Exit 1 marks a request the data cannot satisfy. Exit 2 marks a usage error such as a scale of
  // 0, a size of 4 or a missing member name. A folder without the game archive is reported as not
  // found.
  const Case cases[] = {
      {"render-icon " + game() + " nosuch", 1, "no member named nosuch"},
      {"render-icon " + game() + " tank01 --image 9", 1, "holds 9 images; there is no image 9"},
      {"render-icon " + game() + " ghost", 1, "fully transparent picture"},
      {"render-icon " + game() + " readme.txt -o " + folder_->path() + "/readme.png", 1,
       "readme.txt is not a shape file"},
      {"render-icon " + game() + " tank01 --scale 0", 2, "usage"},
      {"render-icon " + game() + " tank01 --size 4", 2, "usage"},
      {"render-icon " + game(), 2, "usage"},
      {"render-icon " + folder_->path() + " tank01", 1, "is not found"},
      {"archive " + folder_->path(), 1, "is not found"},
  };
  for (const Case& c : cases) {
    CliRun r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.text), std::string::npos) << c.args << "\n" << r.out;
  }
  EXPECT_FALSE(std::ifstream(folder_->path() + "/readme.png").good()) << "nothing written for a refused member";
}

TEST_F(GraphicsCli, EachHelpListsOnlyItsOwnOptions) {
  // These commands read no names file, so their help must mention neither --names nor --ext; the
  // commands that read a pair must all offer --names DIR.
  for (const char* command : {"render-icon", "mel2wav", "demo", "archive"}) {
    CliRun r = run(std::string(command) + " --help");
    EXPECT_EQ(r.code, 0) << command;
    EXPECT_EQ(r.out.find("--names"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("--ext"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Exit status:"), std::string::npos) << r.out;
  }
  for (const char* command : {"info", "copy", "export-csv", "report", "suffix"}) {
    CliRun r = run(std::string(command) + " --help");
    EXPECT_NE(r.out.find("--names DIR"), std::string::npos) << r.out;
  }
  // The range form of --scale must appear both in the command's own help and in the full help,
  // which must not show a generic "--scale S" instead.
  EXPECT_NE(run("render-icon --help").out.find("[--scale 1..32]"), std::string::npos);
  CliRun all = run("--help");
  EXPECT_NE(all.out.find("[--scale 1..32]"), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find("--scale S"), std::string::npos) << all.out;
}

}  // namespace
