/*
 * Turns a risk register and pages of findings into one OSCAL document whose head depends on all of
 * its records. The constructor takes in the register; AddPage then has pool threads write each
 * page's three fragments, and Keep stores them on disk while gathering times and owners. Finish
 * must come after the last page and before Write, which writes the metadata first and then splices
 * the fragments back, one array after another. The parts of a finding refer to each other by UUIDs
 * made from the record's ID and a kind, so no table of links is needed.
 */
#include "pkg/cmd/oscal/poam.h"

#include <memory>
#include <set>

#include <fmt/format.h>

#include "pkg/cmd/oscal/text.h"

namespace vrn::cmd::oscal {
namespace {

constexpr std::string_view kRegisterStatusRemark =
    "Varnu records no status for a risk of the register; it is given as open.";
constexpr std::string_view kCollectedRemark =
    "Varnu records no identification date for this finding; this is when it was recorded.";

// The props that have a value, under "props" when there are any: OSCAL
// refuses an empty one (a blank category, a finding without a source).
void WriteProps(JsonText& out, const std::vector<PropText>& props) {
  // The array is opened at the first prop with a value, so when none has one neither the key nor
  // an empty array is written.
  bool any = false;
  for (const PropText& prop : props) {
    if (prop.value.empty()) continue;
    if (!any) {
      out.Key("props");
      out.Array();
      any = true;
    }
    WriteProp(out, prop);
  }
  if (any) out.End();
}

// The prop naming a person by the UUID of their party in the metadata.
PropText OwnerProp(const RecordUuids& uuids, const Json& owner) {
  return {"owner", OneLine(uuids.Of(TextIn(owner["id"]), "party"))};
}

// Writes one rating of a risk, before or after treatment. The rating is also the prefix of the
// members read: "inherent" reads inherentLikelihood, inherentImpact and inherentRiskScore. The
// organization's party is given as the actor behind it.
void WriteCharacterization(JsonText& out, const std::string& organization_party, const Json& risk,
                           std::string_view rating) {
  const std::string prefix(rating);
  out.Object();
  out.Key("props");
  out.Array();
  WriteProp(out, {"rating", OneLine(rating)});
  out.End();
  out.Key("origin");
  out.Object();
  out.Key("actors");
  out.Array();
  out.Object();
  out.Member("type", "party");
  out.Member("actor-uuid", organization_party);
  out.End();
  out.End();
  out.End();
  out.Key("facets");
  out.Array();
  for (const auto& [name, member] : {std::pair<std::string_view, std::string>{"likelihood", prefix + "Likelihood"},
                                     {"impact", prefix + "Impact"},
                                     {"score", prefix + "RiskScore"}}) {
    out.Object();
    out.Member("name", name);
    out.Member("system", kVarnuNamespace);
    // The facet's value is written as a string, so dump turns the number 4 into "4".
    out.Member("value", risk[member].dump());
    out.End();
  }
  out.End();
  out.End();
}

void WriteRegisterRisk(JsonText& out, const RecordUuids& uuids, const std::string& organization_party,
                       const Json& record) {
  const std::string_view id = TextIn(record["id"]);
  out.Object();
  // WritePoamItem makes the same UUID from a finding's risk ID to link here, so the ID and the
  // kind "risk" must stay alike in both places.
  out.Member("uuid", uuids.Of(id, "risk"));
  WriteLine(out, "title", TextIn(record["name"]), kNotRecorded);
  WriteProse(out, "description", TextIn(record["description"]), kNotRecorded);
  WriteProse(out, "statement", TextIn(record["note"]), kNotRecorded);
  std::vector<PropText> props = {{"varnu-id", OneLine(id)},
                                 {"category", OneLine(TextIn(record["category"]))},
                                 {"treatment", OneLine(TextIn(record["treatment"]))},
                                 {"register-status", "not-recorded", kRegisterStatusRemark}};
  if (record["owner"].is_object()) props.push_back(OwnerProp(uuids, record["owner"]));
  WriteProps(out, props);
  // A fixed value, as the register has no status; the register-status prop above carries the
  // remark that says so.
  out.Member("status", "open");
  out.Key("characterizations");
  out.Array();
  WriteCharacterization(out, organization_party, record, "inherent");
  WriteCharacterization(out, organization_party, record, "residual");
  out.End();
  out.End();
}

// The observation, the risk and the POA&M item of a finding share this title, so a reader can
// match them without the UUIDs.
std::string FindingTitle(const Json& finding) { return "Finding " + OneLine(TextIn(finding["referenceId"])); }

// The labelled texts that are not empty, as one remark.
std::string Remarks(const std::vector<std::pair<std::string_view, std::string_view>>& texts) {
  // Texts that are blank once trimmed are left out with their label. A root cause "A" and an
  // effectiveness check "B" give "Root cause:\n\nA\n\nEffectiveness check:\n\nB"; with no text at
  // all the result is empty, and the caller then writes no remarks.
  std::string remarks;
  for (const auto& [label, value] : texts) {
    std::string text = Trimmed(value);
    if (text.empty()) continue;
    if (!remarks.empty()) remarks += "\n\n";
    remarks += fmt::format("{}:\n\n{}", label, text);
  }
  return remarks;
}

// One member of the array `key` holding one object: {"<member>": uuid}.
void WriteUuidList(JsonText& out, std::string_view key, std::string_view member, const std::string& uuid) {
  out.Key(key);
  out.Array();
  out.Object();
  out.Member(member, uuid);
  out.End();
  out.End();
}

// The observation is what the finding's risk and POA&M item point to, by the UUID made from the
// finding's ID and "observation".
void WriteObservation(JsonText& out, const RecordUuids& uuids, const Json& finding) {
  const std::string_view id = TextIn(finding["id"]);
  out.Object();
  out.Member("uuid", uuids.Of(id, "observation"));
  out.Member("title", FindingTitle(finding));
  WriteProse(out, "description", TextIn(finding["description"]), kNotRecorded);
  std::vector<PropText> props = {{"varnu-id", OneLine(id)},
                                 {"reference-id", OneLine(TextIn(finding["referenceId"]))},
                                 {"kind", OneLine(TextIn(finding["kind"]))},
                                 {"priority", OneLine(TextIn(finding["priority"]))},
                                 {"source", OneLine(TextIn(finding["source"]))}};
  const std::string_view identified_on = TextIn(finding["identifiedOn"]);
  if (identified_on.empty()) props.push_back({"collected", "record-created", kCollectedRemark});
  WriteProps(out, props);
  out.Key("methods");
  out.Array();
  out.String("UNKNOWN");
  out.End();
  out.Key("types");
  out.Array();
  out.String("finding");
  out.End();
  // Without an identification date the time the record was created stands in, and the "collected"
  // prop pushed above marks that it did.
  out.Member("collected", identified_on.empty() ? TextIn(finding["createdAt"]) : identified_on);
  // The effectiveness check is written in one place only: here when there is no corrective action,
  // else in the remarks of the remediation that WriteFindingRisk writes. Both places must test the
  // trimmed action alike, or the text would be lost or given twice.
  const bool remediated = !Trimmed(TextIn(finding["correctiveAction"])).empty();
  const std::string remarks =
      Remarks({{"Root cause", TextIn(finding["rootCause"])},
               {"Effectiveness check", remediated ? std::string_view() : TextIn(finding["effectivenessCheck"])}});
  if (!remarks.empty()) out.Member("remarks", remarks);
  out.End();
}

void WriteFindingRisk(JsonText& out, const RecordUuids& uuids, const Json& finding) {
  const std::string_view id = TextIn(finding["id"]);
  out.Object();
  out.Member("uuid", uuids.Of(id, "risk"));
  out.Member("title", FindingTitle(finding));
  WriteProse(out, "description", TextIn(finding["description"]), kNotRecorded);
  out.Member("statement", kNotRecorded);
  WriteProps(out, {{"varnu-id", OneLine(id)}, {"finding-status", OneLine(TextIn(finding["status"]))}});
  const std::string status = RiskStatus(TextIn(finding["status"]));
  // A status that RiskStatus does not know counts as open here, while the finding-status prop
  // above keeps the record's own word.
  out.Member("status", status.empty() ? "open" : status);
  if (std::string_view due = TextIn(finding["dueDate"]); !due.empty()) out.Member("deadline", due);
  if (std::string action = Trimmed(TextIn(finding["correctiveAction"])); !action.empty()) {
    out.Key("remediations");
    out.Array();
    out.Object();
    out.Member("uuid", uuids.Of(id, "remediation"));
    // Follows the mapped status, so a finding that is CLOSED, MITIGATED or FALSE_POSITIVE has its
    // action completed, and another, RISK_ACCEPTED included, has it planned.
    out.Member("lifecycle", status == "closed" ? "completed" : "planned");
    out.Member("title", "Corrective action");
    out.Member("description", action);
    if (std::string check = Trimmed(TextIn(finding["effectivenessCheck"])); !check.empty()) {
      out.Member("remarks", fmt::format("Effectiveness check:\n\n{}", check));
    }
    out.End();
    out.End();
  }
  WriteUuidList(out, "related-observations", "observation-uuid", uuids.Of(id, "observation"));
  out.End();
}

// Ties a finding together: the item points to the finding's own observation and risk, and to the
// register's risk when that one is in the document. It runs on pool threads and only reads
// `register_ids`.
void WritePoamItem(JsonText& out, const RecordUuids& uuids, const Json& finding,
                   const std::set<std::string, std::less<>>& register_ids) {
  const std::string_view id = TextIn(finding["id"]);
  out.Object();
  out.Member("uuid", uuids.Of(id, "poam-item"));
  out.Member("title", FindingTitle(finding));
  WriteProse(out, "description", TextIn(finding["description"]), kNotRecorded);
  // Empty when the finding names no risk, and WriteProps then leaves the risk-varnu-id prop out.
  const std::string_view risk_id = finding["risk"].is_object() ? TextIn(finding["risk"]["id"]) : std::string_view();
  std::vector<PropText> props = {{"varnu-id", OneLine(id)},
                                 {"reference-id", OneLine(TextIn(finding["referenceId"]))},
                                 {"status", OneLine(TextIn(finding["status"]))},
                                 {"risk-varnu-id", OneLine(risk_id)}};
  if (finding["owner"].is_object()) props.push_back(OwnerProp(uuids, finding["owner"]));
  WriteProps(out, props);
  WriteUuidList(out, "related-observations", "observation-uuid", uuids.Of(id, "observation"));
  out.Key("related-risks");
  out.Array();
  out.Object();
  out.Member("risk-uuid", uuids.Of(id, "risk"));
  out.End();
  // Only a risk the document holds; the prop above names it in any case.
  if (register_ids.contains(risk_id)) {
    out.Object();
    out.Member("risk-uuid", uuids.Of(risk_id, "risk"));
    out.End();
  }
  out.End();
  out.End();
}

}  // namespace

// Several finding statuses share one risk status, so the mapping cannot be turned back. The empty
// result leaves the choice of a fallback to the caller.
std::string RiskStatus(std::string_view finding_status) {
  if (finding_status == "OPEN") return "open";
  if (finding_status == "IN_PROGRESS") return "remediating";
  if (finding_status == "RISK_ACCEPTED") return "deviation-approved";
  if (finding_status == "CLOSED" || finding_status == "MITIGATED" || finding_status == "FALSE_POSITIVE")
    return "closed";
  return "";
}

Error NoFindingsError(std::string_view organization_id) {
  return Error(fmt::format("organization {} has no findings; a POA&M needs at least one", organization_id));
}

namespace {

// The depth of the document's three arrays of findings (plan, then the
// array), where a page's elements go.
constexpr size_t kFindingsDepth = 3;

}  // namespace

// `uuids` is kept by reference and must outlive the builder. The members are initialized in the
// order the class declares them, so the party's UUID is read from register_, as `risk_register`
// has been moved from by then.
PoamBuilder::PoamBuilder(const RecordUuids& uuids, RiskRegister risk_register, PieceFile pieces)
    : uuids_(uuids),
      register_(std::move(risk_register)),
      organization_party_(uuids.Of(TextOf(register_.organization["id"]), "party")),
      pieces_(std::move(pieces)),
      pool_(cmdutil::PageThreads(), 2 * cmdutil::PageThreads()) {
  // The metadata names what every record gives: the newest time and the
  // owners, the register's first.
  times_.push_back(TextOf(register_.organization["updatedAt"]));
  for (const Json& record : register_.risks) {
    // Complete before the first page is submitted and not changed afterwards, which lets the
    // pool's threads read it without a lock.
    register_ids_.emplace(TextIn(record["id"]));
    times_.push_back(TextOf(record["updatedAt"]));
    const Json& owner = record["owner"];
    // emplace tells whether the ID is new, so a person who owns two risks gets one party, at the
    // place of the first.
    if (owner.is_object() && people_.emplace(TextIn(owner["id"])).second) owners_.push_back(owner);
  }
}

// Runs on a pool thread, beside other pages. It is const and reads only uuids_ and register_ids_,
// building the rest in a Page of its own; what pages share is changed in Keep. Records that cannot
// be read give a page with nothing but its failure.
PoamBuilder::Page PoamBuilder::MakePage(const RecordPage& text) const {
  Page page;
  auto findings = RecordsOf(text);
  if (!findings) {
    page.failure = findings.error();
    return page;
  }
  page.findings = findings->size();
  // Three writers are filled in one pass over the findings, because the document groups
  // observations, risks and items in separate arrays.
  JsonText observations = JsonText::Elements(kFindingsDepth);
  JsonText risks = JsonText::Elements(kFindingsDepth);
  JsonText items = JsonText::Elements(kFindingsDepth);
  // The views point into `findings`, which outlives the set. This drops repeats within the page
  // only; Keep drops those between pages.
  std::set<std::string_view> people;
  for (const Json& finding : *findings) {
    WriteObservation(observations, uuids_, finding);
    WriteFindingRisk(risks, uuids_, finding);
    WritePoamItem(items, uuids_, finding, register_ids_);
    page.times.push_back(TextOf(finding["updatedAt"]));
    const Json& owner = finding["owner"];
    if (owner.is_object() && people.emplace(TextIn(owner["id"])).second) page.owners.push_back(owner);
  }
  // Only the page's newest time counts: NewestTime keeps the first of the
  // newest, so the newest of the pages' newest is that of all.
  page.times = {NewestTime(page.times)};
  page.observations = std::move(observations).TakeElements();
  page.risks = std::move(risks).TakeElements();
  page.items = std::move(items).TakeElements();
  return page;
}

// Adds a made page to the shared state without a lock, so it counts on the pool to deliver one
// page at a time and in order. That order also makes the kept failure that of the earliest bad
// page; pages after it are dropped.
void PoamBuilder::Keep(Page page) {
  if (failure_) return;
  if (page.failure) {
    failure_ = std::move(page.failure);
    return;
  }
  findings_ += page.findings;
  // The numbers go into three lists, so that Write can read back the observations of every page
  // before the risks of the first.
  observations_.push_back(pieces_.Add(page.observations));
  risks_.push_back(pieces_.Add(page.risks));
  items_.push_back(pieces_.Add(page.items));
  times_.insert(times_.end(), page.times.begin(), page.times.end());
  for (Json& owner : page.owners) {
    // The ID is copied into the set before the owner is moved from.
    if (people_.emplace(TextIn(owner["id"])).second) owners_.push_back(std::move(owner));
  }
}

void PoamBuilder::AddPage(RecordPage text) {
  // Shared by the two callbacks: the first fills the page on a thread, the second moves it into
  // Keep. Both hold `this`, so the builder must stay where it is while pages are under way.
  auto page = std::make_shared<Page>();
  auto records = std::make_shared<RecordPage>(std::move(text));
  pool_.Submit([this, page, records] { *page = MakePage(*records); }, [this, page] { Keep(std::move(*page)); });
}

Status PoamBuilder::Finish() {
  // Comes first, because Keep may still set failure_ or add pieces until the pool is done.
  pool_.Wait();
  if (failure_) return Fail(*failure_);
  // A piece that could not be kept fails here, before anything is written.
  return pieces_.Written();
}

// Text goes to `to` while later pieces are still unread, so on a failure part of the document may
// already be handed over and the caller must discard it.
Status PoamBuilder::Write(const TextSpill& to) const {
  const Json& organization = register_.organization;
  const std::string organization_id = TextOf(organization["id"]);
  JsonText out(to);
  out.Object();
  out.Key("plan-of-action-and-milestones");
  out.Object();
  out.Member("uuid", uuids_.Of(organization_id, "poam"));
  out.Key("metadata");
  BeginMetadata(out, fmt::format("Plan of action and milestones: {}", OneLine(TextIn(organization["name"]))),
                NewestTime(times_));
  out.Key("parties");
  out.Array();
  out.Object();
  // The same UUID that WriteCharacterization gives as the actor, so the reference resolves within
  // the document.
  out.Member("uuid", organization_party_);
  out.Member("type", "organization");
  WriteLine(out, "name", TextIn(organization["name"]));
  out.Key("props");
  out.Array();
  WriteProp(out, {"varnu-id", OneLine(organization_id)});
  out.End();
  out.End();
  // Each OwnerProp names one of these parties by UUID; owners_ holds the register's owners first,
  // then those of the findings in page order.
  for (const Json& owner : owners_) WritePersonParty(out, uuids_, owner);
  out.End();
  // Closes the metadata object that BeginMetadata left open for the parties.
  out.End();

  auto splice = [&](const std::vector<size_t>& pieces) -> Status {
    for (size_t piece : pieces) {
      // One page's fragment is in memory at a time, so memory does not grow with the number of
      // pages.
      auto text = pieces_.Read(piece);
      if (!text) return Fail(text.error());
      out.Splice(*text);
    }
    return {};
  };
  // Keeps an empty observations array out of the document.
  if (findings_ > 0) {
    out.Key("observations");
    out.Array();
    if (Status spliced = splice(observations_); !spliced) return spliced;
    out.End();
  }
  if (!register_.risks.empty() || findings_ > 0) {
    out.Key("risks");
    out.Array();
    // The register's risks are few enough to be held in memory and are written in place; the
    // findings' risks are then spliced into the same array, where Splice sees to the comma between
    // them.
    for (const Json& record : register_.risks) WriteRegisterRisk(out, uuids_, organization_party_, record);
    if (Status spliced = splice(risks_); !spliced) return spliced;
    out.End();
  }
  out.Key("poam-items");
  out.Array();
  if (Status spliced = splice(items_); !spliced) return spliced;
  out.End();
  out.End();
  out.End();
  // Finish gives the text not yet spilled, which holds at least the closing brackets; without this
  // call the document would be cut short.
  to(std::move(out).Finish());
  return {};
}

}  // namespace vrn::cmd::oscal
