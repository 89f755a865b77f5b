/*
 * Converts a JigsawSave to and from JSON text. ToJson writes every list and scalar under the key
 * that Parse looks up, so a key renamed on one side must be renamed on the other. Parse runs its
 * reads through a Reader that shares the caller's error string, and it yields either a whole
 * record or nullopt, never a half-filled one. A missing or null key is accepted and leaves the
 * default in place, while a value of the wrong type rejects the whole record.
 */
#include "jigsaw/JigsawSave.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using nlohmann::json;

namespace {

json Grid(GridPos g) { return json{{"x", g.x}, {"y", g.y}}; }

// Each read returns true to go on and false to stop, so reads can be chained with &&. The error is
// held by reference, so the Reader must not outlive the string given to Parse.
struct Reader {
  std::string& error;
  bool Fail(const std::string& what) {
    // Keeps the first message and always returns false, so a caller can return the call itself.
    if (error.empty()) error = what;
    return false;
  }
  bool Int(const json& o, const char* k, int& out) {
    auto it = o.find(k);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_number_integer()) return Fail(std::string("\"") + k + "\" is not an integer");
    const int64_t v = it->get<int64_t>();
    // Limits the value to 32 bits before narrowing: 3000000000 is stored as 2147483647 instead of
    // wrapping to a negative number.
    out = int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    return true;
  }
  bool Float(const json& o, const char* k, float& out) {
    auto it = o.find(k);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_number()) return Fail(std::string("\"") + k + "\" is not a number");
    const double v = it->get<double>();
    // Beyond a float's range the value would be kept as infinity (and written back as null).
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
      return Fail(std::string("\"") + k + "\" is not a finite number");
    out = float(v);
    return true;
  }
  bool Bool(const json& o, const char* k, bool& out) {
    auto it = o.find(k);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_boolean()) return Fail(std::string("\"") + k + "\" is not a boolean");
    out = it->get<bool>();
    return true;
  }
  bool Str(const json& o, const char* k, std::string& out) {
    auto it = o.find(k);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_string()) return Fail(std::string("\"") + k + "\" is not a string");
    out = it->get<std::string>();
    // The limit counts bytes, not characters, and is inclusive: 128 passes, 129 fails.
    if (out.size() > 128) return Fail(std::string("\"") + k + "\" is too long");
    return true;
  }
  bool GridOf(const json& o, const char* k, GridPos& g) {
    auto it = o.find(k);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_object()) return Fail(std::string("\"") + k + "\" is not a grid cell");
    return Int(*it, "x", g.x) && Int(*it, "y", g.y);
  }
  // T is the element type, and the callback fills one default-built element, returning false to
  // abandon the list.
  template <class T, class F>
  bool List(const json& o, const char* k, std::vector<T>& out, F each) {
    auto it = o.find(k);
    if (it == o.end() || it->is_null()) return true;
    if (!it->is_array()) return Fail(std::string("\"") + k + "\" is not a list");
    // Checked before the loop, so an oversized list fails without building any elements.
    if (it->size() > JigsawSave::kMaxListSize) return Fail(std::string("\"") + k + "\" is too long");
    for (const json& e : *it) {
      T v{};
      if (!each(e, v)) return false;
      out.push_back(std::move(v));
    }
    return true;
  }
};

}  // namespace

