#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// Plain records to compact JSON with their members in declaration order, and back. Unknown members
// are ignored, missing or mistyped ones keep their defaults, malformed text gives no record.
//
//   struct Level { int stars = 0; std::string name; };
//   KLONDIKE_JSON_RECORD(Level, stars, name)   // at namespace scope, after the struct
//   std::string s = plat::toJson(level);        // {"stars":0,"name":""}
//   std::optional<Level> l = plat::fromJson<Level>(s);

namespace plat {

using OrderedJson = nlohmann::ordered_json;

namespace jsondetail {
template <class T>
void readMember(const OrderedJson& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    try {
        T value = it->template get<T>();
        field = std::move(value);
    } catch (const nlohmann::json::exception&) {
        // a mistyped member keeps its default
    }
}
}  // namespace jsondetail

// Compact JSON text. A string that is not UTF-8 (a damaged stored value) is written with U+FFFD
// for its bad bytes instead of failing.
template <class J>
std::string dumpJson(const J& j) {
    return j.dump(-1, ' ', false, J::error_handler_t::replace);
}

template <class T>
std::string toJson(const T& record) {
    OrderedJson j;
    to_json(j, record);
    return dumpJson(j);
}

template <class T>
std::optional<T> fromJson(const std::string& text) {
    OrderedJson j = OrderedJson::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    T record{};
    from_json(j, record);
    return record;
}

}  // namespace plat

#define KLONDIKE_JSON_TO(field) j[#field] = r.field;
#define KLONDIKE_JSON_FROM(field) ::plat::jsondetail::readMember(j, #field, r.field);
#define KLONDIKE_JSON_RECORD(Type, ...)                                            \
    inline void to_json(::plat::OrderedJson& j, const Type& r) {                   \
        j = ::plat::OrderedJson::object();                                         \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KLONDIKE_JSON_TO, __VA_ARGS__))   \
    }                                                                              \
    inline void from_json(const ::plat::OrderedJson& j, Type& r) {                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KLONDIKE_JSON_FROM, __VA_ARGS__)) \
    }
