// The platform layer without a display: folders and files, message boxes, the message pump, GL with no context.
#include "ulo/sys/sys.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// mkdtemp fills in the six X's in place, so the template is a writable array and not a string
// literal. The name is copied into the returned string before the array goes out of scope. If no
// directory can be made, the tests work in /tmp itself.
std::string temp_dir() {
  char tmpl[] = "/tmp/ulo_sys_XXXXXX";
  const char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

// False for a missing path as well as for a file, since a failed stat ends the test before st_mode
// is read.
bool is_dir(const std::string& p) {
  struct stat st {};
  return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Sets or unsets an environment variable for the life of the object.
class EnvVar {
 public:
  // The old value is copied into a string because the pointer from getenv may no longer hold after
  // the setenv or unsetenv below. A null value means the variable is to be absent, which differs
  // from an empty one.
  EnvVar(const char* name, const char* value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Objects in one scope are destroyed in reverse order, so two of them on the same variable
  // unwind correctly: with DISPLAY first unset and then set to ":9999", the second puts back
  // "unset" and the first puts back what the process started with.
  ~EnvVar() {
    if (had_)
      setenv(name_.c_str(), old_.c_str(), 1);
    else
      unsetenv(name_.c_str());
  }

 private:
  std::string name_, old_;
  // Tells a variable that was unset from one that was set to nothing; old_ is empty in both cases.
  bool had_ = false;
};

}  // namespace

TEST(Folders, MakeDirAndExisting) {
  const std::string d = temp_dir();
  EXPECT_TRUE(ulo_sys::make_dir((d + "/a").c_str()));
  EXPECT_TRUE(ulo_sys::make_dir((d + "/a").c_str()));     // existing: no error
  EXPECT_FALSE(ulo_sys::make_dir((d + "/x/y").c_str()));  // no parents
  // Three levels are missing here, and the path ends in a slash; both must be accepted. The line
  // before shows that make_dir refuses the same parentless case.
  EXPECT_TRUE(ulo_sys::make_dirs((d + "/x/y/z/").c_str()));
  EXPECT_TRUE(is_dir(d + "/x/y/z"));
  {
    std::ofstream f(d + "/file");
    f << "1";
  }
  EXPECT_FALSE(ulo_sys::make_dir((d + "/file").c_str()));  // a file is in the way
  EXPECT_FALSE(ulo_sys::make_dirs((d + "/file/sub").c_str()));
  EXPECT_FALSE(ulo_sys::make_dir(""));
  EXPECT_FALSE(ulo_sys::make_dir(nullptr));
}

TEST(Files, DeleteKindAndSize) {
  const std::string d = temp_dir();
  {
    // The inner block closes the stream, so the five bytes are written out before the size is
    // asked for below.
    std::ofstream f(d + "/f");
    f << "hello";
  }
  EXPECT_EQ(ulo_sys::kind_of((d + "/f").c_str()), ulo_sys::path_kind::regular);
  EXPECT_EQ(ulo_sys::kind_of(d.c_str()), ulo_sys::path_kind::directory);
  EXPECT_EQ(ulo_sys::kind_of((d + "/none").c_str()), ulo_sys::path_kind::missing);
  // A character device exists but is neither a regular file nor a directory.
  EXPECT_EQ(ulo_sys::kind_of("/dev/null"), ulo_sys::path_kind::other);
  EXPECT_EQ(ulo_sys::regular_file_size((d + "/f").c_str()), 5);
  EXPECT_EQ(ulo_sys::regular_file_size(d.c_str()), -1);
  EXPECT_EQ(ulo_sys::regular_file_size((d + "/none").c_str()), -1);
  EXPECT_TRUE(ulo_sys::delete_file((d + "/f").c_str()));
  EXPECT_FALSE(ulo_sys::delete_file((d + "/f").c_str()));
  EXPECT_FALSE(ulo_sys::delete_file(d.c_str()));  // never a directory
  EXPECT_TRUE(is_dir(d));
}

TEST(CurrentDir, AbsolutePathAndTooSmallABuffer) {
  const std::string dir = temp_dir();
  char saved[4096];
  // The working directory belongs to the whole process, so it is put back at the end. The checks
  // between the two chdir calls are EXPECT, not ASSERT, so a failed one still reaches the line
  // that restores it.
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_EQ(chdir(dir.c_str()), 0);
  char here[4096];
  EXPECT_TRUE(ulo_sys::current_dir(here, sizeof here));
  EXPECT_EQ(std::string(here), dir);
  // Four bytes cannot hold even "/tmp" with its terminator. The buffer starts filled so that the
  // check for an empty string proves it was cleared, not left alone or cut short.
  char tiny[4] = "xyz";
  EXPECT_FALSE(ulo_sys::current_dir(tiny, sizeof tiny));
  EXPECT_STREQ(tiny, "");
  ASSERT_EQ(chdir(saved), 0);
}

// Ctrl-C and SIGTERM once did nothing in the profile chooser: the game ran on for minutes.
TEST(QuitSignals, EachIsNotedForTheProgramToEndItself) {
  for (int sig : {SIGINT, SIGTERM}) {
    // The noted signal is process-wide state. Without this, the second turn would still see SIGINT
    // from the first and fail the checks for "nothing signalled yet".
    ulo_sys::clear_quit_signal();
    ASSERT_TRUE(ulo_sys::catch_quit_signals());
    EXPECT_FALSE(ulo_sys::quit_signalled());
    EXPECT_EQ(ulo_sys::quit_signal(), 0);
    // In the calling thread raise returns only after the handler has run, so the result can be
    // checked at once without waiting. Each signal is raised just once, because a second of the
    // same kind ends the process.
    std::raise(sig);  // the process lives on
    EXPECT_TRUE(ulo_sys::quit_signalled()) << sig;
    EXPECT_EQ(ulo_sys::quit_signal(), sig);
  }
  ulo_sys::clear_quit_signal();
  EXPECT_FALSE(ulo_sys::quit_signalled());
}

// A game stuck in its shut-down still ends for the user's second Ctrl-C.
TEST(QuitSignalsDeathTest, TheSecondOfAKindEndsTheProcess) {
  // The threadsafe style runs the test binary anew for the child, so the child does not inherit a
  // signal noted by an earlier test.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The anchored pattern checks both halves: "noted" shows that the first SIGINT was survived, and
  // the absence of "still running" shows that the second was not. Reaching exit(0) would also
  // fail, since the child must die by the signal.
  EXPECT_EXIT(
      {
        ulo_sys::catch_quit_signals();
        std::raise(SIGINT);
        std::fprintf(stderr, "noted\n");
        std::raise(SIGINT);
        std::fprintf(stderr, "still running\n");
        std::exit(0);
      },
      ::testing::KilledBySignal(SIGINT), "^noted\n$");
}

TEST(UserDataDir, XdgDataHomeCreatedWithParents) {
  const std::string d = temp_dir();
  // None of the last three levels exists yet, so the call has to create the parents too.
  const std::string xdg = d + "/deep/er/share";
  EnvVar e("XDG_DATA_HOME", xdg.c_str());
  char out[512] = "garbage";
  ASSERT_TRUE(ulo_sys::user_data_dir(out, sizeof out));
  EXPECT_EQ(std::string(out), xdg);
  EXPECT_TRUE(is_dir(xdg));
}

TEST(UserDataDir, HomeLocalShareWhenXdgUnsetOrRelative) {
  const std::string d = temp_dir();
  // Declared outside the two blocks so that both see the same HOME. The second block finds
  // .local/share already made by the first, so it checks only the path.
  EnvVar home("HOME", d.c_str());
  {
    EnvVar e("XDG_DATA_HOME", nullptr);
    char out[512];
    ASSERT_TRUE(ulo_sys::user_data_dir(out, sizeof out));
    EXPECT_EQ(std::string(out), d + "/.local/share");
    EXPECT_TRUE(is_dir(d + "/.local/share"));
  }
  {
    EnvVar e("XDG_DATA_HOME", "relative/path");  // not absolute: ignored, as the XDG rules say
    char out[512];
    ASSERT_TRUE(ulo_sys::user_data_dir(out, sizeof out));
    EXPECT_EQ(std::string(out), d + "/.local/share");
  }
}

TEST(UserDataDir, FailureIsReportedWithAnEmptyPath) {
  const std::string d = temp_dir();
  {
    std::ofstream f(d + "/file");
    f << "x";
  }
  {
    // A regular file stands where a parent directory would be needed, so creation fails whatever
    // the user's rights, even for root.
    EnvVar e("XDG_DATA_HOME", (d + "/file/share").c_str());  // cannot be created
    char out[512] = "garbage";
    EXPECT_FALSE(ulo_sys::user_data_dir(out, sizeof out));
    EXPECT_STREQ(out, "");
  }
  {
    EnvVar e("XDG_DATA_HOME", nullptr);
    // With neither variable set there is no base to build a path from.
    EnvVar h("HOME", nullptr);
    char out[512] = "garbage";
    EXPECT_FALSE(ulo_sys::user_data_dir(out, sizeof out));
    EXPECT_STREQ(out, "");
  }
  {
    // This directory exists already, so the size of the buffer is the one reason left to fail.
    EnvVar e("XDG_DATA_HOME", d.c_str());
    char small[4] = "xyz";
    EXPECT_FALSE(ulo_sys::user_data_dir(small, sizeof small));  // does not fit
    EXPECT_STREQ(small, "");
  }
}

namespace {
// What the observer was last shown, and how often it was called. The test sets answer beforehand,
// and the observer returns it as the user's choice. The texts are copies, so they can be checked
// after the box call has returned.
struct Seen {
  std::string text, caption;
  ulo_sys::msgbox_buttons buttons = ulo_sys::msgbox_buttons::ok;
  ulo_sys::msgbox_icon icon = ulo_sys::msgbox_icon::none;
  int calls = 0;
  int answer = 0;
};
// The user pointer is the Seen registered with the observer. Assigning a null pointer to a
// std::string is undefined, so this relies on message_box passing real strings even when its own
// caller gave null.
int observe(const char* text, const char* caption, ulo_sys::msgbox_buttons b, ulo_sys::msgbox_icon i, void* user) {
  Seen* s = static_cast<Seen*>(user);
  s->text = text;
  s->caption = caption;
  s->buttons = b;
  s->icon = i;
  ++s->calls;
  return s->answer;
}
// The hook takes no argument, so its count has to live outside the test; the test that uses it
// sets it to zero first.
int g_prepared = 0;
void prepare() { ++g_prepared; }
}  // namespace

TEST(MessageBox, ObserverSeesAndAnswers) {
  Seen seen;
  ulo_sys::set_message_box_observer(observe, &seen);
  seen.answer = ulo_sys::kAnswerNo;
  testing::internal::CaptureStderr();
  const int a =
      ulo_sys::message_box("Really?", "ERROR", ulo_sys::msgbox_buttons::yes_no, ulo_sys::msgbox_icon::exclamation);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(a, ulo_sys::kAnswerNo);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.text, "Really?");
  EXPECT_EQ(seen.caption, "ERROR");
  EXPECT_EQ(seen.buttons, ulo_sys::msgbox_buttons::yes_no);
  EXPECT_EQ(seen.icon, ulo_sys::msgbox_icon::exclamation);
  EXPECT_EQ(err, "ERROR: Really?\n");  // the text goes to standard error too
  seen.answer = 0;                     // 0: the default answer
  EXPECT_EQ(ulo_sys::message_box("x", "c", ulo_sys::msgbox_buttons::ok_cancel, ulo_sys::msgbox_icon::none),
            ulo_sys::kAnswerOk);
  // Null text and caption must arrive at the observer as empty strings; the check of seen.text
  // below confirms it for the text.
  EXPECT_EQ(ulo_sys::message_box(nullptr, nullptr, ulo_sys::msgbox_buttons::ok, ulo_sys::msgbox_icon::none),
            ulo_sys::kAnswerOk);
  EXPECT_EQ(seen.text, "");
  // The registered pointer refers to a local of this test, so it must be withdrawn before that
  // local is gone.
  ulo_sys::set_message_box_observer(nullptr, nullptr);
}

TEST(MessageBox, NoDisplayMeansStandardErrorAndTheDefaultAnswer) {
  EnvVar e("DISPLAY", nullptr);
  EXPECT_FALSE(ulo_sys::display_available());
  testing::internal::CaptureStderr();
  EXPECT_EQ(ulo_sys::message_box("one", "A", ulo_sys::msgbox_buttons::ok, ulo_sys::msgbox_icon::information),
            ulo_sys::kAnswerOk);
  EXPECT_EQ(ulo_sys::message_box("two\nlines", "B", ulo_sys::msgbox_buttons::yes_no, ulo_sys::msgbox_icon::exclamation),
            ulo_sys::kAnswerYes);
  EXPECT_EQ(ulo_sys::message_box("three", "C", ulo_sys::msgbox_buttons::ok_cancel, ulo_sys::msgbox_icon::error),
            ulo_sys::kAnswerOk);
  // One entry for each box, in call order, as caption, colon, text and newline. A newline inside
  // the text is kept as it is.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "A: one\nB: two\nlines\nC: three\n");
  EnvVar bad("DISPLAY", ":9999");  // set, but no server there
  EXPECT_FALSE(ulo_sys::display_available());
  testing::internal::CaptureStderr();
  EXPECT_EQ(ulo_sys::message_box("four", "D", ulo_sys::msgbox_buttons::yes_no, ulo_sys::msgbox_icon::none),
            ulo_sys::kAnswerYes);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "D: four\n");
}

