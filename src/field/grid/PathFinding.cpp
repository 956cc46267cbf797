#include "field/grid/PathFinding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "economy/DataManager.h"
#include "field/cats/CatWalker.h"
#include "field/grid/Grid.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace {

// Positions this close are the same place.
bool SamePlace(Vector3 a, Vector3 b) {
  Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
  Vector3 d = to - from;
  float length = d.magnitude();
  if (length <= maxStep || length == 0.0f) return to;
  return from + d * (maxStep / length);
}

// Straight steps cost 10, diagonal ones 14.
int Octile(int dx, int dy) {
  dx = std::abs(dx);
  dy = std::abs(dy);
  return 10 * (dx + dy) - 6 * std::min(dx, dy);
}

// The working state of one search, kept between searches so that a search
// touches only the nodes it reaches. Each search has its own range of four
// marks: a node whose mark is below the range is not reached yet in this
// search; in it, a node is open, closed, or found not walkable (so each
// node's wide record is read once a search, when the node is first
// reached). Each node that joins the open list gets the next place, the
// position it would have in a plain list. Costs and parents are kept here,
// by node index, while the search runs and are written to the nodes at the
// end.
struct SearchState {
  struct Cell {
    uint32_t mark;
    int g;
    int h;
    int parent;
    uint32_t place;
  };
  static constexpr uint32_t kOpen = 1, kClosed = 2, kBlocked = 3;
  std::vector<Cell> cells;
  std::vector<int> nodeAt;  // by place
  uint32_t first = 0;       // this search's first mark
  uint32_t placed = 0;

  void Begin(size_t nodes) {
    if (cells.size() < nodes) {
      cells.resize(nodes, Cell{0, 0, 0, -1, 0});
      nodeAt.resize(nodes, 0);
    }
    if (first >= (1u << 31)) {  // about to wrap: forget every old mark
      for (Cell& c : cells) c.mark = 0;
      first = 0;
    }
    first += 4;
    placed = 0;
  }

  // Every node the search opened after the first (the start, which keeps
  // its own) takes its final costs and parent.
  void WriteBack(Node* base) const {
    for (uint32_t k = 1; k < placed; ++k) {
      int i = nodeAt[k];
      const Cell& c = cells[i];
      base[i].gCost = c.g;
      base[i].hCost = c.h;
      base[i].parent = &base[c.parent];
    }
  }
};

// The open list, as buckets by fCost. A plain list's scan picks the lowest
// fCost, then the lowest hCost, then the first added (the lowest place); so
// does this, taking the lowest bucket and in it the lowest (hCost, place).
//
// The estimate never drops by more than a step costs, so a node reached from
// the node just taken has an fCost from that node's up to 28 more (a step
// plus the same again in estimate), and every entry waiting lies within 28 of
// the lowest: a ring of 32 buckets holds them all.
//
// Updating a node's costs adds a new entry with the same place in a lower
// bucket; the old one is skipped when it comes up, as its node is closed by
// then.
class OpenList {
 public:
  static constexpr unsigned kSpan = 32;

  void Reset(int lowestCost) {
    for (auto& b : buckets_) b.clear();
    count_ = 0;
    lowest_ = lowestCost;
  }
  [[gnu::always_inline]] void Push(uint32_t place, int f, int h) {
    // A bucket is kept sorted from the highest key to the lowest, (hCost,
    // place) in one integer; new entries mostly belong near the end.
    std::vector<uint64_t>& b = buckets_[unsigned(f) % kSpan];
    uint64_t key = uint64_t(uint32_t(h)) << 32 | place;
    size_t i = b.size();
    b.push_back(key);
    for (; i > 0 && b[i - 1] < key; --i) b[i] = b[i - 1];
    b[i] = key;
    ++count_;
  }
  bool Empty() const { return count_ == 0; }
  uint32_t PopPlace() {
    std::vector<uint64_t>* b = &buckets_[unsigned(lowest_) % kSpan];
    while (b->empty()) b = &buckets_[unsigned(++lowest_) % kSpan];
    uint64_t key = b->back();
    b->pop_back();
    --count_;
    return uint32_t(key);
  }

 private:
  std::vector<uint64_t> buckets_[kSpan];
  size_t count_ = 0;
  int lowest_ = 0;
};

