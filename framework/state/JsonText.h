// Fast JSON text for records that are saved often and can be large (the save record,
// the save history). JsonWriter appends compact JSON to a string in the order the
// caller writes it; JsonCursor reads a text value by value, straight into typed
// fields, and throws JsonTextError naming the path and byte of the first problem.
//
// Both follow RFC 8259 with UTF-8 text. The writer escapes as nlohmann::json does
// (so texts compare equal with it) and writes a string that is not valid UTF-8 with
// U+FFFD in place of the bad bytes; the cursor refuses invalid UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Code::MainMenu {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : _out(out) {}
  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  void Key(std::string_view key);  // then exactly one value
  void Int(int64_t v);
  void UInt(uint64_t v);
  void Double(double v);  // non-finite numbers are written as null
  void String(std::string_view v);
  void Null();

 private:
  void Separate();
  std::string& _out;
  bool _needComma = false;
};

struct JsonTextError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JsonCursor {
 public:
  explicit JsonCursor(std::string_view text);  // the text must outlive the cursor

  // Consumes a null and returns true, or leaves any other value in place.
  bool TakeNull();
  int32_t Int32();
  uint64_t UInt64();
  double Double();
  std::string String();
  void Skip();  // any one value, checked but not kept
  // Calls member(key) for each member of the object; member must consume the value.
  void ForEachMember(const std::function<void(std::string_view key)>& member);
  // Calls element(index) for each element of the array; element must consume it.
  void ForEachElement(const std::function<void(size_t index)>& element);
  // After the top-level value: only white space may follow.
  void Finish();

  [[noreturn]] void Fail(const std::string& what) const;

 private:
  char Peek();  // next non-space byte, 0 at the end
  void Expect(char c);
  const char* KindHere();
  std::string_view NumberToken(bool& integral, bool& negative);
  void ReadStringInto(std::string& out);
  void SkipString();
  std::string_view Key();

  std::string_view _text;
  size_t _pos = 0;
  struct PathPart {
    std::string_view key;
    size_t index;
    bool isIndex;
  };
  std::vector<PathPart> _path;
  std::deque<std::string> _escapedKeys;  // decoded keys that had escapes, kept for the path
};

}  // namespace Code::MainMenu
