#pragma once

// One page of a package's list, read in one pass with its envelope: each
// record goes to the caller as it is decoded (its JSON text as an element of
// the list, and the JSON text of every field path), and no tree of the page
// is built.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "pkg/cli/api/connection.h"
#include "pkg/cli/error/error.h"
#include "pkg/cmd/cmdutil/record_decoder.h"
#include "pkg/cmd/evidence/documents.h"

namespace vrn::cmd::evidence {

struct ListPage {
  api::PageInfo pageInfo;
  size_t edges = 0;
};

using RecordSink = std::function<Status(const std::string& json, const std::vector<std::string>& cells)>;

// Reads an answer to the list's document sent for the node `parent_id`.
// Fails as a list does: "cannot parse GraphQL response: ...", "GraphQL
// error: ...", "cannot parse response: ..." (a node that is not there
// reads "<type> <id> not found"); a sink's failure comes back unchanged.
Result<ListPage> ReadListPage(std::string_view body, const EvidenceList& list, const std::string& parent_id,
                              cmdutil::RecordDecoder& decoder, const RecordSink& sink);

}  // namespace vrn::cmd::evidence
