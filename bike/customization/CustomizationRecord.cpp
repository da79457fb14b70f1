/*
 * Writes and reads the JSON text of a bike's customization. ToJson builds the document member by
 * member. ParseSerializedBike parses the whole text first, then walks it with small typed readers
 * that extend a path such as "PlacedStickers[2].Position.x" as they descend, so an error names the
 * exact place. Each failure of syntax, type or range leaves as a CustomizationRecordError, and the
 * record is returned only once everything has been read.
 */
#include "bike/customization/CustomizationRecord.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace Code::Customization {

namespace {

// Numbers are single precision in the record: written in their shortest form and
// read straight into a float, so a save and load gives back the same text.
using RecordJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                        std::uint64_t, float>;

// Deep enough for any real float sequence to repeat or settle; a guard, not a format rule.
constexpr int kMaxNormalizedDepth = 8;

// Writes v and, nested inside it, its normalized vector, by recursion. For (0, 0, 2) the nested
// vector is (0, 0, 1), with magnitude 2 and sqrMagnitude 4 after it. The nested one normalizes to
// itself and so ends the chain. beingWritten holds v's enclosing vectors on entry and is restored
// before returning.
RecordJson VectorJson(const engine::Vec3& v, std::vector<engine::Vec3>& beingWritten) {
  RecordJson j = RecordJson::object();
  j["x"] = v.x;
  j["y"] = v.y;
  j["z"] = v.z;
  beingWritten.push_back(v);
  engine::Vec3 n = v.Normalized();
  bool loop = false;
  // Compares with all enclosing vectors, not just the last: rounding can make a normalized vector
  // differ slightly when normalized again, and such results may alternate between a few values.
  for (auto& w : beingWritten) loop = loop || w == n;
  // The list already includes v, so at most eight vectors are nested, the outermost included.
  if (!loop && static_cast<int>(beingWritten.size()) < kMaxNormalizedDepth) j["normalized"] = VectorJson(n, beingWritten);
  j["magnitude"] = v.Magnitude();
  j["sqrMagnitude"] = v.SqrMagnitude();
  beingWritten.pop_back();
  return j;
}

// Each top-level vector starts with an empty list, so a sticker's Rotation is never shortened
// because it equals its Position.
RecordJson VectorJson(const engine::Vec3& v) {
  std::vector<engine::Vec3> beingWritten;
  return VectorJson(v, beingWritten);
}

const char* KindOf(const RecordJson& j) {
  switch (j.type()) {
    case RecordJson::value_t::null: return "null";
    case RecordJson::value_t::object: return "an object";
    case RecordJson::value_t::array: return "an array";
    case RecordJson::value_t::string: return "a string";
    case RecordJson::value_t::boolean: return "a boolean";
    case RecordJson::value_t::number_float: return "a fractional number";
    // Signed and unsigned integers are separate types in the library; both end up here.
    default: return "a whole number";
  }
}

// Being noreturn, this can end a function such as ReadInt that has no value to return.
[[noreturn]] void Wrong(const std::string& path, const char* expected, const RecordJson& j) {
  throw CustomizationRecordError("customization record: " + path + " should be " + expected + ", is " + KindOf(j));
}

// Calls read(value, path) for a member that is present.
template <class F>
void Member(const RecordJson& obj, const std::string& path, const char* key, F&& read) {
  // An absent key leaves the target at its default. A key that is present with null still reaches
  // read, which decides whether null is allowed. At the top level the path is empty, so the key
  // stands alone without a leading dot.
  auto it = obj.find(key);
  if (it != obj.end()) read(*it, path.empty() ? std::string(key) : path + "." + key);
}

int ReadInt(const RecordJson& j, const std::string& path) {
  if (j.is_number_integer()) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind is checked in its own type before narrowing. 2147483647 passes, while 2147483648 is
    // reported as out of range instead of wrapping to a negative number.
    if (j.is_number_unsigned()) {
      auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else {
      auto i = j.get<std::int64_t>();
      if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    }
    throw CustomizationRecordError("customization record: " + path + " is outside the range of a 32-bit integer");
  }
  // Numbers written with a fraction or exponent arrive here, even 2.0, because the library stores
  // them as floating point.
  Wrong(path, "a whole number", j);
}

float ReadFloat(const RecordJson& j, const std::string& path) {
  // Whole numbers are accepted as well, so 1 reads the same as 1.0.
  if (!j.is_number()) Wrong(path, "a number", j);
  float f = j.get<float>();
  if (!std::isfinite(f)) throw CustomizationRecordError("customization record: " + path + " is not a finite number");
  return f;
}

bool ReadBool(const RecordJson& j, const std::string& path) {
  if (!j.is_boolean()) Wrong(path, "true or false", j);
  return j.get<bool>();
}

// Returns its argument, so that a check and the use of the object fit in one expression.
const RecordJson& ReadObject(const RecordJson& j, const std::string& path) {
  if (!j.is_object()) Wrong(path, "an object", j);
  return j;
}

// A component that is absent stays at its default, but a vector given as null is an error, unlike
// a null list.
engine::Vec3 ReadVector(const RecordJson& j, const std::string& path) {
  engine::Vec3 v;
  const RecordJson& o = ReadObject(j, path);
  Member(o, path, "x", [&](const RecordJson& m, const std::string& p) { v.x = ReadFloat(m, p); });
  Member(o, path, "y", [&](const RecordJson& m, const std::string& p) { v.y = ReadFloat(m, p); });
  Member(o, path, "z", [&](const RecordJson& m, const std::string& p) { v.z = ReadFloat(m, p); });
  return v;
}

template <class T, class F>
void ReadList(const RecordJson& j, const std::string& path, std::vector<T>& out, F&& readElement) {
  out.clear();
  if (j.is_null()) return;
  if (!j.is_array()) Wrong(path, "an array", j);
  // The index in the path counts skipped nulls, so it matches the text, while the output closes
  // up: [a, null, b] gives two elements, and an error in b is reported at [2]. An element that is
  // neither null nor an object is refused before readElement sees it.
  for (size_t i = 0; i < j.size(); ++i) {
    if (j[i].is_null()) continue;
    std::string p = path + "[" + std::to_string(i) + "]";
    out.push_back(readElement(ReadObject(j[i], p), p));
  }
}

SerializedCustomizablePart ReadPart(const RecordJson& o, const std::string& path) {
  SerializedCustomizablePart part;
  // BikePart has int as its fixed underlying type, so any 32-bit value can be held, and a number
  // without a named category is kept and written back unchanged.
  Member(o, path, "PartType", [&](const RecordJson& m, const std::string& p) { part.PartType = static_cast<BikePart>(ReadInt(m, p)); });
  Member(o, path, "PartId", [&](const RecordJson& m, const std::string& p) { part.PartId = ReadInt(m, p); });
  Member(o, path, "State", [&](const RecordJson& m, const std::string& p) { part.State = ReadBool(m, p); });
  Member(o, path, "Bought", [&](const RecordJson& m, const std::string& p) { part.Bought = ReadBool(m, p); });
  return part;
}

SerializablePaintablePart ReadPaint(const RecordJson& o, const std::string& path) {
  SerializablePaintablePart paint;
  Member(o, path, "ShaderIndex", [&](const RecordJson& m, const std::string& p) { paint.ShaderIndex = ReadInt(m, p); });
  // Color is read channel by channel into the existing default, so a colour with only "r" keeps
  // the default g and b.
  Member(o, path, "Color", [&](const RecordJson& m, const std::string& p) {
    const RecordJson& c = ReadObject(m, p);
    Member(c, p, "r", [&](const RecordJson& v, const std::string& q) { paint.Color.r = ReadFloat(v, q); });
    Member(c, p, "g", [&](const RecordJson& v, const std::string& q) { paint.Color.g = ReadFloat(v, q); });
    Member(c, p, "b", [&](const RecordJson& v, const std::string& q) { paint.Color.b = ReadFloat(v, q); });
  });
  return paint;
}

PlacedSticker ReadSticker(const RecordJson& o, const std::string& path) {
  PlacedSticker s;
  Member(o, path, "StickerID", [&](const RecordJson& m, const std::string& p) { s.StickerID = ReadInt(m, p); });
  Member(o, path, "Position", [&](const RecordJson& m, const std::string& p) { s.Position = ReadVector(m, p); });
  Member(o, path, "Rotation", [&](const RecordJson& m, const std::string& p) { s.Rotation = ReadVector(m, p); });
  Member(o, path, "Size", [&](const RecordJson& m, const std::string& p) { s.Size = ReadFloat(m, p); });
  Member(o, path, "ParentIndex", [&](const RecordJson& m, const std::string& p) { s.ParentIndex = ReadInt(m, p); });
  return s;
}

}  // namespace

