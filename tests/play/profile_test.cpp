// Profile chooser: the on-screen keyboard, name entry, slot selection and "profile.ini" round trips.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/play/frame_state.h"
#include "game/play/menu_rules.h"
#include "game/play/profile_file.h"
#include "game/play/profiles.h"
#include "game/world/files.h"

namespace {

// Zeroing puts the cursor on the key at column 0, row 0 and the write position at 0. Every cell of
// wpisanie is a string of its own, hence the terminator after each underscore.
NameEntry Fresh() {
  NameEntry e{};
  for (auto& c : e.wpisanie) {
    c[0] = '_';
    c[1] = 0;
  }
  return e;
}

// Twelve bytes hold the ten letters, the line end that JoinedName appends and the terminator.
std::string Typed(const NameEntry& e) {
  char out[12];
  JoinedName(e, out);
  return out;
}

// A temporary file that goes away with the test.
struct TempFile {
  std::string path;
  TempFile() {
    // mkstemp writes the final name over the X characters, so the template must be a writable
    // array and not a string literal.
    char tmpl[] = "/tmp/marovel_profile_XXXXXX";
    const int fd = mkstemp(tmpl);
    // The descriptor is not needed, but the file stays behind, empty. A test that wants no file
    // has to remove it first.
    if (fd >= 0) close(fd);
    path = tmpl;
  }
  ~TempFile() { std::remove(path.c_str()); }
  void Write(const std::string& bytes) const {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  std::string Read() const {
    std::string s;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // c is an int so that EOF stays distinct from a byte of value 255.
    for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
    std::fclose(f);
    return s;
  }
};

// Each line takes 11 bytes, ten characters and the line end, so slot n starts at offset 11 * n.
// The tests below cut and replace by that rule.
std::string TenFree() {
  std::string s;
  for (int i = 0; i < 10; ++i) s += "EMPTY_____\n";
  return s;
}

}  // namespace

TEST(Keyboard, ThreeRowsOfTen) {
  EXPECT_STREQ(KeyAt(0, 0), "A");
  EXPECT_STREQ(KeyAt(9, 0), "J");
  EXPECT_STREQ(KeyAt(0, 1), "K");
  EXPECT_STREQ(KeyAt(8, 1), "S");
  // The last column of the lower two rows holds commands, told from letters by their longer text.
  // T therefore opens the third row.
  EXPECT_STREQ(KeyAt(9, 1), "BACK");
  EXPECT_STREQ(KeyAt(6, 2), "Z");
  EXPECT_STREQ(KeyAt(7, 2), "_");
  EXPECT_STREQ(KeyAt(8, 2), ".");
  EXPECT_STREQ(KeyAt(9, 2), "END");
  // A column or row outside the keyboard gives an empty string, not null.
  EXPECT_STREQ(KeyAt(10, 0), "");
  EXPECT_STREQ(KeyAt(0, 3), "");
}

TEST(NameEntry, ElevenLettersKeepTenTheLastOverwritten) {
  NameEntry e = Fresh();
  // Types A to J from the first row, filling all ten cells. The write position then stays on the
  // last cell, index 9, so the T that follows replaces J.
  for (int i = 0; i < 10; ++i) {
    e.kursx = i % 10;
    e.kursy = 0;
    TypeKey(e);
  }
  e.kursx = 0;
  e.kursy = 2;  // T
  TypeKey(e);
  EXPECT_EQ(Typed(e), "ABCDEFGHIT\n");
  EXPECT_EQ(e.kwczyt, 9);
}

TEST(NameEntry, BackClearsAndStepsBackButNotPastTheStart) {
  NameEntry e = Fresh();
  e.kursx = 0;
  TypeKey(e);  // A
  e.kursx = 1;
  TypeKey(e);  // B, position 2
  e.kursx = 9;
  e.kursy = 1;
  // The position is 2 after A and B. BACK clears cell 2, which is still blank, and steps to 1, so
  // both letters remain. The second BACK clears B in cell 1 and steps to 0.
  TypeKey(e);
  EXPECT_EQ(e.kwczyt, 1);
  EXPECT_EQ(Typed(e), "AB________\n");
  TypeKey(e);
  EXPECT_EQ(e.kwczyt, 0);
  EXPECT_EQ(Typed(e), "A_________\n");
  // At position 0 BACK does nothing at all: the A in the first cell stays.
  TypeKey(e);
  EXPECT_EQ(e.kwczyt, 0);
  EXPECT_EQ(Typed(e), "A_________\n");
}

TEST(NameEntry, CursorMovesByActionsWithinTheKeyboardAndEndFinishes) {
  NameModel m{Fresh(), {}};
  MenuInput right{}, down{}, accept{}, none{};
  right.act_right = true;
  down.act_down = true;
  accept.accept = true;
  // Nine moves reach the last column and three more push against it. The empty frame after each
  // one releases the latch; without it the twelve calls would count as a single press.
  for (int i = 0; i < 12; ++i) {
    EXPECT_FALSE(NameEntryInput(m, right));
    NameEntryInput(m, none);
  }
  EXPECT_EQ(m.e.kursx, 9);
  for (int i = 0; i < 4; ++i) {
    NameEntryInput(m, down);
    NameEntryInput(m, none);
  }
  EXPECT_EQ(m.e.kursy, 2);
  MenuInput letter_keys{};
  letter_keys.right = true;  // "d" is no cursor key here
  NameEntryInput(m, letter_keys);
  EXPECT_EQ(m.e.kursx, 9);
  // The cursor has ended on column 9, row 2, the END key, so accept finishes the name.
  EXPECT_TRUE(NameEntryInput(m, accept));
  EXPECT_FALSE(NameEntryInput(m, accept));  // held: once
  EXPECT_EQ(Typed(m.e), "__________\n");    // a name of "_" only is a name
}

TEST(SlotSelection, BoundsButtonsAndAccept) {
  // Starts on the last slot, 5, with ktorea true. That flag decides what accept does: play the
  // slot when true, erase it when false.
  SlotModel m{5, true, {}};
  MenuInput down{}, up{}, left{}, accept{}, none{};
  down.down = true;
  up.up = true;
  left.left = true;
  accept.accept = true;
  SlotResult r = SlotSelectInput(m, down);
  EXPECT_EQ(m.slot, 5);
  EXPECT_EQ(r.selects, 1);  // the select sound plays at the last slot too
  SlotSelectInput(m, none);
  m.slot = 0;
  r = SlotSelectInput(m, up);
  EXPECT_EQ(m.slot, 0);
  EXPECT_EQ(r.selects, 1);
  EXPECT_TRUE(SlotSelectInput(m, accept).play);
  EXPECT_FALSE(SlotSelectInput(m, accept).play);
  // This input has no accept in it, so it also releases the accept latch that the two calls before
  // it left set.
  SlotSelectInput(m, left);
  EXPECT_FALSE(m.ktorea);
  SlotSelectInput(m, none);
  r = SlotSelectInput(m, accept);
  EXPECT_TRUE(r.erase);
  EXPECT_FALSE(r.play);
}

TEST(ProfileFile, RoundTripKeepsEveryNameAndItsLine) {
  TempFile t;
  t.Write(TenFree());
  // Starts zeroed, so a name the reader skips would show up as an empty line in the final
  // comparison.
  prof names[10] = {};
  std::FILE* f = std::fopen(t.path.c_str(), "r");
  EXPECT_EQ(ReadProfileLines(f, names, 10), 10);
  std::fclose(f);
  // Twelve bytes cover the ten characters, the line end and the terminator.
  std::memcpy(names[2].name, "ABC_______\n", 12);
  f = std::fopen(t.path.c_str(), "w");
  WriteProfileLines(f, names, 10);
  std::fclose(f);
  std::string want = TenFree();
  // Offset 22 is the start of slot 2's line, two lines of 11 bytes in. The other nine must come
  // back byte for byte.
  want.replace(22, 11, "ABC_______\n");
  EXPECT_EQ(t.Read(), want);
  EXPECT_TRUE(IsFreeSlot(names[0].name));
  EXPECT_FALSE(IsFreeSlot(names[2].name));
  EXPECT_FALSE(IsFreeSlot(""));  // an empty name counts as a named profile
}

// CR LF line ends and over-long lines once spilled into the next name.
TEST(ProfileFile, CrLfAndLongLinesDoNotShiftTheOtherNames) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"CR LF", "ABC_______\r\nEMPTY_____\r\nXYZ.______\r\n"},
      {"long line", "ABC_______TOO_LONG_FOR_A_NAME\nEMPTY_____\nXYZ.______\n"},
      {"eleven characters", "ABC_______Q\nEMPTY_____\nXYZ.______\n"},
      {"no line end at the end", "ABC_______\nEMPTY_____\nXYZ.______"},
  };
  for (const Case& c : cases) {
    TempFile t;
    t.Write(c.bytes);
    prof names[10] = {};
    // Slot 5 lies beyond the three lines in the file. It shows that the reader leaves slots
    // without a line as they were.
    std::memcpy(names[5].name, "KEPT______\n", 12);
    std::FILE* f = std::fopen(t.path.c_str(), "r");
    // Three lines count as three names, however long they are. Whatever follows the tenth
    // character is dropped up to the line end and not read as another name.
    EXPECT_EQ(ReadProfileLines(f, names, 10), 3) << c.what;
    std::fclose(f);
    EXPECT_STREQ(names[0].name, "ABC_______\n") << c.what;
    EXPECT_STREQ(names[1].name, "EMPTY_____\n") << c.what;
    // Compares ten characters only, because in the last case the file ends without a line end.
    EXPECT_EQ(std::strncmp(names[2].name, "XYZ.______", 10), 0) << c.what;
    EXPECT_STREQ(names[5].name, "KEPT______\n") << c.what;  // past the file's end: unchanged

    // Written back, each name keeps its own line.
    f = std::fopen(t.path.c_str(), "w");
    // Six names go out: the three just read, slots 3 and 4, whose empty names become bare line
    // ends, and slot 5. The last case gains the line end its file lacked.
    WriteProfileLines(f, names, 6);
    std::fclose(f);
    EXPECT_EQ(t.Read(), "ABC_______\nEMPTY_____\nXYZ.______\n\n\nKEPT______\n") << c.what;
  }
}

