/*
 * Checks how the backend's database path is derived from environment variables, the stored setting
 * and the data folder, and that a backend opened without a path creates the default file. A
 * relative setting is resolved against the data folder, and an explicit environment path replaces
 * the default file. Environment variables and the settings store are shared by the whole process,
 * so each test puts them back when it ends.
 */
#include "engine/online/BackendPaths.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/engine/online/OnlineTestSupport.h"
#include "tests/support/EngineTest.h"

using namespace engine::online;

namespace {
// Sets or clears environment variables for one scope.
class EnvScope {
 public:
  // The old value is copied before the change because setenv may invalidate the pointer from
  // getenv. The name is kept as a bare pointer, so it must outlive the scope; the callers pass
  // literals.
  void Set(const char* name, std::optional<std::string> value) {
    const char* old = std::getenv(name);
    _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~EnvScope() {
    // Undoing in reverse matters when a name is set twice: going from a to b to c saves a and b,
    // and restoring b and then a ends on the original value.
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
      if (it->second)
        setenv(it->first, it->second->c_str(), 1);
      else
        unsetenv(it->first);
    }
  }

 private:
  // An empty optional means the variable was not set at all, which is different from being set to
  // an empty string.
  std::vector<std::pair<const char*, std::optional<std::string>>> _saved;
};
}  // namespace

TEST(BackendPaths, BackendFileFollowsTheDataDirectory) {
  struct Case {
    std::optional<std::string> dataDir, xdg, home, backendFile;
    std::string folder, file;
  };
  // A data directory is used as it stands, while the XDG folder gets ridecity appended. A relative
  // XDG path is ignored and empty values count as unset, so both fall back to the home folder. In
  // the device2 row the backend file moves but the data folder does not.
  for (auto& c : std::vector<Case>{
           {std::nullopt, std::nullopt, "/home/rafa", std::nullopt, "/home/rafa/.local/share/ridecity",
            "/home/rafa/.local/share/ridecity/backend.sqlite"},
           {std::nullopt, "/xdg", "/home/rafa", std::nullopt, "/xdg/ridecity", "/xdg/ridecity/backend.sqlite"},
           {std::nullopt, "relative/xdg", "/home/rafa", std::nullopt, "/home/rafa/.local/share/ridecity",
            "/home/rafa/.local/share/ridecity/backend.sqlite"},
           {"/data/device1", "/xdg", "/home/rafa", std::nullopt, "/data/device1", "/data/device1/backend.sqlite"},
           {"/data/device2", std::nullopt, "/home/rafa", "/shared/cloud.sqlite", "/data/device2",
            "/shared/cloud.sqlite"},
           {"", "", "/home/rafa", "", "/home/rafa/.local/share/ridecity",
            "/home/rafa/.local/share/ridecity/backend.sqlite"},
       }) {
    // Created inside the loop, so each row's variables are restored before the next row sets its
    // own.
    EnvScope env;
    env.Set("RIDECITY_DATA_DIR", c.dataDir);
    env.Set("XDG_DATA_HOME", c.xdg);
    env.Set("HOME", c.home);
    env.Set("RIDECITY_BACKEND_FILE", c.backendFile);
    EXPECT_EQ(engine::DataPaths::DataDirectory(), c.folder);
    EXPECT_EQ(DefaultBackendFile(), c.file);
  }
}

// Each test points the settings store into its own temporary folder; afterwards the
// store must forget that folder, or a later save elsewhere would recreate it.
class BackendDefaultFileTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    engine::SettingsStore::Reload();
    engine::SettingsStore::SetDataDirectory("");
    EngineTest::TearDown();
  }
};

TEST_F(BackendDefaultFileTest, DefaultFileIsCreatedInsideTheDataFolder) {
  online_test::TempFolder root;
  EnvScope env;
  // Variables already set in the shell running the tests would otherwise change the path or switch
  // on faults.
  env.Set("RIDECITY_BACKEND_FILE", std::nullopt);
  env.Set("RIDECITY_BACKEND_FAULTS", std::nullopt);
  env.Set("RIDECITY_DATA_DIR", root.File("game data"));
  // No file path is given in the options, which is what makes the backend choose the default one.
  engine::online::BackendOptions options;
  options.HashCost = PasswordHashCost::Minimum;
  EmbeddedBackend backend(options);
  EXPECT_EQ(backend.FilePath(), root.File("game data") + "/backend.sqlite");
  // Waiting for this answer first means the database has been opened by the time the file is
  // looked for.
  EXPECT_TRUE(online_test::Await(backend.CheckAvailability()).Value());
  EXPECT_TRUE(std::filesystem::exists(backend.FilePath()));
  // The mask keeps only the group and other bits, so a single one of them being set fails the
  // check.
  auto perms = std::filesystem::status(root.File("game data")).permissions();
  EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

TEST_F(BackendDefaultFileTest, EachDevicesSettingsCanPointAtOneSharedFile) {
  online_test::TempFolder root;
  EnvScope env;
  env.Set("RIDECITY_BACKEND_FILE", std::nullopt);
  struct Case {
    const char* device;
    std::string setting, file;
  };
  // An absolute setting is taken as it is, so phone and tablet share one file. The relative one
  // lands under the laptop's own folder, and an empty one gives the default name.
  for (auto& c : std::vector<Case>{{"phone", root.File("shared.sqlite"), root.File("shared.sqlite")},
                                   {"tablet", root.File("shared.sqlite"), root.File("shared.sqlite")},
                                   {"laptop", "cloud/own.sqlite", root.File("laptop") + "/cloud/own.sqlite"},
                                   {"tv", "", root.File("tv") + "/backend.sqlite"}}) {
    // The folder is switched before the setting is written, so the value belongs to this device;
    // the tv row shows that the laptop's setting does not carry over.
    engine::SettingsStore::SetDataDirectory(root.File(c.device));
    if (!c.setting.empty()) engine::SettingsStore::SetString(kBackendFileKey, c.setting);
    EXPECT_EQ(DefaultBackendFile(), c.file) << c.device;
  }
  env.Set("RIDECITY_BACKEND_FILE", root.File("from the environment.sqlite"));
  EXPECT_EQ(DefaultBackendFile(), root.File("from the environment.sqlite"));
}

TEST_F(BackendDefaultFileTest, FaultsCanBeSwitchedOnFromTheEnvironment) {
  online_test::TempFolder root;
  EnvScope env;
  // The variable is set before the backend is built, and the fault then appears without a call to
  // SetFaults.
  env.Set("RIDECITY_BACKEND_FAULTS", "offline");
  EmbeddedBackend backend(online_test::TestOptions(root.File("b.sqlite")));
  EXPECT_TRUE(backend.Faults().NoNetwork);
  // Being offline is an ordinary answer here: the call yields false and not an error.
  EXPECT_FALSE(online_test::Await(backend.CheckAvailability()).Value());
}