TEST(MessageBox, PrepareHooksRunBeforeEveryBox) {
  Seen seen;
  ulo_sys::set_message_box_observer(observe, &seen);
  g_prepared = 0;
  ulo_sys::add_message_box_prepare(prepare);
  ulo_sys::add_message_box_prepare(prepare);  // once only
  testing::internal::CaptureStderr();
  ulo_sys::message_box("t", "c", ulo_sys::msgbox_buttons::ok, ulo_sys::msgbox_icon::none);
  ulo_sys::message_box("t", "c", ulo_sys::msgbox_buttons::ok, ulo_sys::msgbox_icon::none);
  testing::internal::GetCapturedStderr();
  // Two boxes with one hook give 2; had the second registration counted, this would be 4.
  EXPECT_EQ(g_prepared, 2);
  // One removal is enough although the hook was added twice, and the count stays at 2 for the
  // third box.
  ulo_sys::remove_message_box_prepare(prepare);
  testing::internal::CaptureStderr();
  ulo_sys::message_box("t", "c", ulo_sys::msgbox_buttons::ok, ulo_sys::msgbox_icon::none);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(g_prepared, 2);
  ulo_sys::set_message_box_observer(nullptr, nullptr);
}

TEST(MessageBox, DefaultAnswers) {
  // Plain numbers instead of the kAnswer constants, so that a change to the constants' values is
  // noticed here.
  EXPECT_EQ(ulo_sys::default_answer(ulo_sys::msgbox_buttons::ok), 1);
  EXPECT_EQ(ulo_sys::default_answer(ulo_sys::msgbox_buttons::ok_cancel), 1);
  EXPECT_EQ(ulo_sys::default_answer(ulo_sys::msgbox_buttons::yes_no), 6);
}