// A deleted "profile.ini" once left no slots at all, and Return entered the menu with an empty name.
TEST(ProfileFile, SlotsTheFileDoesNotNameAreFreeAndTheFileIsWrittenWhole) {
  // profiles is shared by the whole program, so the test keeps a copy and puts it back at the end.
  prof saved[PROFILES_CAP];
  std::memcpy(saved, profiles, sizeof saved);
  struct Case {
    const char* what;
    const char* bytes;  // null: no file
    const char* says;
  } cases[] = {
      {"no file", nullptr, "missing; the ten profile slots start free"},
      {"an empty file", "", "0 of the ten names"},
      {"two names", "ABC_______\nXYZ.______\n", "2 of the ten names"},
  };
  for (const Case& c : cases) {
    TempFile t;
    if (c.bytes)
      t.Write(c.bytes);
    else
      std::remove(t.path.c_str());
    // Leaves an old name in slot 0. Reading must replace it in all three cases, even when the file
    // is missing or empty.
    std::memcpy(profiles[0].name, "SOME______\n", 12);
    ::testing::internal::CaptureStderr();
    ReadProfiles(t.path.c_str());
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, t.path + ": " + c.says +
                       (c.bytes ? "; the other slots start free\n" : " and the file is written when the game ends\n"))
        << c.what;
    // Names are 11 bytes each, so the two-name case gives 22 / 11 = 2 and slots 2 to 9 must be
    // free.
    const int named = c.bytes ? static_cast<int>(std::strlen(c.bytes) / 11) : 0;
    for (int i = named; i < PROFILE_FILE_LINES; ++i) EXPECT_TRUE(IsFreeSlot(profiles[i].name)) << c.what << " " << i;
    WriteProfiles(t.path.c_str());
    // The written file holds the names that were there and then free lines up to ten. With two
    // names the tail starts at offset 22, leaving eight.
    EXPECT_EQ(t.Read(), std::string(c.bytes ? c.bytes : "") + TenFree().substr(11 * named)) << c.what;
  }
  // A whole file says nothing.
  TempFile whole;
  whole.Write(TenFree());
  ::testing::internal::CaptureStderr();
  ReadProfiles(whole.path.c_str());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  std::memcpy(profiles, saved, sizeof saved);
}