// A* over the nodes, stored column by column with sizeY to a column, from
// start to goal. Neighbours are tried in the grid's order: dx = -1, 0, 1 and
// within each dy = -1, 0, 1. The search state's arrays and marks are held
// here while it runs, where the compiler keeps them in registers.
class AStar {
 public:
  using Cell = SearchState::Cell;
  AStar(Node* base, int sizeY, int goal, SearchState& s, OpenList& open)
      : base_(base),
        cells_(s.cells.data()),
        nodeAt_(s.nodeAt.data()),
        opened_(s.first + SearchState::kOpen),
        first_(s.first),
        sizeY_(sizeY),
        goalX_(base[goal].gridX),
        goalY_(base[goal].gridY),
        s_(s),
        open_(open) {}

  bool Run(int sizeX, int start, int goal) {
    bool found = Search(sizeX, start, goal);
    s_.placed = placed_;
    return found;
  }

 private:
  bool Search(int sizeX, int start, int goal) {
    Node* base = base_;
    const int sizeY = sizeY_;
    // The start node keeps whatever costs it has: every cost of this search
    // is measured from its gCost, which shifts them all alike. It is the only
    // node in the open list at first, so it is taken first whatever its fCost.
    Open(start);
    Cell& first = cells_[start];
    first.g = base[start].gCost;
    first.h = base[start].hCost;
    first.parent = -1;
    open_.Reset(first.g + Octile(base[start].gridX - goalX_, base[start].gridY - goalY_));
    int i = start;
    while (true) {
      Cell& current = cells_[i];
      current.mark = first_ + SearchState::kClosed;
      if (i == goal) return true;
      // The nodes lie column by column, so the index gives the cell.
      const int x = i / sizeY, y = i % sizeY, g = current.g;
      if (x > 0 && y > 0 && x < sizeX - 1 && y < sizeY - 1) {
        Reach(i, g, i - sizeY - 1, 14, x - 1, y - 1);
        Reach(i, g, i - sizeY, 10, x - 1, y);
        Reach(i, g, i - sizeY + 1, 14, x - 1, y + 1);
        Reach(i, g, i - 1, 10, x, y - 1);
        Reach(i, g, i + 1, 10, x, y + 1);
        Reach(i, g, i + sizeY - 1, 14, x + 1, y - 1);
        Reach(i, g, i + sizeY, 10, x + 1, y);
        Reach(i, g, i + sizeY + 1, 14, x + 1, y + 1);
      } else {
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) {
            int nx = x + dx, ny = y + dy;
            if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= sizeX || ny >= sizeY) continue;
            Reach(i, g, nx * sizeY + ny, dx != 0 && dy != 0 ? 14 : 10, nx, ny);
          }
      }
      // The next open node; entries from before a cheaper way was found are
      // skipped.
      do {
        if (open_.Empty()) return false;
        i = nodeAt_[open_.PopPlace()];
      } while (cells_[i].mark != opened_);
    }
  }

  // Opens a node not reached yet; its place in the open list.
  uint32_t Open(int i) {
    cells_[i].mark = opened_;
    cells_[i].place = placed_;
    nodeAt_[placed_] = i;
    return placed_++;
  }

  [[gnu::always_inline]] void Reach(int from, int gFrom, int n, int step, int x, int y) {
    Cell& c = cells_[n];
    int cost = gFrom + step;
    uint32_t place;
    if (c.mark < first_) {
      if (!base_[n].walkable) {
        c.mark = first_ + SearchState::kBlocked;
        return;
      }
      place = Open(n);
    } else {
      if (c.mark != opened_ || cost >= c.g) return;
      place = c.place;
    }
    int h = Octile(x - goalX_, y - goalY_);
    c.g = cost;
    c.h = h;
    c.parent = from;
    open_.Push(place, cost + h, h);
  }

  Node* base_;
  Cell* cells_;
  int* nodeAt_;
  const uint32_t opened_, first_;
  uint32_t placed_ = 0;
  int sizeY_, goalX_, goalY_;
  SearchState& s_;
  OpenList& open_;
};

}  // namespace

void PathFinding::RemapReferences(const CopyMap& map) {
  map.Remap(seeker);
  map.Remap(target);
}

void PathFinding::Start() {
  seeker = &transform();
  GameObject* parent = gameObject()->parent();
  GameObject* container = parent ? parent->parent() : nullptr;
  grid = container ? container->GetComponent<Grid>() : nullptr;
  if (!grid) grid = Grid::instance;
  cat = GetComponent<CatWalker>();
  moveSpeed = 2.0f;
  touchSave = touchOrigin = seeker->position();
}

void PathFinding::Update() {
  if (target) touchOrigin = target->position();
  // Facing: mirrored while walking right.
  float x = seeker->position().x;
  if (cat && x > posX) cat->SetMirrored(true);
  if (cat && x < posX) cat->SetMirrored(false);
  posX = x;
}

