#pragma once

// A GraphQL connection: one page of a list, with the size of the whole list
// and the cursor to continue from. The members keep the names they have in
// the answer, and from_json reads them from nlohmann::json or ordered_json:
// an absent or null member keeps its empty value, a member of the wrong
// type throws nlohmann's type_error.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vrn::api {

struct PageInfo {
  bool hasNextPage = false;
  std::optional<std::string> endCursor;  // null when the server gives none
};

template <class T>
struct Edge {
  T node{};
};

// Node is the type of the list's records, for example a command's own
// record type with its from_json, or nlohmann::ordered_json to keep each
// node's JSON as received.
template <class T>
struct Connection {
  using Node = T;

  int64_t totalCount = 0;
  std::vector<Edge<T>> edges;
  PageInfo pageInfo;
};

namespace connection_internal {

// Reads the member into `out` when it is there and not null; `object` must
// be an object or null.
template <class BasicJson>
const BasicJson* FindMember(const BasicJson& object, const char* name) {
  if (object.is_null()) return nullptr;
  const auto& members = object.template get_ref<const typename BasicJson::object_t&>();
  auto it = members.find(name);
  if (it == members.end() || it->second.is_null()) return nullptr;
  return &it->second;
}

template <class BasicJson, class Value>
void ReadMember(const BasicJson& object, const char* name, Value& out) {
  if (const BasicJson* member = FindMember(object, name)) member->get_to(out);
}

template <class BasicJson, class Value>
void ReadMember(const BasicJson& object, const char* name, std::optional<Value>& out) {
  if (const BasicJson* member = FindMember(object, name)) out = member->template get<Value>();
}

}  // namespace connection_internal

template <class BasicJson>
void from_json(const BasicJson& json, PageInfo& page_info) {
  connection_internal::ReadMember(json, "hasNextPage", page_info.hasNextPage);
  connection_internal::ReadMember(json, "endCursor", page_info.endCursor);
}

template <class BasicJson, class T>
void from_json(const BasicJson& json, Edge<T>& edge) {
  connection_internal::ReadMember(json, "node", edge.node);
}

template <class BasicJson, class T>
void from_json(const BasicJson& json, Connection<T>& connection) {
  connection_internal::ReadMember(json, "totalCount", connection.totalCount);
  connection_internal::ReadMember(json, "edges", connection.edges);
  connection_internal::ReadMember(json, "pageInfo", connection.pageInfo);
}

}  // namespace vrn::api
