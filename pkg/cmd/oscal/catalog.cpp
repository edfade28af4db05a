/*
 * Turns a framework and its pages of controls into one OSCAL catalog. AddPage hands each page to
 * the pool, where MakePage renders its controls with provisional IDs, and Keep collects the
 * results in page order. Finish waits for the pool, settles the IDs over all titles and renders
 * again the pages whose IDs changed; Write then splices the rendered pieces into the document. The
 * calls must come in that order, since Write neither waits for the pool nor looks at failure_.
 */
#include "pkg/cmd/oscal/catalog.h"

#include <memory>

#include <fmt/format.h>

#include "pkg/cmd/oscal/control_token.h"
#include "pkg/cmd/oscal/text.h"

namespace vrn::cmd::oscal {

std::string CatalogFileName(std::string_view framework_id) { return fmt::format("catalog-{}.json", framework_id); }

std::string ControlIdIn(const FrameworkControls& catalog, const std::string& control_id) {
  auto found = catalog.tokens.find(control_id);
  return found != catalog.tokens.end() ? found->second : IdToken(control_id);
}

namespace {

// The token is passed in rather than worked out from the record, so that the same record can be
// rendered again under another ID.
void WriteControl(JsonText& out, const std::string& token, const Json& record) {
  const std::string id = TextOf(record["id"]);
  out.Object();
  out.Member("id", token);
  WriteLine(out, "title", TextIn(record["name"]), kNotRecorded);
  out.Key("props");
  out.Array();
  // The section title as written, also when the ID had to come from elsewhere.
  if (std::string label = OneLine(TextIn(record["sectionTitle"])); !label.empty()) {
    out.Object();
    out.Member("name", "label");
    out.Member("value", label);
    out.End();
  }
  WriteProp(out, {"varnu-id", OneLine(id)});
  // Anything but a JSON true, a missing value included, is written as "false".
  WriteProp(out, {"best-practice", record["bestPractice"] == true ? "true" : "false"});
  if (std::string_view state = TextIn(record["implemented"]); !state.empty()) {
    WriteProp(out, {"implementation-state", OneLine(state)});
  }
  out.End();

  const std::string statement = Trimmed(TextIn(record["description"]));
  const std::string justification = Trimmed(TextIn(record["notImplementedJustification"]));
  // The key is written only when at least one part follows, so that no empty array appears.
  if (!statement.empty() || !justification.empty()) {
    out.Key("parts");
    out.Array();
    if (!statement.empty()) {
      out.Object();
      // The part's ID is built on the control's: token "ac-1" gives "ac-1_smt". A changed token
      // therefore changes more than one place in the text.
      out.Member("id", token + "_smt");
      out.Member("name", "statement");
      out.Member("prose", statement);
      out.End();
    }
    if (!justification.empty()) {
      out.Object();
      out.Member("name", "not-implemented-justification");
      out.Member("ns", kVarnuNamespace);
      out.Member("prose", justification);
      out.End();
    }
    out.End();
  }
  out.End();
}

// The depth of the catalog's array of controls (catalog, then the array).
constexpr size_t kControlsDepth = 3;

// The text is written for the depth it will have in the document, so Write can splice it in as it
// stands. Every record's ID must be in `tokens`, or at() throws.
std::string ControlElements(const std::map<std::string, std::string>& tokens, const Json& controls) {
  JsonText out = JsonText::Elements(kControlsDepth);
  for (const Json& record : controls) WriteControl(out, tokens.at(TextOf(record["id"])), record);
  return std::move(out).TakeElements();
}

}  // namespace

CatalogBuilder::CatalogBuilder(const RecordUuids& uuids, Json framework)
    : uuids_(uuids), framework_(std::move(framework)), pool_(cmdutil::PageThreads(), 2 * cmdutil::PageThreads()) {}

// Runs on the pool's threads and touches no member, so pages can be made side by side. A failure
// travels in the page and is left for Keep to record.
CatalogBuilder::Page CatalogBuilder::MakePage(std::shared_ptr<const RecordPage> text) const {
  Page page;
  auto controls = RecordsOf(*text);
  if (!controls) {
    page.failure = controls.error();
    return page;
  }
  page.text = std::move(text);
  std::vector<std::string> times;
  for (const Json& record : *controls) {
    const std::string id = TextOf(record["id"]);
    page.titles.push_back({id, TextOf(record["sectionTitle"])});
    std::string token = TitleToken(TextIn(record["sectionTitle"]));
    page.tokens[id] = token.empty() ? IdToken(id) : std::move(token);
    times.push_back(TextOf(record["updatedAt"]));
  }
  // NewestTime keeps the first of the newest: the newest of the pages'
  // newest is that of all.
  page.newest = NewestTime(times);
  // Comes after the loop because it looks up the token of every control on the page.
  page.elements = ControlElements(page.tokens, *controls);
  return page;
}

// Pages arrive in order, so the failure kept is that of the earliest failing page; whatever
// follows it is dropped.
void CatalogBuilder::Keep(Page page) {
  if (failure_) return;
  if (page.failure) {
    failure_ = std::move(page.failure);
    return;
  }
  titles_.insert(titles_.end(), std::make_move_iterator(page.titles.begin()),
                 std::make_move_iterator(page.titles.end()));
  page.titles.clear();
  pages_.push_back(std::move(page));
}

void CatalogBuilder::AddPage(RecordPage text) {
  auto page = std::make_shared<Page>();
  auto records = std::make_shared<const RecordPage>(std::move(text));
  // The two callbacks share one Page through the pointer: the first fills it, the second moves it
  // into the builder.
  pool_.Submit([this, page, records] { *page = MakePage(records); }, [this, page] { Keep(std::move(*page)); });
}

Status CatalogBuilder::Finish() {
  pool_.Wait();
  if (failure_) return Fail(*failure_);
  // If pages 1 and 3 each hold a control titled "AC-1", both made it with the same token. Over all
  // titles the two get their ID tokens instead, so both pages are rendered again, while page 2
  // keeps its text if its own tokens still hold.
  const std::map<std::string, std::string> tokens = ControlTokens(titles_);
  for (Page& page : pages_) {
    bool same = true;
    for (const auto& [id, token] : page.tokens) same = same && tokens.at(id) == token;
    if (same) continue;
    for (auto& [id, token] : page.tokens) token = tokens.at(id);
    // It was read once already: it reads the same again.
    auto controls = RecordsOf(*page.text);
    if (!controls) return Fail(controls.error());
    page.elements = ControlElements(page.tokens, *controls);
  }
  return {};
}

void CatalogBuilder::Write(const TextSpill& to) const {
  // The catalog counts as changed when the framework or any of its controls last changed,
  // whichever is later.
  std::vector<std::string> times = {TextOf(framework_["updatedAt"])};
  for (const Page& page : pages_) times.push_back(page.newest);

  JsonText out(to);
  out.Object();
  out.Key("catalog");
  out.Object();
  out.Member("uuid", uuids_.Of(TextIn(framework_["id"]), "catalog"));
  out.Key("metadata");
  BeginMetadata(out, TextIn(framework_["name"]), NewestTime(times));
  WriteProse(out, "remarks", TextIn(framework_["description"]));
  out.Key("props");
  out.Array();
  WriteProp(out, {"varnu-id", OneLine(TextIn(framework_["id"]))});
  out.End();
  // Closes the metadata object that BeginMetadata left open; remarks and props have to be written
  // before this.
  out.End();
  // A framework without controls gets no "controls" key at all, rather than an empty array.
  if (!titles_.empty()) {
    out.Key("controls");
    out.Array();
    for (const Page& page : pages_) out.Splice(page.elements);
    out.End();
  }
  out.End();
  out.End();
  to(std::move(out).Finish());
}

}  // namespace vrn::cmd::oscal