// Without a per-user folder the chooser once kept the previous profile's paths and wrote into its files.
TEST(ProfilePaths, NoFolderLeavesNoPathToWriteThrough) {
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Copied before the environment changes, since the pointers from getenv need not stay valid
  // afterwards. home and xdg then serve only to tell an unset variable from an empty one.
  const std::string saved_home = home ? home : "", saved_xdg = xdg ? xdg : "";
  // Both paths start filled, so the checks prove that a failed build clears them instead of
  // leaving them alone.
  std::strcpy(szPathsave, "/somewhere/Marovel/savegame0.txt");
  std::strcpy(szPathstats, "/somewhere/Marovel/stats0.txt");
  unsetenv("HOME");
  unsetenv("XDG_DATA_HOME");
  EXPECT_FALSE(BuildProfilePaths(3));
  EXPECT_STREQ(szPathsave, "");
  EXPECT_STREQ(szPathstats, "");
  WriteNoRunMark();  // nothing to write through, and no crash

  char dir[] = "/tmp/marovel_xdg_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  setenv("XDG_DATA_HOME", dir, 1);
  // HOME is still unset here, so XDG_DATA_HOME alone must be enough. The slot number becomes part
  // of both file names.
  EXPECT_TRUE(BuildProfilePaths(3));
  EXPECT_EQ(std::string(szPathsave), std::string(dir) + "/Marovel/savegame3.txt");
  EXPECT_EQ(std::string(szPathstats), std::string(dir) + "/Marovel/stats3.txt");
  rmdir(dir);
  if (home) setenv("HOME", saved_home.c_str(), 1);
  if (xdg)
    setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  // Clears the shared paths so that later tests cannot write into the folder just removed.
  szPathsave[0] = szPathstats[0] = 0;
}