// The object type keeps insertion order, so the order of the assignments below is the order of
// members in the text; moving one changes the format.
std::string ToJson(const SerializedBike& record) {
  RecordJson j = RecordJson::object();
  j["NameCode"] = record.NameCode;
  // Starting from array() makes a model without parts write [] rather than null. The paint and
  // sticker lists do the same.
  RecordJson parts = RecordJson::array();
  for (auto& p : record.CustomizableParts) {
    RecordJson o = RecordJson::object();
    // Written as a plain integer, the form ReadPart casts back.
    o["PartType"] = static_cast<int>(p.PartType);
    o["PartId"] = p.PartId;
    o["State"] = p.State;
    o["Bought"] = p.Bought;
    parts.push_back(std::move(o));
  }
  j["CustomizableParts"] = std::move(parts);
  RecordJson paints = RecordJson::array();
  for (auto& p : record.PaintableParts) {
    RecordJson o = RecordJson::object();
    o["ShaderIndex"] = p.ShaderIndex;
    RecordJson c = RecordJson::object();
    c["r"] = p.Color.r;
    c["g"] = p.Color.g;
    c["b"] = p.Color.b;
    o["Color"] = std::move(c);
    paints.push_back(std::move(o));
  }
  j["PaintableParts"] = std::move(paints);
  RecordJson stickers = RecordJson::array();
  for (auto& s : record.PlacedStickers) {
    RecordJson o = RecordJson::object();
    o["StickerID"] = s.StickerID;
    o["Position"] = VectorJson(s.Position);
    o["Rotation"] = VectorJson(s.Rotation);
    o["Size"] = s.Size;
    o["ParentIndex"] = s.ParentIndex;
    stickers.push_back(std::move(o));
  }
  j["PlacedStickers"] = std::move(stickers);
  // Texts the record holds were valid UTF-8 when read; a bad byte from elsewhere
  // becomes U+FFFD rather than an unwritable record.
  return j.dump(-1, ' ', false, RecordJson::error_handler_t::replace);
}

