#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "pkg/cli/archive/staged_target.h"
#include "pkg/cli/command/args.h"
#include "pkg/cmd/cmdutil/completion.h"
#include "pkg/cmd/cmdutil/document_read.h"
#include "pkg/cmd/cmdutil/print_json.h"
#include "pkg/cmd/cmdutil/record_decoder.h"
#include "pkg/cmd/cmdutil/session.h"
#include "pkg/cmd/evidence/evidence.h"
#include "pkg/cmd/evidence/list_walk.h"
#include "pkg/cmd/evidence/oscal_folder.h"
#include "pkg/cmd/evidence/package.h"
#include "pkg/cmd/org/org.h"
#include "pkg/cmd/oscal/catalog.h"
#include "pkg/cmd/oscal/export.h"
#include "pkg/cmd/oscal/poam.h"
#include "pkg/cmd/oscal/records.h"
#include "pkg/cmd/oscal/uuid.h"

namespace vrn::cmd::evidence {
namespace {

using archive::StagedTarget;

struct ExportOptions {
  std::string org, from, to, out;
  bool force = false;
  bool redact = false;
};

constexpr int64_t kDaySeconds = 24 * 60 * 60;

// A day of --from or --to as the Unix time of its midnight (UTC).
Result<int64_t> DayStart(std::string_view flag, const std::string& day) {
  auto midnight = text::ParseRFC3339(day + "T00:00:00Z");
  if (day.size() != 10 || !midnight) return Fail("invalid day for --{}: \"{}\"; use 2027-03-31", flag, day);
  return midnight->unix_seconds;
}

Result<Period> PeriodOf(const ExportOptions& options) {
  Period period;
  if (!options.from.empty()) {
    auto from = DayStart("from", options.from);
    if (!from) return Fail(from.error());
    period.from = *from;
  }
  if (!options.to.empty()) {
    auto to = DayStart("to", options.to);
    if (!to) return Fail(to.error());
    period.until = *to + kDaySeconds;
  }
  if (period.from && period.until && *period.from >= *period.until) return Fail("--from is after --to");
  return period;
}

bool IsArchive(std::string_view out) { return out.ends_with(".tar.gz"); }

// The records of every type, and the OSCAL documents written.
struct Fetched {
  std::map<std::string, Collected> collected;                  // by type
  std::map<std::string, std::vector<PackageFile>> data_files;  // by type: those written already
  oscal::OscalExport oscal;
};

// The OSCAL documents made from the walks' pages as they come: the catalog
// of each framework (in the frameworks' order), and the POA&M.
struct OscalBuilders {
  std::vector<std::pair<std::string, std::unique_ptr<oscal::CatalogBuilder>>> catalogs;
  std::unique_ptr<oscal::PoamBuilder> poam;
};

// The records of every type, each walk beside the others on its own
// connection; the children of frameworks and statements of applicability
// follow their parents in the same walk, and the findings the risks. The
// catalogs and the POA&M are made from the same pages, so that no page is
// fetched twice: the platform answers one request at a time, and a second
// reading of the findings would hold up the audit log's. They, and the
// profiles and SSPs, which make their own reads on a connection of their own,
// go to `oscal_folder` in order as soon as they are made.
class Fetch {
 public:
  Fetch(cmdutil::Factory& factory, const cmdutil::Session& session, const std::string& org, cmdutil::Json organization,
        const oscal::RecordUuids& uuids, const std::filesystem::path& folder, const Period& period, bool redact,
        OscalFolder& oscal_folder)
      : factory_(factory),
        session_(session),
        org_(org),
        organization_(std::move(organization)),
        uuids_(uuids),
        folder_(folder),
        period_(period),
        redact_(redact),
        oscal_folder_(oscal_folder) {}

