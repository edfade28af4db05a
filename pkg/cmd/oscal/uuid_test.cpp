/*
 * Checks name-based UUIDs first against fixed values, then through RecordUuids::Of against
 * NameBasedUuid. The latter starts a new digest on each call, which makes it a reference for Of,
 * whose digest is reused within a thread. The last two tests exercise that reuse, in sequence and
 * on several threads.
 */
#include "pkg/cmd/oscal/uuid.h"

#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace vrn::cmd::oscal {
namespace {

// RFC 9562's DNS namespace, 6ba7b810-9dad-11d1-80b4-00c04fd430c8.
constexpr UuidBytes kDnsNamespace = {0x6b, 0xa7, 0xb8, 0x10, 0x9d, 0xad, 0x11, 0xd1,
                                     0x80, 0xb4, 0x00, 0xc0, 0x4f, 0xd4, 0x30, 0xc8};

TEST(NameBasedUuid, MatchesAnIndependentImplementation) {
  // The values Python's uuid.uuid5 gives for the same namespaces and names.
  struct Case {
    const UuidBytes& space;
    std::string name, want;
  };
  // The second name is already in the form RecordUuids builds, host, "/", ID, "#" and role, and
  // the next test expects the same UUID from Of.
  const Case cases[] = {
      {kDnsNamespace, "python.org", "886313e1-3b8a-5372-9b90-0c9aee199e5d"},
      {kUuidNamespace, "app.varnu.com/RnJhbWV3b3JrOjE#catalog", "b9167121-906b-5662-af62-cb241fb93c7a"},
  };
  for (const auto& c : cases) {
    auto uuid = NameBasedUuid(c.space, c.name);
    ASSERT_TRUE(uuid) << uuid.error().message();
    EXPECT_EQ(*uuid, c.want) << c.name;
  }
}

TEST(RecordUuids, NameTheHostTheRecordAndTheRole) {
  auto uuids = RecordUuids::ForHost("app.varnu.com");
  ASSERT_TRUE(uuids) << uuids.error().message();
  EXPECT_EQ(uuids->Of("RnJhbWV3b3JrOjE", "catalog"), "b9167121-906b-5662-af62-cb241fb93c7a");
  // Only the role differs here, and only the host in the last check; either must be enough to
  // change the UUID.
  EXPECT_NE(uuids->Of("RnJhbWV3b3JrOjE", "catalog"), uuids->Of("RnJhbWV3b3JrOjE", "catalog-resource"));
  auto other = RecordUuids::ForHost("eu.varnu.com");
  ASSERT_TRUE(other);
  EXPECT_NE(other->Of("RnJhbWV3b3JrOjE", "catalog"), uuids->Of("RnJhbWV3b3JrOjE", "catalog"));
}

TEST(RecordUuids, GiveTheSameUuidsOneAfterAnother) {
  // The UUIDs share one digest: each must be that of its own name alone.
  auto uuids = RecordUuids::ForHost("app.varnu.com");
  ASSERT_TRUE(uuids);
  for (int round = 0; round < 2; ++round) {
    // "catalog" comes again after "control", and the second round repeats all three, so bytes left
    // in the digest from an earlier name would show as a mismatch.
    for (std::string_view role : {"catalog", "control", "catalog"}) {
      auto want = NameBasedUuid(kUuidNamespace, "app.varnu.com/RnJhbWV3b3JrOjE#" + std::string(role));
      ASSERT_TRUE(want);
      EXPECT_EQ(uuids->Of("RnJhbWV3b3JrOjE", role), *want) << role;
    }
  }
}

// The pages of a document are made on several threads at once, each making
// UUIDs of its own.
TEST(RecordUuids, GiveEachThreadTheUuidsOfItsOwnNames) {
  auto uuids = RecordUuids::ForHost("app.varnu.com");
  ASSERT_TRUE(uuids);
  // One slot per thread, sized before any thread starts, so each thread writes its own string
  // without a lock.
  std::vector<std::string> wrong(4);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < wrong.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        const std::string id = fmt::format("record-{}-{}", t, i);
        auto want = NameBasedUuid(kUuidNamespace, "app.varnu.com/" + id + "#risk");
        // A failed reference counts as wrong too. The thread notes its first bad ID, such as
        // "record-2-17", and stops; an empty slot therefore means that all 2000 matched.
        if (!want || uuids->Of(id, "risk") != *want) {
          wrong[t] = id;
          return;
        }
      }
    });
  }
  // The slots are read only after every thread has been joined.
  for (std::thread& thread : threads) thread.join();
  for (const std::string& id : wrong) EXPECT_EQ(id, "");
}

}  // namespace
}  // namespace vrn::cmd::oscal
