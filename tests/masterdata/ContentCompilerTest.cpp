/*
 * Runs the content compiler on a private copy of the real content, both as a class and as a
 * program. Most tests break the copy through edit and then look for the expected diagnostic with
 * hasError, which compares file, line and message. load fills a MasterContent and collects the
 * errors, and write turns that into the two output documents. The expected line numbers and
 * replaced texts are tied to the bundled content, so a change there can require a change here.
 */
#include <gtest/gtest.h>

#include <regex>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ContentCompiler.h"
#include "TestSupport.h"
#include "TextFile.h"

namespace fs = std::filesystem;
using namespace masterdata;

namespace {

std::string read(const fs::path& path) {
  std::string text;
  EXPECT_TRUE(TextFile::read(path.string(), &text)) << path;
  return text;
}

// The assertion ends only this helper; the calling test records the failure but goes on.
void write(const fs::path& path, const std::string& text) {
  ASSERT_TRUE(TextFile::writeAtomically(path.string(), text));
}

// Replaces the first match only. A missing text is a failure, because an edit that no longer fits
// the content would otherwise leave it valid and make the test misleading.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// A copy of the bundled content in a temporary folder, beside a Resources folder that holds
// the game's tile sets; the pictures are whatever a test puts there.
class ContentCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run side by side out of each other's
    // folders, and the removal clears what an interrupted run may have left.
    root_ = fs::temp_directory_path() / ("masterdata-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy(fs::path(TAVISU_SOURCE_DIR) / "content", content(), fs::copy_options::recursive);
    fs::create_directories(resources() / "game_res");
    fs::copy(fs::path(testing_support::resourcesDir()) / "game_res" / "tiled", resources() / "game_res" / "tiled",
             fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path content() const { return root_ / "content"; }
  fs::path resources() const { return root_ / "Resources"; }
  fs::path out() const { return root_ / "host"; }
  CompileOptions options(bool checkPictures = false) const {
    return {content().string(), out().string(), resources().string(), "1.0.0", checkPictures};
  }
  void edit(const std::string& file, const std::function<std::string(std::string)>& change) {
    write(content() / file, change(read(content() / file)));
  }
  bool hasError(const Diagnostics& diagnostics, const std::string& file, int line, const std::string& fragment) const {
    for (const auto& entry : diagnostics.entries()) {
      if (entry.isError && entry.file == (content() / file).string() && entry.line == line &&
          entry.message.find(fragment) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  fs::path root_;
};

// The version document is written as it is, while each byte of the game master is combined by XOR
// with the key given to write. With 0x5A a brace, 0x7B, is stored as 0x21.
TEST_F(ContentCompilerTest, WritesBothDocumentsTheGameMasterOneScrambled) {
  ContentCompiler compiler(options());
  Diagnostics diagnostics;
  MasterContent loaded;
  ASSERT_TRUE(compiler.load(diagnostics, &loaded)) << diagnostics.format();
  ASSERT_TRUE(compiler.write(loaded, 0x5A, diagnostics));
  EXPECT_EQ(read(out() / "prd" / "version-master.json"), ContentCompiler::versionDocument(loaded));
  std::string game = read(out() / "prd" / "game-master.json.encrypted");
  std::string plain = ContentCompiler::gameMasterDocument(loaded);
  // Equal sizes are required first, since the loop uses positions of one text to index the other.
  ASSERT_EQ(game.size(), plain.size());
  for (size_t i = 0; i < game.size(); ++i) ASSERT_EQ(static_cast<char>(game[i] ^ 0x5A), plain[i]) << i;
}

TEST_F(ContentCompilerTest, RefusesContentTheGameCannotUseNamingFileAndLine) {
  const struct {
    const char* name;
    const char* file;
    std::function<std::string(std::string)> change;
    const char* reported;  // the file named, when it is not the edited one
    int line;
    const char* fragment;
  } cases[] = {
      {"a word the game reads", "word.csv",
       [](std::string t) { return replaced(t, "9,tutorial_cannon_shoot,", "9,tutorial_cannon_shot,"); }, nullptr, 0,
       "the game reads the word \"tutorial_cannon_shoot\""},
      {"a parameter the game reads", "parameter_number.csv",
       [](std::string t) { return replaced(t, "16,gacha_se_frame,120", "16,gacha_frame,120"); }, nullptr, 0,
       "the game reads the parameter \"gacha_se_frame\""},
      {"duplicate stage", "stage.csv", [](std::string t) { return t + "3,stages/stage_03.tmx\n"; }, nullptr, 39,
       "duplicate id \"3\" (first on line 5)"},
      {"map without enemy", "stages/stage_09.tmx",
       [](std::string t) {
         // replaced changes one match at a time, so the inner call takes the first flying enemy
         // and the outer call the second. With either one left the map would still have an enemy.
         return replaced(replaced(t, "type=\"flying\"", "type=\"gear\""), "type=\"flying\"", "type=\"gear\"");
       },
       nullptr, 2, "the map has no enemy"},
      {"map that does not parse", "stages/stage_07.tmx", [](std::string t) { return t.substr(0, t.size() / 2); },
       nullptr, -1, "does not parse as XML"},
      {"missing map", "stage.csv",
       [](std::string t) { return replaced(t, "stages/stage_09.tmx", "stages/stage_99.tmx"); }, "stages/stage_99.tmx",
       0, "cannot be read"},
      {"untypable keyword", "s_code.csv", [](std::string t) { return replaced(t, "たびのはじまり", "tabi"); }, nullptr,
       4, "cannot be typed"},
      {"unknown gacha character", "gacha_probability.csv",
       [](std::string t) { return replaced(t, "6,6,5,0", "6,42,5,0"); }, nullptr, 9, "characterId 42 is not in"},
      {"event coins", "stage_event.csv",
       [](std::string t) { return replaced(t, "1,雪どけまつり,5", "1,雪どけまつり,4"); }, nullptr, 3,
       "coin is 4 but its map holds coins 1, 2, 3, 4, 5"},
      {"rarity", "character.csv", [](std::string t) { return replaced(t, "rare,,1,4,0", "legend,,1,4,0"); }, nullptr, 5,
       "rarity \"legend\""},
      {"date", "s_code.csv", [](std::string t) { return replaced(t, "2027-01-31 23:59:59", "2027-02-30 23:59:59"); },
       nullptr, 6, "endDate \"2027-02-30 23:59:59\" is not a date"},
      {"speed", "game_master.csv", [](std::string t) { return replaced(t, "0,1,1,6,4", "0,1,1,fast,4"); }, nullptr, 2,
       "gameSpeed: \"fast\" is not a decimal number"},
      {"browser address", "word.csv",
       [](std::string t) { return replaced(t, "https://tessaron.example.invalid/apps/", "javascript:alert(1)"); },
       nullptr, 30, "tessaron_wall_android is opened in the browser"},
      {"version 0", "version_master.csv",
       [](std::string t) {
         // Whatever version the content is at now.
         return std::regex_replace(t, std::regex("\n1,[0-9]+,"), "\n1,0,");
       },
       nullptr, 4, "versionNumber must be at least 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework prepares the folder once per test, not once per case. Without a new copy the
    // edits would pile up, and a case could pass or fail because of an earlier one.
    TearDown();
    SetUp();
    edit(c.file, c.change);
    Diagnostics diagnostics;
    MasterContent loaded;
    EXPECT_FALSE(ContentCompiler(options()).load(diagnostics, &loaded));
    const std::string reported = c.reported ? c.reported : c.file;
    if (c.line < 0) {
      EXPECT_TRUE(diagnostics.hasErrorContaining(c.fragment)) << diagnostics.format();
    } else {
      EXPECT_TRUE(hasError(diagnostics, reported, c.line, c.fragment)) << diagnostics.format();
    }
  }
}

TEST_F(ContentCompilerTest, MissingPicturesAreErrorsOnlyWhenAskedFor) {
  // The copied resources hold only tile sets, so this one file is the only character picture
  // present. File numbers are one below the ids: character 1 uses chara_0 and character 4 uses
  // chara_3.
  fs::create_directories(resources() / "chara");
  write(resources() / "chara" / "chara_0.csb", "{}");
  Diagnostics lenient;
  MasterContent loaded;
  EXPECT_TRUE(ContentCompiler(options(false)).load(lenient, &loaded)) << lenient.format();
  EXPECT_NE(lenient.format().find("character pictures are missing"), std::string::npos);

  Diagnostics strict;
  EXPECT_FALSE(ContentCompiler(options(true)).load(strict, &loaded));
  EXPECT_TRUE(hasError(strict, "character.csv", 2, "character 1 lacks game_res/material/thumb_chara/chara_0.jpg"));
  EXPECT_TRUE(hasError(strict, "character.csv", 5, "character 4 lacks chara/chara_3/chara_effect.csb"));
  // The file that exists must not be reported. Character 1 has no chara_effect.csb either, but
  // unlike character 4 it does not need one.
  EXPECT_FALSE(strict.hasErrorContaining("lacks chara/chara_0.csb"));
  EXPECT_FALSE(strict.hasErrorContaining("character 1 lacks chara/chara_0/chara_effect.csb"));
}

// The program: exit 1 and the previous output untouched on errors, exit 0 and both files
// otherwise (with folders given relative to where it runs, as play.sh does), exit 2 on a
// wrong command line.
TEST_F(ContentCompilerTest, TheProgramWritesNothingWhenTheContentHasErrors) {
  // Runs the program from root_ and returns its exit code, or -1 if it did not exit normally. The
  // cd comes first, so the program path must be valid from there, and each run overwrites the
  // stdout and stderr files.
  auto run = [&](const std::string& arguments) {
    std::string command = "cd " + root_.string() + " && " + MASTERDATA_PROGRAM + " " + arguments + " >stdout 2>stderr";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const std::string folders = "content host";
  fs::create_directories(out() / "prd");
  // Stands for the output of an earlier good run, which a failed run must leave alone.
  write(out() / "prd" / "version-master.json", "previous");
  edit("area.csv", [](std::string t) { return t + "3,0,1\n"; });
  EXPECT_EQ(run(folders), 1);
  EXPECT_EQ(read(out() / "prd" / "version-master.json"), "previous");
  EXPECT_FALSE(fs::exists(out() / "prd" / "game-master.json.encrypted"));
  EXPECT_NE(read(root_ / "stderr").find("content/area.csv:6: error: duplicate id \"3\" (first on line 4)"),
            std::string::npos)
      << read(root_ / "stderr");

  // Cuts off the six characters of "3,0,1" and its line end added above, which makes the content
  // valid again.
  edit("area.csv", [](std::string t) { return t.substr(0, t.size() - 6); });
  EXPECT_EQ(run(folders), 0) << read(root_ / "stderr");
  EXPECT_NE(read(out() / "prd" / "version-master.json"), "previous");
  EXPECT_TRUE(fs::exists(out() / "prd" / "game-master.json.encrypted"));
  // A finished write must leave no temporary file beside the document.
  EXPECT_FALSE(fs::exists(out() / "prd" / "version-master.json.tmp"));

  // The first command line lacks the output folder and the second has an unknown flag; both give
  // 2, apart from the 1 for faulty content.
  EXPECT_EQ(run("content"), 2);
  EXPECT_EQ(run("--no-such-flag " + folders), 2);
}

}  // namespace