std::string JigsawSave::ToJson() const {
  json j = json::object();
  j["version"] = version;
  j["boardId"] = boardId;
  j["totalSlots"] = totalSlots;
  // Set to an array up front so that an empty list is written as [] and not as null.
  j["placed"] = json::array();
  for (const auto& p : placed) j["placed"].push_back(json{{"grid", Grid(p.grid)}, {"pieceId", p.pieceId}, {"isLocked", p.isLocked}});
  j["scrollView"] = json::array();
  for (const auto& s : scrollView)
    j["scrollView"].push_back(
        json{{"pieceId", s.pieceId}, {"normalizedPos", json{{"x", s.normalizedPos.x}, {"y", s.normalizedPos.y}}}, {"grid", Grid(s.grid)}});
  j["bag"] = bag;
  j["scrollNormalized"] = scrollNormalized;
  j["pieceQuantity"] = pieceQuantity;
  j["chests"] = json::array();
  for (const auto& c : chests) j["chests"].push_back(json{{"rewardType", c.rewardType}, {"atPoint", c.atPoint}, {"isClaimed", c.isClaimed}});
  j["isUnlocked"] = isUnlocked;
  j["iscomplete"] = iscomplete;
  return j.dump();
}

std::optional<JigsawSave> JigsawSave::Parse(const std::string& text, std::string& error) {
  // Must come before any read, since Fail does not replace a message that is already there.
  error.clear();
  // Tested on the raw text, before the parser spends time or memory on it.
  if (text.size() > kMaxTextSize) {
    error = "the record is larger than " + std::to_string(kMaxTextSize) + " bytes";
    return std::nullopt;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test tells apart from valid JSON that is not an object.
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = j.is_discarded() ? "not JSON" : "not a JSON object";
    return std::nullopt;
  }
  JigsawSave s;
  Reader r{error};
  // The && chain stops at the first failed read, so the error names the earliest problem in this
  // order, not in the order of the text.
  const bool ok =
      r.Int(j, "version", s.version) && r.Str(j, "boardId", s.boardId) && r.Int(j, "totalSlots", s.totalSlots) &&
      r.List(j, "placed", s.placed,
             [&](const json& e, BoardPlacedState& p) {
               if (!e.is_object()) return r.Fail("a placement is not an object");
               return r.GridOf(e, "grid", p.grid) && r.Str(e, "pieceId", p.pieceId) && r.Bool(e, "isLocked", p.isLocked);
             }) &&
      r.List(j, "scrollView", s.scrollView,
             [&](const json& e, ScrollViewState& t) {
               if (!e.is_object()) return r.Fail("a tray entry is not an object");
               if (!r.Str(e, "pieceId", t.pieceId) || !r.GridOf(e, "grid", t.grid)) return false;
               auto it = e.find("normalizedPos");
               if (it == e.end() || it->is_null()) return true;
               if (!it->is_object()) return r.Fail("\"normalizedPos\" is not an object");
               return r.Float(*it, "x", t.normalizedPos.x) && r.Float(*it, "y", t.normalizedPos.y);
             }) &&
      r.List(j, "bag", s.bag,
             [&](const json& e, std::string& id) {
               if (!e.is_string()) return r.Fail("a bag id is not a string");
               id = e.get<std::string>();
               // Fail returns false, so an id that is too long both sets the message and ends the
               // list.
               return id.size() <= 128 || r.Fail("a bag id is too long");
             }) &&
      r.Float(j, "scrollNormalized", s.scrollNormalized) && r.Int(j, "pieceQuantity", s.pieceQuantity) &&
      r.List(j, "chests", s.chests,
             [&](const json& e, ChestMilestoneState& c) {
               if (!e.is_object()) return r.Fail("a chest is not an object");
               return r.Int(e, "rewardType", c.rewardType) && r.Int(e, "atPoint", c.atPoint) && r.Bool(e, "isClaimed", c.isClaimed);
             }) &&
      r.Bool(j, "isUnlocked", s.isUnlocked) && r.Bool(j, "iscomplete", s.iscomplete);
  if (!ok) return std::nullopt;
  // Out-of-range values here are corrected rather than rejected: a pieceQuantity of -5 becomes 0,
  // and a scrollNormalized of 1.2 becomes 1.
  s.pieceQuantity = std::clamp(s.pieceQuantity, 0, kMaxPieces);
  s.scrollNormalized = std::clamp(s.scrollNormalized, 0.f, 1.f);
  return s;
}

}  // namespace game
