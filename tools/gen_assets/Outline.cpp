#include "Outline.h"

#include <cstddef>
#include <map>
#include <set>
#include <utility>

namespace gen {
using std::size_t;

namespace {

struct Edge {
  Corner from, to;
};

// One of eight directions, numbered clockwise on screen from "right".
int direction(const Corner& a, const Corner& b) {
  const int dx = (b.x > a.x) - (b.x < a.x), dy = (b.y > a.y) - (b.y < a.y);
  static const int table[3][3] = {{5, 4, 3}, {6, -1, 2}, {7, 0, 1}};  // [dx + 1][dy + 1]
  return table[dx + 1][dy + 1];
}

// Where two loops touch at one corner, take the sharpest right turn, so each solid
// region keeps its own loop: 135, 90 and 45 degrees right, straight on, then left.
int turnRank(int from, int to) {
  const int turn = (to - from + 8) % 8;
  return turn >= 1 && turn <= 3 ? 4 - turn : turn == 0 ? 4 : 12 - turn;
}

// The sides of a cell's solid part, clockwise on screen, so the solid lies on the
// right-hand side of each.
void cellSides(Cell cell, int c, int r, std::vector<Edge>& out) {
  const Corner tl{c, r}, tr{c + 1, r}, br{c + 1, r + 1}, bl{c, r + 1};
  switch (cell) {
    case Cell::Empty: return;
    case Cell::Solid: out.insert(out.end(), {{tl, tr}, {tr, br}, {br, bl}, {bl, tl}}); return;
    case Cell::SlopeUp: out.insert(out.end(), {{bl, tr}, {tr, br}, {br, bl}}); return;
    case Cell::SlopeDown: out.insert(out.end(), {{tl, br}, {br, bl}, {bl, tl}}); return;
  }
}

}  // namespace

std::vector<std::vector<Corner>> outlineLoops(const std::vector<bool>& solid, int rows, int cols) {
  std::vector<Cell> cells(solid.size());
  for (size_t i = 0; i < solid.size(); ++i) cells[i] = solid[i] ? Cell::Solid : Cell::Empty;
  return outlineLoops(cells, rows, cols);
}

std::vector<std::vector<Corner>> outlineLoops(const std::vector<Cell>& cells, int rows, int cols) {
  // Every side of every solid part; a side shared by two parts runs both ways and
  // is inside the terrain, so both go.
  std::vector<Edge> sides;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) cellSides(cells[size_t(r) * cols + c], c, r, sides);
  auto key = [](const Corner& a, const Corner& b) {
    return std::make_pair(std::make_pair(a.y, a.x), std::make_pair(b.y, b.x));
  };
  std::set<decltype(key(Corner{}, Corner{}))> present;
  for (const Edge& e : sides) present.insert(key(e.from, e.to));
  std::vector<Edge> edges;
  for (const Edge& e : sides)
    if (!present.count(key(e.to, e.from))) edges.push_back(e);

  std::multimap<std::pair<int, int>, size_t> byStart;
  for (size_t i = 0; i < edges.size(); ++i) byStart.insert({{edges[i].from.y, edges[i].from.x}, i});
  std::vector<bool> used(edges.size(), false);

  std::vector<std::vector<Corner>> loops;
  for (size_t first = 0; first < edges.size(); ++first) {
    if (used[first]) continue;
    std::vector<Corner> path;
    size_t cur = first;
    while (!used[cur]) {
      used[cur] = true;
      path.push_back(edges[cur].from);
      int dir = direction(edges[cur].from, edges[cur].to);
      size_t next = cur;
      int best = 99;
      auto range = byStart.equal_range({edges[cur].to.y, edges[cur].to.x});
      for (auto it = range.first; it != range.second; ++it) {
        if (used[it->second] && it->second != first) continue;
        int rank = turnRank(dir, direction(edges[it->second].from, edges[it->second].to));
        if (rank < best) best = rank, next = it->second;
      }
      if (next == first || next == cur) break;
      cur = next;
    }
    // Drop corners in the middle of straight runs.
    std::vector<Corner> loop;
    size_t n = path.size();
    for (size_t i = 0; i < n; ++i) {
      const Corner& a = path[(i + n - 1) % n];
      const Corner& b = path[i];
      const Corner& c = path[(i + 1) % n];
      if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) != 0) loop.push_back(b);
    }
    if (loop.size() >= 3) loops.push_back(std::move(loop));
  }
  return loops;
}

}  // namespace gen
