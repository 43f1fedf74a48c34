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

// Turn order when two loops touch at one corner (diagonal cells): take the
// sharpest right turn, so each solid region keeps its own loop.
int direction(const Corner& a, const Corner& b) {
    if (b.x > a.x) return 0;  // right
    if (b.y > a.y) return 1;  // down
    if (b.x < a.x) return 2;  // left
    return 3;                 // up
}

}  // namespace

std::vector<std::vector<Corner>> outlineLoops(const std::vector<bool>& solid, int rows, int cols) {
    auto at = [&](int r, int c) { return r >= 0 && c >= 0 && r < rows && c < cols && solid[size_t(r) * cols + c]; };
    // Unit sides with the solid cell on their right-hand side as seen on screen.
    std::vector<Edge> edges;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            if (!at(r, c)) continue;
            if (!at(r - 1, c)) edges.push_back({{c, r}, {c + 1, r}});
            if (!at(r, c + 1)) edges.push_back({{c + 1, r}, {c + 1, r + 1}});
            if (!at(r + 1, c)) edges.push_back({{c + 1, r + 1}, {c, r + 1}});
            if (!at(r, c - 1)) edges.push_back({{c, r + 1}, {c, r}});
        }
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
            int bestTurn = 99;
            auto range = byStart.equal_range({edges[cur].to.y, edges[cur].to.x});
            for (auto it = range.first; it != range.second; ++it) {
                if (used[it->second] && it->second != first) continue;
                int d = direction(edges[it->second].from, edges[it->second].to);
                int turn = (d - dir + 4) % 4;  // 1 right, 0 straight, 3 left
                int rank = turn == 1 ? 0 : turn == 0 ? 1 : 2;
                if (rank < bestTurn) bestTurn = rank, next = it->second;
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