SerializedBike ParseSerializedBike(std::string_view json) {
  RecordJson j;
  // Only parsing is wrapped here. The readers below check a value's type before taking it and
  // throw CustomizationRecordError themselves, so callers have a single exception type to catch
  // for a bad record.
  try {
    j = RecordJson::parse(json.begin(), json.end());
  } catch (const RecordJson::exception& e) {  // bad syntax, or a number beyond a float
    throw CustomizationRecordError(std::string("customization record is not JSON: ") + e.what());
  }
  // A literal null gets its own message; ReadObject would otherwise report it as a value of the
  // wrong type.
  if (j.is_null()) throw CustomizationRecordError("customization record is null");
  const RecordJson& o = ReadObject(j, "the record");
  SerializedBike record;
  Member(o, "", "NameCode", [&](const RecordJson& m, const std::string& p) {
    // A null name reads as an empty one, while a number or any other type is an error.
    if (m.is_null()) return;
    if (!m.is_string()) Wrong(p, "a string", m);
    record.NameCode = m.get<std::string>();
  });
  // Lists are read in this order and the first problem stops the reading, so a text with several
  // faults reports just one of them.
  Member(o, "", "CustomizableParts", [&](const RecordJson& m, const std::string& p) { ReadList(m, p, record.CustomizableParts, ReadPart); });
  Member(o, "", "PaintableParts", [&](const RecordJson& m, const std::string& p) { ReadList(m, p, record.PaintableParts, ReadPaint); });
  Member(o, "", "PlacedStickers", [&](const RecordJson& m, const std::string& p) { ReadList(m, p, record.PlacedStickers, ReadSticker); });
  return record;
}

}  // namespace Code::Customization
