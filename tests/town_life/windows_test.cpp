// The view window as the street and building steps adjust it: held to the grid at every edge in every camera,
// so the tree loop never reads a cell outside 1 .. MAXPOLE - 2 and the windows handed on stay inside the grid.
#include <gtest/gtest.h>

#include "tests/town_life/town_life.h"

namespace {

struct Edge {
  const char* name;
  float x, z;
};
// The bus at each edge of a town of side 30, at a corner, and at town 5's start point (x 2.9).
constexpr Edge kEdges[] = {
    {"low x", 0.4f, 15},     {"high x", 29.6f, 15},         {"low z", 15, 0.3f}, {"high z", 15, 29.7f},
    {"corner", 0.2f, 29.9f}, {"town 5 start", 2.9f, 17.7f}, {"outside", -6, 35},
};
// The reach of the window per camera as the controls set it: 0 keeps the start values, 1 the chase, 2 high.
constexpr int kReach[3][4] = {{6, 4, 6, 8}, {5, 4, 5, 8}, {18, 18, 18, 18}};

int bad_reads = 0, reads = 0;
void CountTreeRead(const StreetLook& l) {
  ++reads;
  if (l.x < 1 || l.x > MAXPOLE - 2 || l.z < 1 || l.z > MAXPOLE - 2) ++bad_reads;
}

void ExpectInsideGrid(const ViewWindow& w, const char* what) {
  EXPECT_GE(w.x0, 1) << what;
  EXPECT_GE(w.z0, 1) << what;
  EXPECT_LE(w.x1, MAXPOLE - 1) << what;
  EXPECT_LE(w.z1, MAXPOLE - 1) << what;
}

TEST(ViewWindows, EveryAdjustedWindowStaysInsideTheGridAtEveryEdgeInEveryCamera) {
  for (const Edge& e : kEdges)
    for (int cam_no = 0; cam_no < 3; ++cam_no) {
      SCOPED_TRACE(testing::Message() << e.name << ", camera " << cam_no);
      town_test::ClearWorld(30, e.x, e.z);
      // A standing tree on every cell of the arrays, also those outside the town square: any cell the loop
      // visits at 0 or past MAXPOLE - 2 is reported.
      for (int x = 0; x < GRID_CAP; ++x)
        for (int z = 0; z < GRID_CAP; ++z) town_test::PlantTree(x, z);
      camera = cam_no;
      for (int k = 0; k < 4; ++k) seetable[k] = kReach[cam_no][k];
      terrain_window = ViewWindowAround(car.x, car.z, seetable);
      SetViewWindow(terrain_window);

      ClampViewWindow();
      ExpectInsideGrid(CurrentViewWindow(), "after the first clamp");
      bad_reads = reads = 0;
      TreesPass(CountTreeRead);
      EXPECT_EQ(bad_reads, 0);

      AdjustLampWindow();
      ExpectInsideGrid(CurrentViewWindow(), "the lamp window");
      AdjustBuildingWindows();
      ExpectInsideGrid(CurrentViewWindow(), "the stop-sign window");
      ExpectInsideGrid(ViewWindow{poczxb, konxb, poczzb, konzb}, "the building window");
      EXPECT_EQ(poczxb, poczx - 3 > 0 ? poczx - 3 : 1);
    }
}

TEST(ViewWindows, InsideTheTownTheTreeLoopVisitsTheWholeWindow) {
  town_test::ClearWorld(30, 15.5f, 15.5f);
  for (int x = 0; x < GRID_CAP; ++x)
    for (int z = 0; z < GRID_CAP; ++z) town_test::PlantTree(x, z);
  camera = 1;
  const int reach[4] = {5, 4, 5, 8};
  for (int k = 0; k < 4; ++k) seetable[k] = reach[k];
  terrain_window = ViewWindowAround(car.x, car.z, seetable);
  SetViewWindow(terrain_window);
  ClampViewWindow();
  bad_reads = reads = 0;
  TreesPass(CountTreeRead);
  EXPECT_EQ(reads, (19 - 10) * (23 - 10));  // x 10..18, z 10..22
  EXPECT_EQ(bad_reads, 0);
  // Camera 1 keeps its window through the lamp and stop-sign steps; the building window reaches 3 further low.
  AdjustLampWindow();
  AdjustBuildingWindows();
  EXPECT_EQ(CurrentViewWindow().x0, 10);
  EXPECT_EQ(poczxb, 7);
  EXPECT_EQ(poczzb, 7);
  EXPECT_EQ(konzb, 23);
}

}  // namespace
