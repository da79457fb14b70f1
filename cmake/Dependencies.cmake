# Every dependency comes from Debian 12 packages installed by scripts/setup-deps.
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(Bullet REQUIRED)
find_package(SDL2 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(OpenAL REQUIRED)
find_package(ALSA REQUIRED)  # only to quiet its error output when there is no sound card
find_package(PkgConfig REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(SECRET REQUIRED IMPORTED_TARGET libsecret-1)
pkg_check_modules(DBUS REQUIRED IMPORTED_TARGET dbus-1)
if(RIDECITY_TESTS)
  find_package(GTest REQUIRED)
endif()
if(RIDECITY_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Bullet ships a plain variable set; wrap it as a target with system includes.
add_library(ridecity_bullet INTERFACE)
target_include_directories(ridecity_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(ridecity_bullet INTERFACE ${BULLET_LIBRARIES})

add_library(ridecity_stb INTERFACE)
target_include_directories(ridecity_stb SYSTEM INTERFACE /usr/include/stb)

add_library(ridecity_openal INTERFACE)
target_include_directories(ridecity_openal SYSTEM INTERFACE ${OPENAL_INCLUDE_DIR})
target_link_libraries(ridecity_openal INTERFACE ${OPENAL_LIBRARY})