  Result<Fetched> Run() {
    Fetched fetched;
    std::map<std::string, Collected>& collected = fetched.collected;
    for (const EvidenceList* list : AllLists()) {
      auto spool = RecordSpool::Create(folder_ / (".spool-" + list->type));
      if (!spool) return Fail(spool.error());
      collected.try_emplace(list->type, list->type, list->record, std::move(*spool));
    }
    auto at = [&](const EvidenceList& list) -> Collected& { return collected.at(list.type); };
    // Each set once its chain has ended, however it ended.
    std::promise<Status> catalogs_made, poam_made;
    std::vector<std::function<Status(api::Sender&)>> chains = {
        [&](api::Sender& client) {
          Status walked = FrameworksWithCatalogs(client, at(Frameworks()), at(Controls()));
          catalogs_made.set_value(walked);
          return WriteFiles(walked, {&at(Frameworks()), &at(Controls())}, fetched.data_files);
        },
        [&](api::Sender& client) {
          Status walked = WithChildren(client, StatementsOfApplicability(), ApplicabilityStatements(),
                                       at(StatementsOfApplicability()), at(ApplicabilityStatements()));
          return WriteFiles(walked, {&at(StatementsOfApplicability()), &at(ApplicabilityStatements())},
                            fetched.data_files);
        },
        [&](api::Sender& client) { return WalkAndWrite(client, AuditLogEntries(), at(AuditLogEntries()), fetched); },
        [&](api::Sender& client) {
          Status walked = RegisterWithPoam(client, at(Risks()), at(Findings()));
          poam_made.set_value(walked);
          return WriteFiles(walked, {&at(Risks()), &at(Findings())}, fetched.data_files);
        },
        [&](api::Sender& client) { return WalkAndWrite(client, Users(), at(Users()), fetched); },
        [&](api::Sender& client) {
          return WalkAndWrite(client, WebhookSubscriptions(), at(WebhookSubscriptions()), fetched);
        },
    };
    auto make = factory_.NewClient ? factory_.NewClient : cmdutil::NewAPIClient;
    auto new_client = [&] {
      return make(session_.host, cmdutil::kConsoleEndpoint, session_.config.HTTPTimeoutDuration());
    };
    std::vector<std::unique_ptr<api::Sender>> clients;
    for (size_t i = 0; i < chains.size(); ++i) clients.push_back(new_client());
    cmdutil::Session oscal_session{session_.config, session_.host, new_client()};
    std::vector<std::thread> threads;
    for (size_t i = 0; i < chains.size(); ++i) {
      threads.emplace_back([&, i] { Settle(chains[i](*clients[i])); });
    }
    // The documents are handed over in the order of their names. A chain
    // that failed has settled the export already. The profiles' reads cannot
    // be cancelled: a failure elsewhere waits for them to end.
    threads.emplace_back([&] {
      if (!catalogs_made.get_future().get()) return;
      for (const auto& [id, catalog] : builders_.catalogs) {
        if (Status handed = oscal::HandOverCatalog(oscal_folder_, id, *catalog, fetched.oscal); !handed) {
          return Settle(handed);
        }
      }
      Status handed = oscal::HandOverApplicability(oscal_session, org_, uuids_, oscal_folder_, fetched.oscal);
      if (!handed) return Settle(handed);
      if (!poam_made.get_future().get()) return;
      Settle(oscal::HandOverPoam(oscal_folder_, org_, *builders_.poam, fetched.oscal));
    });
    for (std::thread& thread : threads) thread.join();
    factory_.IOStreams->Progress().Clear();
    if (failure_) return Fail(*failure_);
    return fetched;
  }

 private:
  // The first failure is the export's, and stops the walks under way.
  void Settle(const Status& done) {
    if (done) return;
    std::lock_guard lock(mutex_);
    if (!failure_) failure_ = done.error();
    cancelled_ = true;
  }

  using PageRecords = std::function<void(std::string page)>;

  Status Walk(api::Sender& client, const EvidenceList& list, const std::string& parent, Collected& into, bool keep_ids,
              PageRecords on_records = {}) {
    WalkOptions options;
    if (&list == &AuditLogEntries()) {
      options.period = period_;
      options.ask_ahead = true;
    }
    options.keep_ids = keep_ids;
    options.collect_addresses = redact_;
    options.cancelled = &cancelled_;
    options.on_page = [&](size_t count) { Report(list.things, count); };
    options.on_records = std::move(on_records);
    Status walked = WalkList(client, list, parent, into, options);
    Report(list.things, std::nullopt);
    return walked;
  }