void PathFinding::FixedUpdate() {
  if (SamePlace(touchSave, touchOrigin)) return;
  touchSave = touchOrigin;
  StartFindPath(seeker->position(), touchSave);
}

void PathFinding::StartFindPath(Vector3 startPos, Vector3 targetPos) {
  if (cat) cat->RollAnim(CatActionStatus::Walk);
  StopAllCoroutines();
  StartCoroutine(FindPath(startPos, targetPos));
}

Routine PathFinding::FindPath(Vector3 startPos, Vector3 targetPos) {
  // The cells the cat and its target stand in.
  Node* startNode = grid ? grid->NodeContaining({startPos.x, startPos.y}) : nullptr;
  Node* goalNode = grid ? grid->NodeContaining({targetPos.x, targetPos.y}) : nullptr;
  if (!startNode || !goalNode) {  // no grid built yet: nowhere to walk
    co_await NextFrame();
    StartIdle();
    co_return;
  }
  if (!goalNode->walkable) {
    co_await StayPut();
    co_return;
  }
  bool success = Search(*grid, *startNode, *goalNode);
  if (success) PushWay(SimplifyPath(RetracePath(*startNode, *goalNode)));
  co_await NextFrame();
  if (success) co_await Walk();
  StartIdle();
}

Routine PathFinding::Walk() {
  while (!wayQueue.empty()) {
    Vector3 waypoint = wayQueue.front();
    seeker->SetPosition(MoveTowards(seeker->position(), waypoint, moveSpeed * Time::deltaTime));
    if (SamePlace(seeker->position(), waypoint)) wayQueue.pop_front();
    co_await WaitForSeconds(0.02f);
  }
}

// The goal cell is blocked: stay where the cat stands, then idle.
Routine PathFinding::StayPut() {
  Vector3 origin = seeker->position();
  while (true) {
    seeker->SetPosition(MoveTowards(seeker->position(), origin, moveSpeed * Time::deltaTime));
    co_await WaitForSeconds(0.03f);
    Vector3 at = seeker->position();
    if (std::trunc(at.x) == std::trunc(origin.x) && std::trunc(at.y) == std::trunc(origin.y)) {
      wayQueue.clear();
      origin = {};
      co_await NextFrame();
      StartIdle();
      co_return;
    }
  }
}

void PathFinding::StartIdle() { StartCoroutine(cr_NewPath, ieNewPath()); }

Routine PathFinding::ieNewPath() {
  if (cat) cat->RollAnim(CatActionStatus::Idle);
  // Every owned cat counts, placed or not; with one the range is reversed
  // (5.5 to 5) and the wait lies between.
  float cats = DataManager::instance ? float(DataManager::instance->uCatData.size()) : 1.0f;
  co_await WaitForSeconds(Random::Range(0.5f * cats + 5.0f, 0.5f * cats * 10.0f));
  RandomMove();
}

void PathFinding::RandomMove() {
  if (!target) return;
  int x = Random::Range(-19, 19);
  int y = Random::Range(-16, 16);
  target->SetPosition({float(x), float(y), -1.0f});
}

void PathFinding::PushWay(const std::vector<Vector3>& way) {
  wayQueue.clear();
  for (Vector3 p : way) wayQueue.push_back(p);
}

int PathFinding::GetDistance(const Node& a, const Node& b) { return Octile(a.gridX - b.gridX, a.gridY - b.gridY); }

bool PathFinding::Search(Grid& grid, Node& startNode, Node& goalNode) {
  std::vector<Node>& nodes = grid.grid;
  Node* base = nodes.data();
  long start = long(&startNode - base), goal = long(&goalNode - base);
  if (start < 0 || goal < 0 || start >= long(nodes.size()) || goal >= long(nodes.size())) return false;
  const int sizeX = grid.gridSizeX, sizeY = grid.gridSizeY;
  if (size_t(sizeX) * size_t(sizeY) != nodes.size()) return false;
  static SearchState state;
  static OpenList open;
  state.Begin(nodes.size());
  bool found = AStar(base, sizeY, int(goal), state, open).Run(sizeX, int(start), int(goal));
  state.WriteBack(base);
  return found;
}

std::vector<Node*> PathFinding::RetracePath(Node& startNode, Node& endNode) {
  std::vector<Node*> path;
  for (Node* n = &endNode; n != &startNode; n = n->parent) {
    if (!n) return {};  // the parents do not lead to start: no path
    path.push_back(n);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

std::vector<Vector3> PathFinding::SimplifyPath(const std::vector<Node*>& path) {
  std::vector<Vector3> points;
  points.reserve(path.size());
  for (const Node* n : path) points.push_back(n->worldPosition);
  return points;
}