namespace {
std::vector<ulo_sys::message> g_seen;
// Keeps a copy of each dispatched message. It returns 77 so that the test can tell this
// procedure's result from the 0 of the default one.
intptr_t record_proc(uintptr_t window, uint32_t id, uintptr_t wparam, intptr_t lparam) {
  ulo_sys::message m;
  m.window = window;
  m.id = id;
  m.wparam = wparam;
  m.lparam = lparam;
  g_seen.push_back(m);
  return 77;
}
int g_source_left = 0;
// Supplies as many messages as g_source_left says, then reports that there are none. The counter
// drops before it is stored in lparam, so a start of 2 gives lparam 1 and then 0, which lets the
// test check the order.
bool counting_source(ulo_sys::message& out) {
  if (g_source_left == 0) return false;
  --g_source_left;
  out = ulo_sys::message{};
  out.window = 9;
  out.id = ulo_sys::WM_MOUSEMOVE;
  out.lparam = g_source_left;
  return true;
}
}  // namespace

TEST(Pump, PostedFirstThenSourceAndDispatchByWindow) {
  g_seen.clear();
  ulo_sys::register_window_proc(9, record_proc);
  ulo_sys::set_message_source(counting_source);
  g_source_left = 2;
  ulo_sys::message p;
  p.window = 9;
  p.id = ulo_sys::WM_CLOSE;
  // Posted while the source already has two messages to give, yet it must come out first. Its time
  // is not set here, so the non-zero time checked below is put in on the way through the queue.
  ulo_sys::post_message(p);
  ulo_sys::message m;
  ASSERT_TRUE(ulo_sys::peek_message(m));
  EXPECT_EQ(m.id, ulo_sys::WM_CLOSE);
  EXPECT_NE(m.time, 0u);
  EXPECT_EQ(ulo_sys::dispatch_message(m), 77);
  ASSERT_TRUE(ulo_sys::peek_message(m));
  EXPECT_EQ(m.id, ulo_sys::WM_MOUSEMOVE);
  EXPECT_EQ(m.lparam, 1);
  ulo_sys::dispatch_message(m);
  ASSERT_TRUE(ulo_sys::peek_message(m));
  EXPECT_EQ(m.lparam, 0);
  EXPECT_FALSE(ulo_sys::peek_message(m));
  // Three messages were taken out but only the first two were dispatched, so the procedure saw
  // two.
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].id, ulo_sys::WM_CLOSE);
  // A window without a procedure: the default procedure.
  m.window = 10;
  EXPECT_EQ(ulo_sys::dispatch_message(m), 0);
  EXPECT_EQ(g_seen.size(), 2u);
  // A null procedure undoes the registration, so window 9 falls back to the default result of 0.
  ulo_sys::register_window_proc(9, nullptr);
  m.window = 9;
  EXPECT_EQ(ulo_sys::dispatch_message(m), 0);
  // The source is shared by the whole process; later tests expect the queue to hold nothing but
  // what they post.
  ulo_sys::set_message_source(nullptr);
}