  // One list of the organization, with its files.
  Status WalkAndWrite(api::Sender& client, const EvidenceList& list, Collected& into, Fetched& fetched) {
    return WriteFiles(Walk(client, list, org_, into, false), {&into}, fetched.data_files);
  }

  // A list of the organization, whose records are also wanted as values.
  Result<cmdutil::Json> WalkRecords(api::Sender& client, const EvidenceList& list, Collected& into, bool keep_ids) {
    std::string pages;
    Status walked = Walk(client, list, org_, into, keep_ids, [&](std::string page) { pages += page; });
    if (!walked) return Fail(walked.error());
    return oscal::RecordsOf({std::move(pages)});
  }

  // The frameworks, and the controls of each, which make its catalog.
  Status FrameworksWithCatalogs(api::Sender& client, Collected& frameworks, Collected& controls) {
    auto records = WalkRecords(client, Frameworks(), frameworks, true);
    if (!records) return Fail(records.error());
    for (size_t i = 0; i < frameworks.ids.size(); ++i) {
      const std::string& id = frameworks.ids[i];
      auto catalog = std::make_unique<oscal::CatalogBuilder>(uuids_, std::move((*records)[i]));
      Status walked =
          Walk(client, Controls(), id, controls, false, [&](std::string page) { catalog->AddPage({std::move(page)}); });
      if (!walked) return walked;
      if (Status made = catalog->Finish(); !made) return made;
      builders_.catalogs.emplace_back(id, std::move(catalog));
    }
    return {};
  }

  // The risks, then the findings, which make the POA&M with them.
  Status RegisterWithPoam(api::Sender& client, Collected& risks, Collected& findings) {
    auto records = WalkRecords(client, Risks(), risks, false);
    if (!records) return Fail(records.error());
    auto pieces = oscal::PieceFile::Create();
    if (!pieces) return Fail(pieces.error());
    auto poam = std::make_unique<oscal::PoamBuilder>(uuids_, oscal::RiskRegister{organization_, std::move(*records)},
                                                     std::move(*pieces));
    Status walked =
        Walk(client, Findings(), org_, findings, false, [&](std::string page) { poam->AddPage({std::move(page)}); });
    if (!walked) return walked;
    if (Status made = poam->Finish(); !made) return made;
    builders_.poam = std::move(poam);
    return {};
  }

  // Unredacted, the files of a chain's lists are written as soon as its
  // walks have ended, beside the walks still under way. Redacted, they wait
  // for every walk: the pseudonyms are numbered over every address of the
  // package.
  Status WriteFiles(Status walked, std::initializer_list<Collected*> lists,
                    std::map<std::string, std::vector<PackageFile>>& data_files) {
    if (!walked || redact_) return walked;
    for (Collected* list : lists) {
      if (cancelled_) return Fail("cancelled");
      auto written = WriteDataFiles(folder_, list->type, *list->record, list->spool, nullptr);
      if (!written) return Fail(written.error());
      std::lock_guard lock(mutex_);
      data_files[list->type] = std::move(*written);
    }
    return {};
  }

  Status WithChildren(api::Sender& client, const EvidenceList& parents, const EvidenceList& children,
                      Collected& parent_records, Collected& child_records) {
    if (Status walked = Walk(client, parents, org_, parent_records, true); !walked) return walked;
    for (const std::string& id : parent_records.ids) {
      if (Status walked = Walk(client, children, id, child_records, false); !walked) return walked;
    }
    return {};
  }

  // The progress line tells of the lists under way with their counts so
  // far; a list whose walk ended (`count` none) leaves it.
  void Report(const std::string& things, std::optional<size_t> count) {
    std::lock_guard lock(mutex_);
    if (count) {
      counts_[things] = *count;
    } else {
      counts_.erase(things);
    }
    if (counts_.empty()) return;
    // One line that fits a terminal: the longest list under way by name, the
    // others by number ("Fetching audit log entries… 3400, 2 other lists").
    auto longest = std::max_element(counts_.begin(), counts_.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; });
    std::string label = fmt::format("Fetching {}… {}", longest->first, longest->second);
    if (counts_.size() == 2) label += ", 1 other list";
    if (counts_.size() > 2) label += fmt::format(", {} other lists", counts_.size() - 1);
    factory_.IOStreams->Progress().SetLabel(label);
  }

