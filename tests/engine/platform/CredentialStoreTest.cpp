/*
 * Writes passwords through the file backend in a temporary folder and checks that they come back,
 * that neither file shows them in plain text, and that a changed key or a damaged store yields no
 * password. The backend and the data directory are static settings shared by the whole process, so
 * the fixture sets both before a test and puts them back afterwards.
 */
#include "engine/platform/CredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "engine/platform/DataPaths.h"
#include "tests/engine/online/OnlineTestSupport.h"

namespace {

using engine::CredentialStore;

class CredentialStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CredentialStore::UseBackend(engine::CredentialBackend::File);
    engine::DataPaths::SetDataDirectory(folder.Path());
  }
  void TearDown() override {
    engine::DataPaths::SetDataDirectory("");
    CredentialStore::UseBackend(engine::CredentialBackend::Auto);
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The permission bits alone. A file that cannot be examined gives 0, which fails the comparison
  // with 0600.
  static unsigned Mode(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
  }
  online_test::TempFolder folder;
};

TEST_F(CredentialStoreTest, KeepsPasswordsSealedInPrivateFiles) {
  ASSERT_TRUE(CredentialStore::SetPassword("rafa@gmail.com", "segredo-123"));
  ASSERT_TRUE(CredentialStore::SetPassword("bia@gmail.com", "outra senha ç"));
  EXPECT_EQ(CredentialStore::GetPassword("rafa@gmail.com"), "segredo-123");
  EXPECT_EQ(CredentialStore::GetPassword("bia@gmail.com"), "outra senha ç");
  EXPECT_EQ(CredentialStore::GetPassword("nobody@gmail.com"), std::nullopt);
  // Both the store and its key file are checked, since either one could leak the text or be left
  // readable to other users.
  for (const auto& path : {CredentialStore::FilePath(), CredentialStore::KeyFilePath()}) {
    EXPECT_EQ(Mode(path), 0600u) << path;
    EXPECT_EQ(Read(path).find("segredo-123"), std::string::npos) << path;
  }
  // Replacing and removing.
  ASSERT_TRUE(CredentialStore::SetPassword("rafa@gmail.com", "nova"));
  EXPECT_EQ(CredentialStore::GetPassword("rafa@gmail.com"), "nova");
  CredentialStore::DeletePassword("rafa@gmail.com");
  EXPECT_EQ(CredentialStore::GetPassword("rafa@gmail.com"), std::nullopt);
  EXPECT_EQ(CredentialStore::GetPassword("bia@gmail.com"), "outra senha ç");
}

TEST_F(CredentialStoreTest, AnotherDevicesKeyOrADamagedFileOpensNothing) {
  ASSERT_TRUE(CredentialStore::SetPassword("rafa@gmail.com", "segredo-123"));
  // A key that is not the one the entry was sealed with.
  { std::ofstream(CredentialStore::KeyFilePath(), std::ios::trunc) << std::string(32, 'k'); }
  // The sealed entry itself is untouched. Only the key differs, and the answer has to be "no
  // password", not garbled text.
  EXPECT_EQ(CredentialStore::GetPassword("rafa@gmail.com"), std::nullopt);
  // A damaged store reads as empty and takes new entries.
  { std::ofstream(CredentialStore::FilePath(), std::ios::trunc) << "{not json"; }
  EXPECT_EQ(CredentialStore::GetPassword("rafa@gmail.com"), std::nullopt);
  EXPECT_TRUE(CredentialStore::SetPassword("rafa@gmail.com", "de novo"));
  EXPECT_EQ(CredentialStore::GetPassword("rafa@gmail.com"), "de novo");
}

TEST_F(CredentialStoreTest, EachDataDirectoryIsADeviceOfItsOwn) {
  ASSERT_TRUE(CredentialStore::SetPassword("rafa@gmail.com", "segredo-123"));
  online_test::TempFolder other;
  engine::DataPaths::SetDataDirectory(other.Path());
  // The entry still exists in the first folder, so finding it here would mean that it was kept in
  // memory across the move.
  EXPECT_EQ(CredentialStore::GetPassword("rafa@gmail.com"), std::nullopt);
}

}  // namespace
