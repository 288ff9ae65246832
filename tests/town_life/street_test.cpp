// Street furniture on the fixture town: trees, lamps, signal posts, stop signs and roadside objects hit by the
// bus or its trailer and counted once, their falls and resets, debris, bushes and leaves by distance, oil.
#include <gtest/gtest.h>

#include "game/present/loading.h"
#include "game/world/effects.h"
#include "tests/town_life/town_life.h"

namespace {

// Fixture for the passes over street objects. A test places the bus and an object, runs one pass
// per simulated frame, then reads the object's own state, the counters and the looks that
// life::Record collected. Passing nullptr instead of a recorder still moves and hit-tests the
// objects.
class Street : public ::testing::Test {
 protected:
  // Table-driven tests call this again for each case, so it has to put back whatever a case
  // changes. A count left from the case before would break expectations such as stats.trees being
  // exactly 1.
  void SetUp() override {
    life::PlusTown(2.2f, 2.0f);
    camera = 1;
    SetViewWindow(ViewWindow{1, 8, 1, 8});
    // The record list outlives a single pass, so old entries would be counted with the new ones.
    life::Drawn<StreetLook>().clear();
  }
  // Runs a real pass, so each call also moves falling trees on by one frame and can register a
  // hit. Call it once per simulated frame, not as a free query.
  static int TreesDrawn() {
    life::Drawn<StreetLook>().clear();
    TreesPass(life::Record<StreetLook>);
    return static_cast<int>(life::Drawn<StreetLook>().size());
  }
};

// Where the bus or the trailer point stands against an object at (2, 2), and whether that is a hit.
struct Touch {
  // Shown through SCOPED_TRACE, so a failure names the case.
  const char* name;
  float bus_x, bus_z;
  bool trailer;
  float trailer_x, trailer_z;
  bool hit;
};
constexpr Touch kTouches[] = {
    {"bus within 0.25", 2.2f, 2.1f, false, 0, 0, true},
    {"bus at 0.26", 2.26f, 2, false, 0, 0, false},
    {"trailer within 0.2", 3, 3, true, 2.1f, 2.1f, true},
    {"trailer at 0.22 misses", 3, 3, true, 2.22f, 2, false},
    {"trailer point unused without a trailer", 3, 3, false, 2, 2, false},
};

void Place(const Touch& t) {
  car.x = t.bus_x;
  car.z = t.bus_z;
  // The trailer point is set even when this flag is false, so the last row proves that the flag,
  // and not the position, rules the trailer test out.
  czynaczepa = t.trailer;
  cxx = t.trailer_x;
  czz = t.trailer_z;
}

TEST_F(Street, TreeHitByTheBusOrTrailerFallsOnceAndCounts) {
  for (const Touch& t : kTouches) {
    SCOPED_TRACE(t.name);
    SetUp();
    town_test::PlantTree(2, 2);
    Place(t);
    car.rotate = 30;
    narecznym = 5;
    TreesPass(nullptr);
    // The clock still reads the full 90 after the pass that hit, so the fall itself starts with
    // the next pass.
    EXPECT_EQ(ziel[2][2].spada, t.hit ? 90 : 0);
    EXPECT_EQ(stats.trees, t.hit ? 1 : 0);
    EXPECT_EQ(gsts.trees, t.hit ? 1 : 0);
    EXPECT_EQ(town_seams::calls.collisions, t.hit ? 1 : 0);
    EXPECT_EQ(town_seams::calls.restores, 0);
    if (t.hit) {
      // The fall direction is the bus heading less its drift plus 90, here 30 - 5 + 90 = 115.
      EXPECT_EQ(ziel[2][2].kat, 30 - 5 + 90);
    }
  }
}

// Regression: at a steady 60 frames per second the fall clock reached exactly 0 and the felled tree stood up
// again, to be hit and counted a second time.
TEST_F(Street, FelledTreeTipsOverInFortyFiveFramesThenIsGoneAndNeverHitAgain) {
  // The bus stays beside the tree for the whole test, so a tree that became hittable again would
  // raise the counters checked at the end.
  town_test::PlantTree(2, 2);
  car.x = 2.1f;
  TreesPass(nullptr);
  ASSERT_EQ(ziel[2][2].spada, 90);
  // Starts at 1 because the loop adds one only after a pass that drew. The clock drops by 2 a
  // frame, so 90 lasts 45 drawn passes and the count ends at 46. The limit of 100 stops the loop
  // if the tree never goes.
  int frames = 1;
  while (TreesDrawn() > 0 && frames < 100) ++frames;
  EXPECT_EQ(frames, 46);  // 45 frames of falling, drawn; the 46th draws nothing
  EXPECT_TRUE(ziel[2][2].spadlo);
  EXPECT_EQ(stats.trees, 1);
  EXPECT_EQ(town_seams::calls.collisions, 1);
  EXPECT_EQ(life::FlatsOfKind(FLAT_PUFF_LARGE), 1);  // the last puff as it lands
}

TEST_F(Street, TreeFallIsDrawnTippingTowardItsFallDirection) {
  town_test::PlantTree(2, 2);
  ziel[2][2].spada = 60;
  ziel[2][2].kat = 123.7f;
  ziel[2][2].rot = 40;
  ASSERT_EQ(TreesDrawn(), 1);
  const StreetLook& l = life::Drawn<StreetLook>()[0];
  EXPECT_EQ(l.yaw, 123);
  // The tilt is 90 minus the clock, 90 - 60 = 30, taken before this pass lowers the clock to 58.
  // The yaw above is cut to whole degrees, 123.7 to 123.
  EXPECT_EQ(l.tilt, 30);
  EXPECT_EQ(l.az, 1);
  EXPECT_EQ(l.slot, MDL_TREE1);
  EXPECT_EQ(l.pass, STREET_SHADOW);
  EXPECT_EQ(l.shadow_yaw, 40);
  EXPECT_EQ(ziel[2][2].spada, 58);
}

TEST_F(Street, TreeHitRulesWhileFlyingLockedOrCountingARampage) {
  struct Case {
    const char* name;
    bool flying;
    float lock;
    int rampage_kind;
    bool falls;
    int krach, progress;
  };
  // The locked case also uses rampage kind 0, so its progress of 0 shows that a blocked hit
  // doesn't count toward the rampage either.
  const Case cases[] = {
      {"plain hit", false, 0, 5, true, 1, 0},
      {"flying bus: no crash picture, still falls", true, 0, 5, true, 0, 0},
      {"driving lock: no hit", false, 3, 0, false, 0, 0},
      {"tree rampage counts even when none runs", false, 0, 0, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    town_test::PlantTree(2, 2);
    car.x = 2.1f;
    car.leci = c.flying;
    brakruchu = c.lock;
    rampage.czego = c.rampage_kind;
    TreesPass(nullptr);
    EXPECT_EQ(ziel[2][2].spada > 0, c.falls);
    EXPECT_EQ(life::FlatsOfKind(FLAT_KRACH), c.krach);
    EXPECT_EQ(rampage.ilemamy, c.progress);
  }
}

TEST_F(Street, TreesNeedABlockCellOfTheSecondLayerAndFarOnesWaitInCamerasZeroAndTwo) {
  town_test::PlantTree(1, 1);
  // Copies of a valid tree, so only the cell under each one can keep it from being drawn.
  ziel[2][1] = ziel[1][1];  // a block of second layer 0
  pole2[2][1] = 0;
  ziel[4][2] = ziel[1][1];  // a road cell
  EXPECT_EQ(TreesDrawn(), 1);

  town_test::ClearWorld(40, 2, 2);
  town_test::PlantTree(30, 2);  // 28 from the bus
  // The window is widened to take in the far tree, which leaves the camera number as the only
  // difference between the two results.
  SetViewWindow(ViewWindow{1, 39, 1, 39});
  camera = 1;
  EXPECT_EQ(TreesDrawn(), 1);
  for (int cam_no : {0, 2}) {
    camera = cam_no;
    EXPECT_EQ(TreesDrawn(), 0) << "camera " << cam_no;
  }
}

TEST_F(Street, LampOrSignalPostHitFallsInNinetyFramesAndCountsNoRampage) {
  for (bool signal : {false, true}) {
    SCOPED_TRACE(signal ? "signal post" : "street lamp");
    SetUp();
    const int i = town_test::AddLamp(2, 2, signal);
    lamp[i].tkat = 180;
    // Kind 0 is the rampage that tree hits advance, so the zero progress checked below shows that
    // lamps don't feed it.
    rampage.czego = 0;
    car.x = 2.1f;
    life::Drawn<StreetLook>().clear();
    LampsPass(life::Record<StreetLook>);
    ASSERT_EQ(life::Drawn<StreetLook>().size(), 1u);
    EXPECT_EQ(life::Drawn<StreetLook>()[0].slot, signal ? MDL_STREETLIGHTS : MDL_STREET_LAMP);
    EXPECT_EQ(life::Drawn<StreetLook>()[0].glow, signal);
    EXPECT_EQ(lamp[i].spada, 90);
    EXPECT_EQ(stats.lamps, 1);
    EXPECT_EQ(gsts.lamps, 1);
    EXPECT_EQ(rampage.ilemamy, 0);
    EXPECT_EQ(life::FlatsOfKind(FLAT_PONG), 1);
    int frames = 0;
    // The hit pass left the clock at 90 and each pass here takes off 1, half the speed of a
    // falling tree.
    while (!lamp[i].spadlo && frames < 200) {
      LampsPass(nullptr);
      ++frames;
    }
    EXPECT_EQ(frames, 90);  // 90 down to 0 (the lamp does not stand up again at 0)
    life::Drawn<StreetLook>().clear();
    LampsPass(life::Record<StreetLook>);
    EXPECT_TRUE(life::Drawn<StreetLook>().empty());
    EXPECT_EQ(stats.lamps, 1);
  }
}

TEST_F(Street, LampsAtTheTownEdgeOrOutsideTheWindowAreLeftAlone) {
  const int edge = town_test::AddLamp(1.0f, 3, false);  // x not above 1
  const int high = town_test::AddLamp(3, 8.0f, false);  // z not below MAXPOLE - 1
  const int inner = town_test::AddLamp(3, 3, false);
  // Wider than the town limits on both sides, so the edge rule and not the window leaves out the
  // two outer lamps.
  SetViewWindow(ViewWindow{0, 9, 0, 9});
  car.x = 3;
  car.z = 3;
  LampsPass(life::Record<StreetLook>);
  ASSERT_EQ(life::Drawn<StreetLook>().size(), 1u);  // the inner lamp only
  EXPECT_EQ(lamp[edge].spada + lamp[high].spada, 0);
  EXPECT_EQ(lamp[inner].spada, 90);
  // Only 0.2 from the bus, close enough to be hit, so the window alone must be what protects it.
  const int next = town_test::AddLamp(3.2f, 3, false);
  SetViewWindow(ViewWindow{4, 8, 1, 8});  // x 3.2 is not strictly inside
  LampsPass(nullptr);
  EXPECT_EQ(lamp[next].spada, 0);
}

TEST_F(Street, FarLampsAreDrawnPlainAndNotHitTested) {
  // A signal post is used because it glows when drawn close, which gives the missing glow below a
  // meaning.
  const int i = town_test::AddLamp(7, 7, true);
  car.x = 1;
  car.z = 1.3f;  // 8.0 away
  LampsPass(life::Record<StreetLook>);
  ASSERT_EQ(life::Drawn<StreetLook>().size(), 1u);
  EXPECT_EQ(life::Drawn<StreetLook>()[0].pass, STREET_PLAIN);
  EXPECT_FALSE(life::Drawn<StreetLook>()[0].glow);
  EXPECT_EQ(lamp[i].spada, 0);
}

TEST_F(Street, StopSignFliesUpWhileTheBusStaysNearAndStandsAgainWhenItLeaves) {
  iletras = 1;
  nailebusstop[0] = 1;
  trasa[0].bstop[0].x = 2;
  trasa[0].bstop[0].z = 4;
  car.x = 2.1f;
  car.z = 4;
  StopSignsPass(nullptr);
  przystanek& s = trasa[0].bstop[0];
  EXPECT_TRUE(s.leci);
  EXPECT_EQ(town_seams::calls.collisions, 0);  // the bus drives through
  // Ten passes after the launch lift the sign by about 0.05 each, to 0.5.
  for (int k = 0; k < 10; ++k) StopSignsPass(nullptr);
  EXPECT_NEAR(s.y, 0.5f, 1e-4);
  // A huge frame step would carry the sign to about 250, so this checks that the height stops at
  // 200.
  g_rt = 5000;
  StopSignsPass(nullptr);
  EXPECT_EQ(s.y, 200);
  g_rt = 1;
  car.x = 10.1f;  // 8.1 away
  StopSignsPass(nullptr);
  EXPECT_FALSE(s.leci);
  EXPECT_EQ(s.y, 0);
}

TEST_F(Street, RoadsideObjectsGoAtTheFirstHitAndOnlyAHydrantTakesTheWater) {
  for (int kind = 0; kind < 4; ++kind) {
    SCOPED_TRACE(kind);
    SetUp();
    // 212 serves as a marker: a particle coordinate that still holds it afterwards was not touched
    // by the pass.
    for (particle& p : part) p.x = p.defx = p.z = p.defz = 212;
    trash[7] = trashz{2.4f, 2.6f, true, kind};
    car.x = 2.5f;
    car.z = 2.5f;
    RoadsidePass(life::Record<StreetLook>);
    // The object is still drawn in the pass that hits it and is missing from the next one.
    ASSERT_EQ(life::Drawn<StreetLook>().size(), 1u);
    EXPECT_EQ(life::Drawn<StreetLook>()[0].slot, RoadsideModelSlot(kind));
    EXPECT_FALSE(trash[7].jest);
    EXPECT_EQ(part[101].x, kind == 0 ? 2.4f : 212);
    EXPECT_EQ(part[0].defz, kind == 0 ? 2.6f : 212);
    EXPECT_EQ(town_seams::calls.collisions, 0);
    EXPECT_EQ(stats.trees + stats.lamps + stats.cars + stats.buildings, 0);
    life::Drawn<StreetLook>().clear();
    RoadsidePass(life::Record<StreetLook>);
    EXPECT_TRUE(life::Drawn<StreetLook>().empty());
  }
}

// Tree kinds start at 1, while debris and roadside kinds start at 0. Anything outside a table
// gives -1, which callers must expect as a slot.
TEST_F(Street, ModelTablesHaveNoEntryForUnknownKinds) {
  EXPECT_EQ(DebrisModelSlot(0), MDL_PART00);
  EXPECT_EQ(DebrisModelSlot(4), MDL_PART4);
  EXPECT_EQ(DebrisModelSlot(5), -1);
  EXPECT_EQ(TreeModelSlot(0), -1);
  EXPECT_EQ(TreeModelSlot(3), MDL_TREE3);
  EXPECT_EQ(RoadsideModelSlot(-1), -1);
  EXPECT_EQ(RoadsideModelSlot(4), -1);
  // A roadside object of an unknown kind is still hit; it draws nothing.
  trash[0] = trashz{2, 2, true, 9};
  car.x = 2;
  car.z = 2;
  RoadsidePass(life::Record<StreetLook>);
  EXPECT_EQ(life::Drawn<StreetLook>()[0].slot, -1);
  EXPECT_FALSE(trash[0].jest);
}

TEST_F(Street, DebrisSpinsAndFliesStraightUntilItsLifeRunsOut) {
  partsy& p = party[3];
  p = partsy{};
  p.jest = true;
  p.czas = 1;
  p.x = 5;
  p.y = 1;
  p.z = 5;
  p.roty = 0;   // level flight
  p.rotz = 90;  // toward -x
  p.rodzaj = 2;
  DebrisPass(life::Record<StreetLook>);
  ASSERT_EQ(life::Drawn<StreetLook>().size(), 1u);
  EXPECT_EQ(life::Drawn<StreetLook>()[0].slot, MDL_PART2);
  // One pass moves the piece 0.05 along its heading, from 5 to 4.95, and leaves y and z alone.
  EXPECT_NEAR(p.x, 4.95f, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  EXPECT_NEAR(p.z, 5, 1e-5);
  EXPECT_EQ(p.kat, 4);
  EXPECT_TRUE(p.jest);
  DebrisPass(nullptr);
  DebrisPass(nullptr);
  EXPECT_FALSE(p.jest);    // 1 - 0.5 x 3 < 0
  party[520].jest = true;  // slots from 500 on are not the debris pool's
  life::Drawn<StreetLook>().clear();
  DebrisPass(life::Record<StreetLook>);
  EXPECT_TRUE(life::Drawn<StreetLook>().empty());
}

TEST_F(Street, BushesAndLeavesAreDrawnByDistanceWithShadowsClose) {
  // Sets how many bush entries are in use. The first is about 1.1 from the bus and gets a shadow,
  // the second about 7.4 away and is drawn plain.
  bushes = 2;
  bush[0] = krzaki{2.5f, 3, 1};
  bush[1] = krzaki{7.5f, 7, 2};
  car.x = 2;
  car.z = 2;
  BushesPass(life::Record<StreetLook>);
  ASSERT_EQ(life::Drawn<StreetLook>().size(), 2u);
  EXPECT_EQ(life::Drawn<StreetLook>()[0].pass, STREET_SHADOW);
  EXPECT_EQ(life::Drawn<StreetLook>()[0].yaw, 90);
  EXPECT_EQ(life::Drawn<StreetLook>()[1].pass, STREET_PLAIN);

  std::vector<GroundQuad>& leaves = life::Drawn<GroundQuad>();
  leaves.clear();
  lisc[0] = env{2, 7.9f, 10, 2};  // 5.9 away
  lisc[1] = env{2, 8.1f, 10, 0};  // 6.1 away
  // Very close to the bus, so only its unknown picture number can keep it out.
  lisc[2] = env{2.2f, 2, 10, 7};  // no such picture
  LeavesPass(life::Record<GroundQuad>);
  ASSERT_EQ(leaves.size(), 1u);
  EXPECT_EQ(leaves[0].texture, TEX_LEAF3);
  EXPECT_EQ(leaves[0].half_w, 0.08f);
  EXPECT_EQ(leaves[0].y, 0.015f);
}

TEST_F(Street, OilSkidsTheBusByItsSpeedUnlessItDriftsOrReverses) {
  struct Case {
    const char* name;
    float speed, drift;
    bool side;
    float lock;  // the skid's no-drive time; 0 for none
  };
  // The skid time is the speed times 500, cut to whole frames: 0.011 gives 5.5 and so 5, 0.021
  // gives 10.5 and so 10. A result of 0 starts no skid.
  const Case cases[] = {
      {"crawling: trunc(0.95) = 0", 0.0019f, 0, false, 0},
      {"slow: 5 frames, no sound", 0.011f, 0, false, 5},
      {"fast: 10 frames", 0.021f, 0, true, 10},
      {"reverse", -0.02f, 0, false, 0},
      {"drifting already", 0.02f, 3, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    oil[2] = olej{4, 2, 0.3f, 0};
    car.x = 4.1f;
    car.z = 2;
    car.speed = c.speed;
    narecznym = c.drift;
    naoleju = c.side;
    OilPass(nullptr);
    EXPECT_EQ(brakruchu, c.lock);
    if (c.lock > 0) {
      const int m = static_cast<int>(c.lock);
      // The exact drift is not pinned, only its bound, which grows with the skid time: below 35
      // for 5 frames and below 60 for 10. Its sign follows naoleju, positive when true.
      EXPECT_LT(std::abs(narecznym), 5 * m + 10);
      EXPECT_TRUE(c.side ? narecznym >= 0 : narecznym <= 0);
    } else {
      EXPECT_EQ(narecznym, c.drift);
    }
  }
  // Outside the patch's radius nothing happens.
  SetUp();
  oil[2] = olej{4, 2, 0.3f, 0};
  // 0.31 from the centre of a patch of radius 0.3, at a speed that would otherwise give a skid of
  // about 10 frames.
  car.x = 4.31f;
  car.z = 2;
  car.speed = 0.02f;
  OilPass(nullptr);
  EXPECT_EQ(brakruchu, 0);
}

}  // namespace