TEST(Pump, TranslateTurnsKeysIntoCharacters) {
  ulo_sys::message k;
  k.id = ulo_sys::WM_KEYDOWN;
  k.wparam = 'Q';
  // The key code in wparam and the character are separate: 'Q' names the key, 'q' is what it
  // types, and the WM_CHAR message must carry the latter.
  k.character = 'q';
  EXPECT_TRUE(ulo_sys::translate_message(k));
  k.character = 0;
  EXPECT_FALSE(ulo_sys::translate_message(k));  // a key without a character
  k.id = ulo_sys::WM_KEYUP;
  k.character = 'q';
  EXPECT_FALSE(ulo_sys::translate_message(k));
  ulo_sys::message m;
  // Of the three translations only the first queued anything, so one WM_CHAR comes out and then
  // the queue is empty. The key messages themselves were not posted.
  ASSERT_TRUE(ulo_sys::peek_message(m));
  EXPECT_EQ(m.id, ulo_sys::WM_CHAR);
  EXPECT_EQ(m.wparam, static_cast<uintptr_t>('q'));
  EXPECT_FALSE(ulo_sys::peek_message(m));
}

TEST(Pump, KeyMessagesFeedTheKeyState) {
  // Key state outlasts a single test, so it is cleared at the start and again at the end.
  ulo_sys::clear_message_key_state();
  EXPECT_EQ(ulo_sys::get_key_state('K'), 0);
  ulo_sys::message k;
  k.id = ulo_sys::WM_KEYDOWN;
  k.wparam = 'K';
  ulo_sys::post_message(k);
  ulo_sys::message m;
  EXPECT_EQ(ulo_sys::get_key_state('K'), 0);  // only once taken out of the queue
  ASSERT_TRUE(ulo_sys::peek_message(m));
  EXPECT_EQ(ulo_sys::get_key_state('K'), 0x80);
  k.wparam = 163;  // right Control
  ulo_sys::post_message(k);
  ASSERT_TRUE(ulo_sys::peek_message(m));
  uint8_t snap[256];
  ulo_sys::key_snapshot(snap);
  EXPECT_EQ(snap[163], 0x80);
  // Right Control also sets the generic Control code 17, but must not set the left one, 162.
  EXPECT_EQ(snap[17], 0x80);
  EXPECT_EQ(snap[162], 0);
  k.id = ulo_sys::WM_KEYUP;
  k.wparam = 'K';
  ulo_sys::post_message(k);
  ASSERT_TRUE(ulo_sys::peek_message(m));
  EXPECT_EQ(ulo_sys::get_key_state('K'), 0);
  // Codes just outside 0 to 255 read as "up" instead of reaching past the table.
  EXPECT_EQ(ulo_sys::get_key_state(-1), 0);
  EXPECT_EQ(ulo_sys::get_key_state(256), 0);
  ulo_sys::clear_message_key_state();
  // Control was pressed but not released in this test, so only the clearing can have put it up.
  EXPECT_EQ(ulo_sys::get_key_state(17), 0);
}