// Erasing a slot frees its name and its saved run, rewrites "profile.ini" and leaves the statistics alone, so
// a new profile in that slot starts with the old statistics until NEW GAME clears them.
TEST(ProfileErase, FreeNameNoRunMarkAndTheStatisticsKept) {
  char dir[] = "/tmp/marovel_erase_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string root = dir, folder = root + "/Marovel";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string saved_xdg = xdg ? xdg : "";
  setenv("XDG_DATA_HOME", dir, 1);
  char cwd[PATH_CAP];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // "profile.ini" is written to the working directory, so the test moves into its own folder to
  // keep the file there.
  ASSERT_EQ(chdir(dir), 0);
  prof saved[PROFILES_CAP];
  std::memcpy(saved, profiles, sizeof saved);

  auto put = [](const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  };
  // A missing file reads as an empty string, so the comparison fails with a message instead of
  // crashing.
  auto get = [](const std::string& path) {
    std::string s;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
      for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
      std::fclose(f);
    }
    return s;
  };
  const std::string stats = "012\n034\n056\n078\n090\n011\n002\n033\n004\n";
  // A run for the neighbouring slot 1, which would change if the erase used the wrong slot number.
  const std::string other_run = "05\n10\n";
  // PLAYER, one digit and three underscores make ten characters, the length the file lines need.
  for (int i = 0; i < 10; ++i) std::snprintf(profiles[i].name, sizeof profiles[i].name, "PLAYER%d___\n", i);
  put(folder + "/savegame2.txt", "03\n10\n10\n100\n");
  put(folder + "/stats2.txt", stats);
  put(folder + "/savegame1.txt", other_run);

  EraseProfileSlot(2);
  EXPECT_STREQ(profiles[2].name, "EMPTY_____\n");
  EXPECT_EQ(get(folder + "/savegame2.txt"), "998\n");
  EXPECT_EQ(get(folder + "/stats2.txt"), stats);
  EXPECT_EQ(get(folder + "/savegame1.txt"), other_run);
  std::string ini;
  for (int i = 0; i < 10; ++i) ini += i == 2 ? "EMPTY_____\n" : "PLAYER" + std::to_string(i) + "___\n";
  EXPECT_EQ(get(root + "/profile.ini"), ini);
  // Erasing leaves the shared paths pointing at the erased slot, which is one reason they are
  // cleared at the end.
  EXPECT_EQ(std::string(szPathstats), folder + "/stats2.txt");

  std::memcpy(profiles, saved, sizeof saved);
  // Leaves the folder before deleting it. rmdir takes only empty folders, so the files go first,
  // then Marovel, then the root.
  ASSERT_EQ(chdir(cwd), 0);
  for (const char* f : {"/savegame2.txt", "/stats2.txt", "/savegame1.txt"}) std::remove((folder + f).c_str());
  std::remove((root + "/profile.ini").c_str());
  rmdir(folder.c_str());
  rmdir(dir);
  if (xdg)
    setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  szPathsave[0] = szPathstats[0] = 0;
}
