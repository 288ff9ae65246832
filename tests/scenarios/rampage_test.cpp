// Rampages in town 1 as the player meets them: every kind of rampage marker starts its rampage with its goal,
// clock, reward and banner; the tree rampage ends in success by driving through trees, the others and a route
// run end by time-out, each result recorded once with the score and the seats as the rules give them.
#include <gtest/gtest.h>

#include <string>

#include "game/play/frame_state.h"
#include "game/play/menu_texts.h"
#include "game/town/pickups.h"
#include "game/town/rampage.h"
#include "game/town/route.h"
#include "game/world/main.h"
#include "tests/scenarios/route_play.h"
#include "tests/scenarios/scenario.h"

using namespace scenario;

namespace {

class Rampages : public SessionSuite<Rampages> {
 protected:
  static void SetUpTestSuite() { why_not_ = StartNewGame(640, 480); }
};

// The first pick-up of a kind lying on the ground and shown, or -1.
int MarkerOf(int kind) {
  for (int i = 0; i < ZNAJDKI && i < ZNAJDKA_CAP; ++i)
    if (znajdka[i].rodzaj == kind && znajdka[i].y == 0 && znajdka[i].pokaz == 0 && !znajdka[i].zebrana) return i;
  return -1;
}

// Standing trees of the town (a tree on a block cell of the second layer), up to `cap`, nearest cells first
// from the bus; returns how many were found.
int StandingTrees(int cells[][2], int cap) {
  int n = 0;
  for (int x = 1; x < MAXPOLE - 1 && n < cap; ++x)
    for (int z = 1; z < MAXPOLE - 1 && n < cap; ++z)
      if (ziel[x][z].typ == 1 && pole[x][z].typ == 1 && pole2[x][z] == 1 && ziel[x][z].spada == 0 &&
          !ziel[x][z].spadlo) {
        cells[n][0] = x;
        cells[n][1] = z;
        ++n;
      }
  return n;
}

// The start values of each rampage kind, from its marker kind.
struct KindCase {
  const char* name;
  int marker;  // pick-up kind
  int kind;    // rampage kind
  int goal_low, goal_high;
  float seconds_per_goal, fixed_seconds;  // the clock: per goal, or fixed
  int reward_per_goal, reward_extra;
  bool fixed_reward;
};
const KindCase kKinds[] = {
    {"trees", PICKUP_TREE_RAMPAGE, RAMPAGE_TREES, 6, 11, 5, 0, 500, -2000, false},
    {"cars", PICKUP_CAR_RAMPAGE, RAMPAGE_CARS, 5, 9, 10, 0, 500, 0, false},
    {"buildings", PICKUP_BUILDING_RAMPAGE, RAMPAGE_BUILDINGS, 2, 4, 10, 0, 500, 0, false},
    {"top speed", PICKUP_FORWARD_RAMPAGE, RAMPAGE_FORWARD, 20, 20, 0, 40, 0, 2000, true},
    {"reverse", PICKUP_REVERSE_RAMPAGE, RAMPAGE_REVERSE, 20, 20, 0, 40, 0, 2000, true},
};

// Stands on the kind's marker and checks what the start set up.
void StartFromMarker(const KindCase& c) {
  const int i = MarkerOf(c.marker);
  ASSERT_GE(i, 0) << "town 1 has a marker of this kind on the ground";
  ASSERT_FALSE(rampages);
  StandAt(znajdka[i].x, znajdka[i].z);
  ASSERT_TRUE(rampages) << "the marker started a rampage";
  EXPECT_EQ(rampage.czego, c.kind);
  EXPECT_GE(rampage.ile, c.goal_low);
  EXPECT_LE(rampage.ile, c.goal_high);
  const float clock = c.fixed_seconds > 0 ? c.fixed_seconds : c.seconds_per_goal * static_cast<float>(rampage.ile);
  EXPECT_NEAR(rampage.time, clock - 1.0f / 60, 1e-3) << "its clock has run for one frame";
  EXPECT_EQ(rampage.score, c.fixed_reward ? c.reward_extra : c.reward_per_goal * rampage.ile + c.reward_extra);
  EXPECT_EQ(rampage.ilemamy, 0);
  EXPECT_EQ(wywaltekst, c.kind) << "the start banner";
  EXPECT_GT(czastextu, 290.0f);
  EXPECT_EQ(iloscr, rampage.ile);
  EXPECT_FALSE(znajdka[i].zebrana) << "a rampage marker stays in the town";
  EXPECT_GT(znajdka[i].pokaz, 0.0f) << "hidden for a while";
  EXPECT_FALSE(ster) << "the tutorial stops choosing its texts";
}

// The clock set to run out in the next frame, then that frame: a failure recorded once with its penalty.
void RunOutOfTime() {
  const std::int64_t before = scores;
  rampage.time = 0.01f;
  Play(kNothing, 1);
  EXPECT_FALSE(rampages) << "the time ran out";
  EXPECT_FALSE(rampage_result.success);
  EXPECT_EQ(rampage_result.reward, 0);
  EXPECT_EQ(scores, before > 500 ? before - 500 : 0) << "the penalty, never below 0";
  EXPECT_EQ(kroniki, 300.0f - 1) << "the result shows";
  EXPECT_EQ(innakamera, 100.0f) << "the jolt of the crash camera";
  Play(kNothing, 1);
  EXPECT_EQ(camera, 0) << "the crash camera";
  const std::int64_t after = scores;
  Play(kNothing, 10);
  EXPECT_EQ(scores, after) << "the penalty is taken once";
  EXPECT_EQ(kroniki, 300.0f - 12) << "the result is recorded once and counts down";
}

TEST_F(Rampages, TreesSucceedByDrivingThroughTrees) {
  ASSERT_EQ(scores, 0);
  StartFromMarker(kKinds[0]);
  if (HasFatalFailure()) return;
  int trees[64][2];
  const int found = StandingTrees(trees, 64);
  ASSERT_GE(found, rampage.ile);
  const int reward = rampage.score, goal = rampage.ile;
  int felled = 0;
  for (int t = 0; t < found && rampages; ++t) {
    WaitOutKnock();
    StandAt(static_cast<float>(trees[t][0]), static_cast<float>(trees[t][1]));
    if (ziel[trees[t][0]][trees[t][1]].spada > 0) ++felled;
  }
  ASSERT_FALSE(rampages) << "the goal was reached";
  EXPECT_EQ(felled, goal) << "every tree the bus ran into fell and counted";
  EXPECT_TRUE(rampage_result.success);
  EXPECT_EQ(rampage_result.reward, reward);
  EXPECT_EQ(scores, reward) << "the reward; the knocks cost nothing at a score of 0";
  EXPECT_EQ(car.ilerampagedrzewa, 1);
  EXPECT_EQ(kroniki, 300.0f - 1);

  // One more tree after the success counts nothing more.
  WaitOutKnock();
  StandAt(static_cast<float>(trees[found - 1][0]), static_cast<float>(trees[found - 1][1]));
  Play(kNothing, 5);
  EXPECT_EQ(car.ilerampagedrzewa, 1) << "the success is recorded once";
  EXPECT_LE(scores, reward);
  EXPECT_TRUE(rampage_result.success);
  Shot("scenario_rampage_trees_done");
}

TEST_F(Rampages, EveryOtherMarkerStartsItsRampageAndTheClockEndsIt) {
  for (const KindCase& c : kKinds) {
    if (c.kind == RAMPAGE_TREES) continue;
    SCOPED_TRACE(c.name);
    StartFromMarker(c);
    if (HasFatalFailure()) return;
    Play(kNothing, 2);
    EXPECT_TRUE(rampages) << "it runs until its clock runs out";
    RunOutOfTime();
    WaitOutKnock();
  }
}

TEST_F(Rampages, ARouteRunOutOfTimeEmptiesTheSeatsAndRestartsTheRoute) {
  const int route = ktoratrasa;
  ASSERT_TRUE(StartRouteRun());
  WaitOutKnock();
  ServeStop();
  ASSERT_EQ(ktorybusstop, 1) << "the first stop reached";
  if (SeatsNow().taken == 0) {
    WaitOutKnock();
    ServeStop();
  }
  ASSERT_GT(SeatsNow().taken, 0) << "riders aboard";
  RunOutOfTime();
  EXPECT_EQ(SeatsNow().taken, 0) << "the riders are gone";
  EXPECT_EQ(ktoratrasa, route);
  EXPECT_EQ(ktorybusstop, 0) << "the route starts again";
  EXPECT_EQ(target.x, static_cast<float>(trasa[route].bstop[0].x));
  EXPECT_EQ(target.z, static_cast<float>(trasa[route].bstop[0].z));
  EXPECT_FALSE(znajdka[route].zebrana) << "its marker can start it again";
  EXPECT_GT(WaitingNear(target.x, target.z), 0) << "figures wait at the first stop again";
  Shot("scenario_route_timeout");
}

}  // namespace