  cmdutil::Factory& factory_;
  const cmdutil::Session& session_;
  const std::string& org_;
  const cmdutil::Json organization_;  // id, name and updatedAt, as the POA&M names it
  const oscal::RecordUuids& uuids_;
  const std::filesystem::path& folder_;
  Period period_;
  bool redact_;
  OscalFolder& oscal_folder_;
  std::atomic<bool> cancelled_ = false;
  std::mutex mutex_;
  std::optional<Error> failure_;
  std::map<std::string, size_t> counts_;
  OscalBuilders builders_;
};

struct Organization {
  std::string id, name, created_at, updated_at;
  std::string context_json;  // the context's record as an element of a list; empty without one
  std::vector<std::string> context_cells;
};

Result<Organization> FetchOrganization(cmdutil::Session& session, const std::string& id) {
  auto data = session.client->Do(OrganizationDocument(), {{"id", id}});
  if (!data) return Fail(data.error());
  auto node = cmdutil::DecodeRecordAt(*data, {"node"}, OrganizationRecord());
  if (!node) return Fail(Wrap("cannot parse response", node.error()));
  if (node->is_null() || (*node)["__typename"] != "Organization") return Fail("organization {} not found", id);
  Organization org{(*node)["id"], (*node)["name"], (*node)["createdAt"], (*node)["updatedAt"], {}, {}};
  auto parsed = cmdutil::ParseData(*data);
  if (!parsed) return Fail(Wrap("cannot parse response", parsed.error()));
  auto context = cmdutil::MemberAt(*parsed, {"node", "context"});
  if (context && context->is_object()) {
    const std::string text = context->dump();
    json::Reader reader(text);
    auto first = reader.Next();
    cmdutil::RecordDecoder decoder(ContextRecord(), 2, 1, cmdutil::FieldPaths(ContextRecord()));
    if (!first) return Fail(Wrap("cannot parse response", first.error()));
    Status decoded = decoder.Decode(reader, *first, org.context_json, &org.context_cells);
    if (!decoded) return Fail(Wrap("cannot parse response", decoded.error()));
  }
  return org;
}

std::string PeriodText(const ExportOptions& options) {
  if (options.from.empty() && options.to.empty()) return "the whole audit log";
  if (options.to.empty()) return fmt::format("the audit log from {} on (days in UTC)", options.from);
  if (options.from.empty()) return fmt::format("the audit log up to {} (days in UTC, included)", options.to);
  return fmt::format("the audit log from {} to {} (days in UTC, both included)", options.from, options.to);
}

// The OSCAL part of the README: the documents written, and those left out with why.
std::string OscalReadme(const oscal::OscalExport& oscal) {
  std::string text =
      "\n"
      "## OSCAL\n"
      "\n"
      "`oscal/` holds the records as NIST OSCAL 1.2.1 JSON: the catalog of each framework, the profile\n"
      "and system security plan of each statement of applicability, and the plan of action and\n"
      "milestones (POA&M) of the risks and findings. The documents link to each other by these names.\n";
  if (!oscal.names.empty()) text += "\n";
  for (const std::string& name : oscal.names) text += fmt::format("- {}{}\n", kOscalFolder, name);
  if (oscal.left_out.empty()) return text;
  text += "\nLeft out (and listed in `manifest.json` as `oscalLeftOut`):\n\n";
  for (const std::string& line : oscal.left_out) text += fmt::format("- {}\n", line);
  return text;
}

std::string Readme(const ExportOptions& options, const std::string& name, const std::string& id,
                   const std::string& host, const std::string& as_of, const std::vector<PackageFile>& files,
                   const oscal::OscalExport& oscal) {
  std::string text = fmt::format(
      "# Evidence package\n"
      "\n"
      "The records of the organization {} ({}) on {}, as of {}, with {}.\n"
      "Each type of record is in two files with the same records, sorted by ID: `data/<type>.json`\n"
      "(JSON) and `data/<type>.csv` (CSV with a header row). `manifest.json` lists the other files with\n"
      "their size, SHA-256 and (for a data file) number of records, and `SHA256SUMS` the SHA-256 of\n"
      "every file.\n",
      name, id, host, as_of, PeriodText(options));
  if (options.redact) {
    text +=
        "\nE-mail addresses are replaced by pseudonyms such as person-001@redacted.invalid: the same\n"
        "address is the same pseudonym throughout the package.\n";
  }
  text += "\n| File | Records |\n|---|---|\n";
  for (const PackageFile& file : files) {
    if (file.records) text += fmt::format("| {} | {} |\n", file.path, *file.records);
  }
  text += OscalReadme(oscal);
  text +=
      "\n"
      "## Verifying\n"
      "\n"
      "In the package's folder (for the archive, after `tar -xzf`):\n"
      "\n"
      "    sha256sum -c SHA256SUMS\n"
      "\n"
      "or, on the folder or the archive itself:\n"
      "\n"
      "    vrn evidence verify PATH\n";
  return text;
}

Result<std::string> Manifest(cmdutil::Factory& factory, const ExportOptions& options, const Organization& org,
                             const std::string& host, const std::string& as_of, const std::vector<PackageFile>& files,
                             const std::vector<std::string>& oscal_left_out) {
  cmdutil::Json manifest = cmdutil::Json::object();
  manifest["formatVersion"] = kFormatVersion;
  manifest["vrnVersion"] = factory.Version;
  manifest["host"] = host;
  manifest["organization"] = {{"id", org.id}, {"name", org.name}};
  manifest["period"] = {{"from", options.from.empty() ? cmdutil::Json() : cmdutil::Json(options.from)},
                        {"to", options.to.empty() ? cmdutil::Json() : cmdutil::Json(options.to)}};
  manifest["asOf"] = as_of;
  manifest["redacted"] = options.redact;
  manifest["oscalLeftOut"] = oscal_left_out;
  cmdutil::Json list = cmdutil::Json::array();
  for (const PackageFile& file : files) {
    list.push_back({{"path", file.path},
                    {"size", file.size},
                    {"sha256", file.sha256},
                    {"records", file.records ? cmdutil::Json(*file.records) : cmdutil::Json()}});
  }
  manifest["files"] = std::move(list);
  std::ostringstream text;
  if (Status printed = cmdutil::PrintJSON(text, manifest); !printed) return Fail(printed.error());
  return text.str();
}

// Plain text with its addresses replaced as in the JSON files.
std::string RedactPlain(const Redaction& redaction, const std::string& plain) {
  return cmdutil::Json::parse(redaction.Apply(cmdutil::Json(plain).dump())).get<std::string>();
}

Status RunExport(cmdutil::Factory& factory, ExportOptions& options) {
  auto period = PeriodOf(options);
  if (!period) return Fail(period.error());
  auto session = cmdutil::NewSession(factory);
  if (!session) return Fail(session.error());
  if (Status org = cmdutil::DefaultOrganization(*session, options.org); !org) return org;

  // The target is claimed before anything is fetched: an existing one is
  // refused at once. The files are made in a folder beside it, which is the
  // package itself or what the archive is made of.
  // "evidence/" names the folder "evidence".
  std::string out = options.out;
  while (out.size() > 1 && out.ends_with('/')) out.pop_back();
  const std::filesystem::path target = out;
  const bool archive = IsArchive(out);
  std::optional<StagedTarget> archive_file;
  if (archive) {
    auto staged = StagedTarget::Begin(target, StagedTarget::Kind::kFile, options.force);
    if (!staged) return Fail(staged.error());
    archive_file.emplace(std::move(*staged));
  }
  auto folder = StagedTarget::Begin(target, StagedTarget::Kind::kFolder, archive || options.force);
  if (!folder) return Fail(folder.error());

  auto org = FetchOrganization(*session, options.org);
  if (!org) return Fail(org.error());
  OscalFolder oscal_folder(folder->staging(), options.redact);
  auto uuids = oscal::RecordUuids::ForHost(session->host.name);
  if (!uuids) return Fail(uuids.error());
  cmdutil::Json organization = {{"id", org->id}, {"name", org->name}, {"updatedAt", org->updated_at}};
  auto fetched = Fetch(factory, *session, options.org, std::move(organization), *uuids, folder->staging(), *period,
                       options.redact, oscal_folder)
                     .Run();
  if (!fetched) return Fail(fetched.error());
  std::map<std::string, Collected>* collected = &fetched->collected;
  const oscal::OscalExport& documents = fetched->oscal;

  auto context_spool = RecordSpool::Create(folder->staging() / (".spool-" + std::string(kContextType)));
  if (!context_spool) return Fail(context_spool.error());
  Collected& context = collected
                           ->try_emplace(std::string(kContextType), std::string(kContextType), ContextRecord(),
                                         std::move(*context_spool))
                           .first->second;
  if (!org->context_json.empty()) {
    if (Status added = context.spool.Add(org->id, org->context_json, org->context_cells); !added) return added;
    if (options.redact) CollectAddresses(org->context_json, context.addresses);
  }

  // "As of" is the newest time of any record: the same data, the same package.
  Newest newest;
  for (const std::string& time : {org->created_at, org->updated_at}) {
    if (auto parsed = text::ParseRFC3339(time)) newest.Offer(*parsed, time);
  }
  std::set<std::string> addresses;
  if (options.redact) CollectAddresses(cmdutil::Json(org->name).dump(), addresses);
  for (const auto& [type, c] : *collected) {
    newest.Offer(c.newest);
    addresses.insert(c.addresses.begin(), c.addresses.end());
  }
  // The OSCAL documents hold the records' texts: their addresses take the
  // same pseudonyms, and an address only they hold gets one in the same count.
  addresses.insert(oscal_folder.addresses().begin(), oscal_folder.addresses().end());
  const std::string& as_of = newest.text;
  std::optional<Redaction> redaction;
  if (options.redact) {
    redaction.emplace(addresses);
    org->name = RedactPlain(*redaction, org->name);
  }

  std::vector<PackageFile> files;
  for (auto& [type, c] : *collected) {
    if (auto done = fetched->data_files.find(type); done != fetched->data_files.end()) {
      files.insert(files.end(), done->second.begin(), done->second.end());
      continue;
    }
    auto written = WriteDataFiles(folder->staging(), c.type, *c.record, c.spool, redaction ? &*redaction : nullptr);
    if (!written) return Fail(written.error());
    files.insert(files.end(), written->begin(), written->end());
  }
  // The spools go while the package is finished and packed, on a thread of
  // their own: freeing their tens of megabytes takes the kernel milliseconds.
  // Nothing reads them any more. They are files in the folder, so they are
  // gone before it becomes the package, and before it is removed (the
  // thread is joined on every way out, ahead of the folder's own end).
  std::jthread spools_gone([collected] { collected->clear(); });
  // An OSCAL document is one document made from records of several types:
  // it has no record count of its own.
  auto oscal_files = oscal_folder.Finish(redaction ? &*redaction : nullptr);
  if (!oscal_files) return Fail(oscal_files.error());
  files.insert(files.end(), oscal_files->begin(), oscal_files->end());
  SortByPath(files);
  auto readme = WriteFile(folder->staging(), std::string(kReadme),
                          Readme(options, org->name, org->id, session->host.name, as_of, files, documents));
  if (!readme) return Fail(readme.error());
  files.push_back(*readme);
  SortByPath(files);
  auto manifest_text = Manifest(factory, options, *org, session->host.name, as_of, files, documents.left_out);
  if (!manifest_text) return Fail(manifest_text.error());
  auto manifest = WriteFile(folder->staging(), std::string(kManifest), *manifest_text);
  if (!manifest) return Fail(manifest.error());
  files.push_back(*manifest);
  SortByPath(files);
  auto sums = WriteFile(folder->staging(), std::string(kChecksums), ChecksumsText(files));
  if (!sums) return Fail(sums.error());
  files.push_back(*sums);
  SortByPath(files);

  if (!archive) {
    spools_gone.join();
    return folder->Commit();
  }
  const int fd = open(archive_file->staging().c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Fail("cannot write {}: {}", archive_file->staging().string(), std::strerror(errno));
  Status written = WriteArchive(folder->staging(), files, newest.time.unix_seconds, fd);
  const bool closed = close(fd) == 0;
  if (!written) return written;
  if (!closed) return Fail("cannot write {}: {}", options.out, std::strerror(errno));
  return archive_file->Commit();
}

}  // namespace

std::unique_ptr<command::Command> NewCmdExport(cmdutil::Factory& factory) {
  auto cmd = std::make_unique<command::Command>();
  cmd->Use = "export";
  cmd->Short = "Write an evidence package of an organization";
  cmd->Long =
      "Write every record of the organization into one package for an audit: for each type of record\n"
      "data/<type>.json and data/<type>.csv sorted by ID; the OSCAL documents in oscal/ (the catalog of\n"
      "each framework, the profile and SSP of each statement of applicability, the POA&M), as vrn oscal\n"
      "writes them; manifest.json (what the package holds, with each file's size, SHA-256 and record\n"
      "count, and the OSCAL documents left out and why), SHA256SUMS and README.md.\n"
      "\n"
      "--out DIR writes a folder, --out FILE.tar.gz a gzip-compressed tar. The same data gives the same\n"
      "bytes: the package's time is the newest time of its records, never the time of the run. The\n"
      "package is written beside its target and renamed into place at the end: a failure leaves nothing\n"
      "behind. An existing target is refused unless --force.\n"
      "\n"
      "The audit log holds the entries of the period: --from and --to are days in UTC, both included;\n"
      "without them, the whole log. --redact replaces every e-mail address with a pseudonym such as\n"
      "person-001@redacted.invalid, the same address the same text throughout the package.";
  cmd->Example =
      "  vrn evidence export --out evidence-2027-q1.tar.gz --from 2027-01-01 --to 2027-03-31\n"
      "  vrn evidence export --out evidence --redact";
  cmd->ArgsRule = command::args::None();
  for (const EvidenceList* list : AllLists()) {
    cmd->Documents.push_back(list->document);
    const std::vector<std::string> connection = {"node", "... on " + list->parent_type, list->connection};
    cmdutil::AddRead(*cmd, list->document, connection,
                     {cmdutil::Record("pageInfo", {cmdutil::Bool("hasNextPage"), cmdutil::NullableText("endCursor")})});
    std::vector<std::string> records = connection;
    records.insert(records.end(), {"edges", "node"});
    cmdutil::AddRead(*cmd, list->document, std::move(records), list->record);
  }
  cmd->Documents.push_back(OrganizationDocument());
  cmdutil::AddRead(*cmd, OrganizationDocument(), {"node"}, {cmdutil::Text("__typename")});
  cmdutil::RecordShape organization(OrganizationRecord().begin() + 1, OrganizationRecord().end());
  cmdutil::AddRead(*cmd, OrganizationDocument(), {"node", "... on Organization"}, organization);
  cmdutil::AddRead(*cmd, OrganizationDocument(), {"node", "... on Organization", "context"}, ContextRecord());
  // The profiles' and SSPs' own reads: the catalogs and the POA&M are made
  // from the lists above.
  oscal::AddApplicabilityExportReads(*cmd);

  auto options = std::make_shared<ExportOptions>();
  cmd->Flags().String(&options->org, "org", 0, "", "Organization ID");
  cmd->Flags().String(&options->from, "from", 0, "", "First day of the audit log (UTC, e.g. 2027-01-01)");
  cmd->Flags().String(&options->to, "to", 0, "", "Last day of the audit log (UTC, e.g. 2027-03-31)");
  cmd->Flags().String(&options->out, "out", 0, "", "Folder, or FILE.tar.gz, to write the package to");
  cmd->Flags().Bool(&options->force, "force", 0, false, "Replace an existing target");
  cmd->Flags().Bool(&options->redact, "redact", 0, false, "Replace e-mail addresses with pseudonyms");
  cmd->MarkFlagRequired("out");
  cmd->Run = [&factory, options](command::Command&, const command::Args&) -> Status {
    return RunExport(factory, *options);
  };
  cmdutil::CompleteIDFlag(*cmd, "org", factory, org::OrganizationIDs());
  return cmd;
}

}  // namespace vrn::cmd::evidence