TEST(Cursor, NoDisplay) {
  // The cursor connection is opened on first use and kept: only meaningful in a process without a display.
  if (std::getenv("DISPLAY")) GTEST_SKIP() << "this process has a display";
  // Non-zero starting values show that a failed call writes zeros instead of leaving its arguments
  // untouched.
  int x = 5, y = 5;
  EXPECT_FALSE(ulo_sys::cursor_pos(x, y));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  EXPECT_FALSE(ulo_sys::set_cursor_pos(1, 1));
}

TEST(Gl, NoContextIsSafe) {
  EXPECT_FALSE(ulo_sys::gl_context_current());
  EXPECT_FALSE(ulo_sys::gl_extension_supported("GL_ARB_multitexture"));
  EXPECT_FALSE(ulo_sys::glx_extension_supported("GLX_EXT_swap_control"));
  EXPECT_FALSE(ulo_sys::set_swap_interval(1));
  // -1 stands for "unknown", because 0 is itself a valid interval: no waiting for vertical sync.
  EXPECT_EQ(ulo_sys::get_swap_interval(), -1);
}

TEST(Joystick, FakeBackendPassesThrough) {
  // Static, so the backend whose address is registered below outlives the test body. It counts
  // three devices but only number 1 answers, which shows that the count does not promise that a
  // given device is there.
  static const ulo_sys::joystick_backend fake{[] { return 3u; },
                                              [](unsigned id, ulo_sys::joy_caps& c) {
                                                std::snprintf(c.name, sizeof c.name, "fake%u", id);
                                                return id == 1;
                                              },
                                              [](unsigned id, ulo_sys::joy_info& i) {
                                                i.pos[0] = 65535;
                                                return id == 1;
                                              }};
  ulo_sys::set_joystick_backend(&fake);
  EXPECT_EQ(ulo_sys::joy_num_devs(), 3u);
  ulo_sys::joy_caps c;
  EXPECT_TRUE(ulo_sys::joy_get_caps(1, c));
  EXPECT_STREQ(c.name, "fake1");
  ulo_sys::joy_info i;
  EXPECT_FALSE(ulo_sys::joy_get_pos(0, i));
  EXPECT_TRUE(ulo_sys::joy_get_pos(1, i));
  EXPECT_EQ(i.pos[0], 65535u);
  // Null brings back the built-in backend, whose count is 16 and not the fake's 3.
  ulo_sys::set_joystick_backend(nullptr);
  EXPECT_EQ(ulo_sys::joy_num_devs(), 16u);
}
