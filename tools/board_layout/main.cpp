// board_layout: the level designer's layout tools on a board prefab or level file holding a
// GameGridSetting component.
//   board_layout show FILE
//   board_layout new FILE [--seed N] [--size WxH]          a fresh random layout without matches
//   board_layout percent FILE [--shares A,B,...] [--seed N] recolour the free cells by shares
//   board_layout element FILE X Y CODE                     set an element code (-1 removes it)
// The file is rewritten in place (atomically); nothing is written when the layout is refused or the
// file is generated (it says so in its "generated" key: the shipped levels come from gen_levels.py).
#include "engine/core/ContentDir.h"
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "board/LayoutAuthoring.h"
#include "engine/io/Files.h"

namespace {

constexpr size_t kMaxFileBytes = 4u << 20;

int Usage() {
  std::fprintf(stderr,
               "usage: board_layout show FILE\n"
               "       board_layout new FILE [--seed N] [--size WxH]\n"
               "       board_layout percent FILE [--shares A,B,...] [--seed N]\n"
               "       board_layout element FILE X Y CODE\n");
  return 2;
}

bool ParseInt(const char* s, long long& out) {
  auto [p, ec] = std::from_chars(s, s + std::strlen(s), out);
  return ec == std::errc() && *p == 0;
}

// The first object (depth first) with a component of this type, and that component.
nlohmann::json* FindComponent(nlohmann::json& obj, const char* type, nlohmann::json** owner, int depth = 0) {
  if (!obj.is_object() || depth > 32) return nullptr;
  if (auto it = obj.find("components"); it != obj.end() && it->is_array())
    for (auto& c : *it)
      if (c.is_object() && c.value("type", "") == type) {
        if (owner) *owner = &obj;
        return &c;
      }
  for (const char* list : {"children", "objects"})
    if (auto it = obj.find(list); it != obj.end() && it->is_array())
      for (auto& ch : *it)
        if (auto* found = FindComponent(ch, type, owner, depth + 1)) return found;
  return nullptr;
}

// Size of an item template: its GroupPiece's sizeX, sizeY (2 x 2 when unreadable).
void ItemSize(const std::string& key, game::AuthoringItem& it) {
  if (key.empty() || key.find("..") != std::string::npos || key.front() == '/') return;
  auto text = engine::ReadFileText(std::string(engine::ShippedContentDir()) + "/" + key + ".json");
  if (!text || text->size() > kMaxFileBytes) return;
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (auto* g = FindComponent(j, "GroupPiece", nullptr)) {
    if (g->contains("sizeX") && (*g)["sizeX"].is_number_integer()) it.sizeX = (*g)["sizeX"].get<int>();
    if (g->contains("sizeY") && (*g)["sizeY"].is_number_integer()) it.sizeY = (*g)["sizeY"].get<int>();
  }
}

std::vector<std::vector<int>> ReadMatrix(const nlohmann::json& m, const char* rowKey) {
  std::vector<std::vector<int>> out;
  if (!m.is_object() || !m.contains("arrays") || !m["arrays"].is_array()) return out;
  for (const auto& row : m["arrays"]) {
    std::vector<int> r;
    if (row.is_object() && row.contains(rowKey) && row[rowKey].is_array())
      for (const auto& v : row[rowKey]) r.push_back(v.is_number_integer() ? v.get<int>() : 6);
    out.push_back(std::move(r));
  }
  return out;
}

nlohmann::json WriteMatrix(const std::vector<std::vector<int>>& m, const char* rowKey) {
  nlohmann::json arrays = nlohmann::json::array();
  for (const auto& r : m) arrays.push_back({{rowKey, r}});
  return {{"arrays", arrays}};
}

void Show(const game::AuthoringLayout& l) {
  static const char kLetters[] = "BGORVYA";
  for (int y = 0; y < l.yDim; ++y) {
    for (int x = 0; x < l.xDim; ++x) {
      const int c = y < int(l.colors.size()) && x < int(l.colors[size_t(y)].size()) ? l.colors[size_t(y)][size_t(x)] : 6;
      char ch = c >= 0 && c <= 6 ? kLetters[c] : c == -2 ? '#' : c == -1 ? '.' : c == 8 ? 'I' : '?';
      std::printf("%c", ch);
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  const std::string cmd = argv[1], file = argv[2];
  auto text = engine::ReadFileText(file);
  if (!text) {
    std::fprintf(stderr, "cannot read %s\n", file.c_str());
    return 1;
  }
  if (text->size() > kMaxFileBytes) {
    std::fprintf(stderr, "%s is larger than %zu bytes\n", file.c_str(), kMaxFileBytes);
    return 1;
  }
  auto doc = nlohmann::json::parse(*text, nullptr, false);
  nlohmann::json* owner = nullptr;
  nlohmann::json* setting = doc.is_discarded() ? nullptr : FindComponent(doc, "GameGridSetting", &owner);
  if (!setting) {
    std::fprintf(stderr, "%s holds no GameGridSetting component\n", file.c_str());
    return 1;
  }
  game::AuthoringLayout l;
  l.xDim = setting->value("xDim", 5);
  l.yDim = setting->value("yDim", 5);
  l.colors = ReadMatrix(setting->value("matrixCollors", nlohmann::json::object()), "cells");
  l.elements = ReadMatrix(setting->value("matrixElements", nlohmann::json::object()), "elements");
  if (setting->contains("colorPercents") && (*setting)["colorPercents"].is_array())
    for (const auto& v : (*setting)["colorPercents"]) l.colorPercents.push_back(v.is_number_integer() ? v.get<int>() : 0);
  if (setting->contains("itemPieces") && (*setting)["itemPieces"].is_array())
    for (const auto& m : (*setting)["itemPieces"]) {
      game::AuthoringItem it;
      if (m.contains("InitPosition") && m["InitPosition"].is_array() && m["InitPosition"].size() == 2 &&
          m["InitPosition"][0].is_number() && m["InitPosition"][1].is_number()) {
        it.x = int(m["InitPosition"][0].get<double>());
        it.y = int(m["InitPosition"][1].get<double>());
      }
      ItemSize(m.value("groupPieceTemplate", ""), it);
      l.items.push_back(it);
    }
  // The colours: one per colour sprite of the board the setting sits beside.
  int colors = 5;
  if (nlohmann::json* grid = FindComponent(*owner, "GameGrid", nullptr))
    if (grid->contains("colorSprites") && (*grid)["colorSprites"].is_array())
      colors = std::min<int>(6, int((*grid)["colorSprites"].size()));
  for (int c = 0; c < colors; ++c) l.colorData.push_back(c);

  uint64_t seed = 1;
  std::vector<std::string> rest(argv + 3, argv + argc);
  bool sharesGiven = false;
  for (size_t i = 0; i < rest.size(); ++i) {
    long long v = 0;
    if (rest[i] == "--seed" && i + 1 < rest.size() && ParseInt(rest[i + 1].c_str(), v) && v >= 0) {
      seed = uint64_t(v);
      ++i;
    } else if (rest[i] == "--size" && i + 1 < rest.size()) {
      int w = 0, h = 0;
      if (std::sscanf(rest[i + 1].c_str(), "%dx%d", &w, &h) != 2) return Usage();
      l.xDim = w;
      l.yDim = h;
      ++i;
    } else if (rest[i] == "--shares" && i + 1 < rest.size()) {
      l.colorPercents.clear();
      std::string s = rest[i + 1];
      for (size_t p = 0; p <= s.size();) {
        size_t q = s.find(',', p);
        if (q == std::string::npos) q = s.size();
        if (!ParseInt(s.substr(p, q - p).c_str(), v)) return Usage();
        l.colorPercents.push_back(int(v));
        p = q + 1;
      }
      sharesGiven = true;
      ++i;
    } else if (cmd != "element") {
      return Usage();
    }
  }

  game::LayoutAuthoring tools(l, seed);
  std::string error;
  if (cmd == "show") {
    Show(l);
    return 0;
  }
  // A generated file (a shipped level) is rewritten by its generator: an edit here would be lost
  // the next time it runs, so the layout is changed in the generator instead.
  if (doc.is_object() && doc.contains("generated")) {
    std::fprintf(stderr, "%s is generated (%s); change its generator instead\n", file.c_str(),
                 doc["generated"].is_string() ? doc["generated"].get<std::string>().c_str() : "see its \"generated\" key");
    return 1;
  }
  if (!tools.Validate(cmd == "percent", error)) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  if (cmd == "new") {
    tools.CreateNewGrid();
  } else if (cmd == "percent") {
    tools.FillGridByPercent();
  } else if (cmd == "element") {
    long long x, y, code;
    if (rest.size() != 3 || !ParseInt(rest[0].c_str(), x) || !ParseInt(rest[1].c_str(), y) ||
        !ParseInt(rest[2].c_str(), code) || code < -1 || code > 3)
      return Usage();
    tools.Resize();
    if (x < 0 || y < 0 || x >= l.xDim || y >= l.yDim) {
      std::fprintf(stderr, "cell (%lld, %lld) is outside the %dx%d board\n", x, y, l.xDim, l.yDim);
      return 1;
    }
    tools.SetElement(int(x), int(y), int(code));
  } else {
    return Usage();
  }
  (*setting)["xDim"] = l.xDim;
  (*setting)["yDim"] = l.yDim;
  (*setting)["matrixCollors"] = WriteMatrix(l.colors, "cells");
  (*setting)["matrixElements"] = WriteMatrix(l.elements, "elements");
  if (sharesGiven) (*setting)["colorPercents"] = l.colorPercents;
  if (!engine::WriteFileAtomic(file, doc.dump(1) + "\n")) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return 1;
  }
  Show(l);
  if (tools.forcedCells() > 0) std::fprintf(stderr, "%d cells could not avoid a match\n", tools.forcedCells());
  return 0;
}
